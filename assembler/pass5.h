#pragma once

struct AssemblerState;

void RunPass5(AssemblerState& state);
