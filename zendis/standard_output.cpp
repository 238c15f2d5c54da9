#include "zendis/standard_output.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>

namespace zentar::zendis {

void KeepClosedOutputUnwritable() {
  if (::fcntl(STDOUT_FILENO, F_GETFD) != -1 || errno != EBADF) return;
  // open takes the lowest free descriptor, which is 0 when standard input is closed too.
  const int opened = ::open("/dev/null", O_RDONLY);
  if (opened < 0 || opened == STDOUT_FILENO) return;
  ::dup2(opened, STDOUT_FILENO);
  ::close(opened);
}

}  // namespace zentar::zendis
