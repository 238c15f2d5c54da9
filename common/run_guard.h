// What every program sets up before it opens any file, and the locks of the folders a
// run writes into, with the clean-up of temporaries that a killed run left there.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/folder_lock.h"

namespace zentar {

// In this order: the standard streams, the removal of temporaries on an interrupt, a
// console that may close. First thing in main: no file may be open before it.
void PrepareProcess();

// Lives while the run writes; the folders stay locked until it goes.
class RunGuard {
 public:
  // Locks every folder of `folders` (the same folder under two names once), in one order
  // for every run, so that two runs that write into the same two folders cannot wait for
  // each other for ever; then removes the stale temporaries in each one locked.
  RunGuard(const std::vector<std::string>& folders, std::string_view program);

 private:
  std::vector<std::unique_ptr<FolderLock>> locks_;
};

}  // namespace zentar
