#pragma once

struct AssemblerState;

void RunPass4(AssemblerState& state);
