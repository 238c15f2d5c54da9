/*
 * Puts a finished temporary at its output path by rename, and copies its bytes into the existing
 * file when the rename answers EBUSY for a regular file. The copying helpers hand errors up as
 * errno values, 0 meaning success, and PutInPlace turns what is left into a Failure once the
 * temporary is unlinked. Both in-place routes print their note before the output is touched.
 */
#include "common/file_replacement.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "common/failure.h"
#include "common/stderr_note.h"

namespace zentar {

namespace {

constexpr std::size_t kCopySize = 1 << 16;

void SayWrittenInPlace(const std::string& path, const char* reason) {
  SayOnStderr(path + " is written in place (" + reason +
              "); a run stopped while writing it leaves it incomplete");
}

// lstat looks at the entry itself, so a symlink to a regular file answers false, as does a missing
// path.
bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Both descriptors are closed afterwards; returns the first error, or 0.
int CopyAll(int from, int to) {
  std::vector<char> buffer(kCopySize);
  int error = 0;
  for (;;) {
    const ssize_t got = ::read(from, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      error = got < 0 ? errno : 0;
      break;
    }
    // write may take less than asked: of 65536 bytes read, a write of 40000 leaves 25536 to send
    // from offset 40000. EINTR leaves `done` as it is and tries again.
    for (ssize_t done = 0; done < got && error == 0;) {
      const ssize_t written = ::write(to, buffer.data() + done, static_cast<size_t>(got - done));
      if (written < 0 && errno != EINTR) error = errno;
      if (written > 0) done += written;
    }
    if (error != 0) break;
  }
  ::close(from);
  // Some file systems report a failed write only at close; an earlier error still takes
  // precedence.
  if (::close(to) != 0 && error == 0) error = errno;
  return error;
}

int CopyInPlace(const std::string& temporary, const std::string& path) {
  const int from = ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC);
  if (from < 0) return errno;
  // O_TRUNC empties the output at once, so the temporary is opened first: if that fails, the
  // earlier contents survive.
  const int to = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (to < 0) {
    const int error = errno;
    ::close(from);
    return error;
  }
  return CopyAll(from, to);
}

}  // namespace

void KeepEarlierMode(int descriptor, const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return;
  // Set-user and set-group bits stay with the earlier file only.
  ::fchmod(descriptor, info.st_mode & 0777);
}

bool WriteInPlaceInstead(const std::string& path) {
  // AT_EACCESS tests the effective user, the one a later open is judged by.
  if (!IsRegularFile(path) || ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
    return false;
  SayWrittenInPlace(path, "its folder may not be written");
  return true;
}

void PutInPlace(const std::string& temporary, const std::string& path) {
  int error = 0;
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    error = errno;
    if (error == EBUSY && IsRegularFile(path)) {
      SayWrittenInPlace(path, "it cannot be replaced by a rename");
      error = CopyInPlace(temporary, path);
    }
    ::unlink(temporary.c_str());
  }
  if (error != 0) ThrowFailureFromErrno(error, path);
}

}  // namespace zentar
