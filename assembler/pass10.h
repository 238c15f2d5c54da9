#pragma once

struct AssemblerState;

void RunPass10(AssemblerState& state);
