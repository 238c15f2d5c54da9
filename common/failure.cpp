/*
 * Turns an errno into a failure number and throws it with a copy of the path. Only ENOENT needs
 * another look at the file system, to tell a missing file from a missing folder.
 */
#include "common/failure.h"

#include <sys/stat.h>
#include <cerrno>
#include <string>

namespace zentar {

namespace {

bool DirectoryOfPathExists(std::string_view path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string_view::npos) return true;
  // For "/x" the slash is at 0 and the part before it is empty, so the root is named outright.
  const std::string directory(slash == 0 ? std::string_view("/") : path.substr(0, slash));
  struct stat info {};
  return ::stat(directory.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

// `error` is passed by value, so the stat made for ENOENT may change errno without harm.
int FailureNumberFromErrno(int error, std::string_view path) {
  switch (error) {
    case ENOENT:
      return DirectoryOfPathExists(path) ? failure::kFileNotFound : failure::kPathNotFound;
    case ENOTDIR:
      return failure::kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case EBUSY:
      return failure::kAccessError;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
      return failure::kBadFileName;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return failure::kDiskFull;
    case EMFILE:
    case ENFILE:
      return failure::kTooManyFiles;
    case ENOMEM:
      return failure::kOutOfMemory;
    default:
      return failure::kDeviceIoError;
  }
}

void ThrowFailureFromErrno(int error, std::string_view path) {
  throw Failure{FailureNumberFromErrno(error, path), std::string(path)};
}

}  // namespace zentar
