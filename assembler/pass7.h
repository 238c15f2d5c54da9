#pragma once

struct AssemblerState;

void RunPass7(AssemblerState& state);
