#pragma once

struct AssemblerState;

void RunPass8(AssemblerState& state);
