#pragma once

struct AssemblerState;

void RunPass2(AssemblerState& state);
