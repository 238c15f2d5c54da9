// The banner and usage text of scanload.
#pragma once

namespace zentar::scanload {

void PrintBanner();
// The banner followed by the usage text, for a wrong argument count.
void intro();

}  // namespace zentar::scanload
