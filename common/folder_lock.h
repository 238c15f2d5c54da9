// One run per folder: the programs write fixed names there, so two runs at once would
// mix their files. The lock is on the folder itself, so no extra file appears; only a
// folder that its user may write but not read gets a lock file, `.zentar-lock`.
#pragma once

#include <string>
#include <string_view>

namespace zentar {

class FolderLock {
 public:
  // Takes the lock on `folder`, waiting while another run holds it (said once on stderr,
  // prefixed with `program`). Where the file system cannot lock, the run goes on
  // unlocked; where the folder can neither be read nor given a lock file, it goes on
  // unlocked after saying so.
  FolderLock(const std::string& folder, std::string_view program);
  // Releases the lock.
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  bool held() const { return held_; }

 private:
  bool Take(int descriptor);

  std::string_view program_;
  int folder_ = -1;
  int lockFile_ = -1;
  bool held_ = false;
  bool saidWaiting_ = false;
};

}  // namespace zentar
