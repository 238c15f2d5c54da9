#include "common/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>

#include "common/stderr_note.h"

namespace zentar {

namespace {

constexpr char kLockFileName[] = ".zentar-lock";

}  // namespace

FolderLock::FolderLock(const std::string& folder, std::string_view program) : program_(program) {
  const std::string lockFile = folder + "/" + kLockFileName;
  folder_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_ >= 0) {
    if (!Take(folder_)) return;
    // A run of a user who may not read the folder holds its lock file instead.
    lockFile_ = ::open(lockFile.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (lockFile_ >= 0) Take(lockFile_);
    held_ = true;
    return;
  }
  if (errno != EACCES) return;
  // Readable by all, so that every user's runs can lock it; it stays, as removing a
  // lock file that another run has just opened would let a third one in.
  lockFile_ = ::open(lockFile.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  held_ = lockFile_ >= 0 && Take(lockFile_);
  if (held_) return;
  SayOnStderr(program, "warning: cannot lock the folder " + folder +
                           "; runs there at the same time are not kept apart");
}

bool FolderLock::Take(int descriptor) {
  if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) return true;
  if (errno != EWOULDBLOCK) return false;  // ENOLCK, EOPNOTSUPP and the like: no locking here
  if (!saidWaiting_) {
    SayOnStderr(program_, "waiting for another run in this folder to finish");
    saidWaiting_ = true;
  }
  int result;
  do {
    result = ::flock(descriptor, LOCK_EX);
  } while (result != 0 && errno == EINTR);
  return result == 0;
}

FolderLock::~FolderLock() {
  if (lockFile_ >= 0) ::close(lockFile_);
  if (folder_ >= 0) ::close(folder_);
}

}  // namespace zentar
