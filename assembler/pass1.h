#pragma once

#include "common/text_reader.h"

struct AssemblerState;

void RunPass1(AssemblerState& state, TextReader& source);
