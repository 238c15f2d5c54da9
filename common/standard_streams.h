// Descriptors 0, 1 and 2 open before anything else is: a program started with one of
// them closed would otherwise get its first file there, and console text would land in it.
#pragma once

namespace zentar {

// Opens /dev/null on each of the three that is closed.
void OpenStandardStreams();

}  // namespace zentar
