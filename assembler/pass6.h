#pragma once

struct AssemblerState;

void RunPass6(AssemblerState& state);
