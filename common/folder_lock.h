// One run per folder: the programs write fixed names there, so two runs at once would
// mix their files. The lock is on the folder itself, so no extra file appears.
#pragma once

#include <string>
#include <string_view>

namespace zentar {

class FolderLock {
 public:
  // Takes the lock on `folder`, waiting while another run holds it (said once on stderr,
  // prefixed with `program`). Where the file system cannot lock, the run goes on unlocked.
  FolderLock(const std::string& folder, std::string_view program);
  // Releases the lock.
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  bool held() const { return held_; }

 private:
  int descriptor_ = -1;
  bool held_ = false;
};

}  // namespace zentar
