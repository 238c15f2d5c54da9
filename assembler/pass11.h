#pragma once

struct AssemblerState;

void RunPass11(AssemblerState& state);
