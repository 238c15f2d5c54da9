// The banner of chainprep.
#pragma once

// Prints the six banner lines, the last one empty.
void intro();
