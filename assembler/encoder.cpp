#include "assembler/encoder.h"
