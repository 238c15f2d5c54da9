// The banner and usage text of scanload.
#pragma once

void PrintBanner();
// The banner followed by the usage text, for a wrong argument count.
void intro();
