#include "common/standard_streams.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/test_support.h"

namespace zentar {

namespace {

bool IsDevNull(int descriptor) {
  struct stat open {
  }, null{};
  return ::fstat(descriptor, &open) == 0 && ::stat("/dev/null", &null) == 0 &&
         open.st_rdev == null.st_rdev && S_ISCHR(open.st_mode);
}

// In a child with `closed` shut: after the call the three are open, only the closed
// ones on /dev/null, and a file opened next gets a descriptor above them.
TEST(OpenStandardStreams, OpensEachClosedOneOnDevNull) {
  const std::vector<std::vector<int>> cases = {{0}, {1}, {2}, {0, 1, 2}, {1, 2}, {}};
  test_support::TempDir dir;
  for (const auto& closed : cases) {
    const pid_t child = ::fork();
    if (child == 0) {
      for (int descriptor : closed) ::close(descriptor);
      OpenStandardStreams();
      for (int descriptor : closed)
        if (!IsDevNull(descriptor)) ::_exit(1);
      const int file = ::open((dir / "file").c_str(), O_WRONLY | O_CREAT, 0666);
      ::_exit(file > STDERR_FILENO ? 0 : 2);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "closed " << closed.size() << " first " << (closed.empty() ? -1 : closed[0]);
  }
}

}  // namespace

}  // namespace zentar
