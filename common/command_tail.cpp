/*
 * Appends the arguments in order; blanks inside one look the same as the separators.
 */
#include "common/command_tail.h"

namespace zentar {

std::string CommandTail(int argc, char* argv[]) {
  std::string tail;
  for (int index = 1; index < argc; ++index) {
    if (index > 1) tail += ' ';
    tail += argv[index];
  }
  return tail;
}

}  // namespace zentar
