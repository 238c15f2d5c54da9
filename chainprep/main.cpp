#include <iostream>

#include "chainprep/driver.h"

// Arguments are ignored: everything is asked.
int main() { return zentar::chainprep::RunChainprep(std::cin); }
