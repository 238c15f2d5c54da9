// PASS 3: gives every statement its address and collects the line labels.
#pragma once

struct AssemblerState;

void RunPass3(AssemblerState& state);
