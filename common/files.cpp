#include "common/files.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include "common/failure.h"

namespace zentar {

bool FileExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

bool RemoveFileIfPresent(const std::string& path) {
  if (::unlink(path.c_str()) == 0) return true;
  if (errno == ENOENT) return false;
  ThrowFailureFromErrno(errno, path);
}

}  // namespace zentar
