#include "assembler/templates.h"
