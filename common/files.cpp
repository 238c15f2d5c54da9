/*
 * Answers questions about paths from stat and lstat results, and removes files. FileExists follows
 * symlinks, so a dangling link counts as absent, while IsNamedFifo judges the entry itself.
 */
#include "common/files.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include "common/failure.h"
#include "common/stderr_note.h"

namespace zentar {

bool FileExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  // "a/b/c" gives "a/b"; for "/c" the cut at 0 would leave an empty name, hence the root.
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool IsSameFile(const std::string& name, const std::string& other) {
  if (name == other) return true;
  struct stat entry {};
  struct stat file {};
  // Device and inode together identify a file, inode numbers being unique only within one device.
  // If either lookup fails, the answer is false.
  return ::lstat(name.c_str(), &entry) == 0 && ::stat(other.c_str(), &file) == 0 &&
         entry.st_dev == file.st_dev && entry.st_ino == file.st_ino;
}

bool RemoveFileIfPresent(const std::string& path) {
  if (::unlink(path.c_str()) == 0) return true;
  if (errno == ENOENT) return false;
  ThrowFailureFromErrno(errno, path);
}

bool IsNamedFifo(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
}

void SayWaitingOnFifo(const std::string& path, FifoEnd end) {
  SayOnStderr(path + " is a FIFO; waiting for a " +
              (end == FifoEnd::kReading ? "program to write it" : "program to read it"));
}

}  // namespace zentar
