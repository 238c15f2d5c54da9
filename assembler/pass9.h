#pragma once

struct AssemblerState;

void RunPass9(AssemblerState& state);
