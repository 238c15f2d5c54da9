#pragma once

struct AssemblerState;

void RunPass3(AssemblerState& state);
