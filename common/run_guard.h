// What every program sets up before it opens any file, in this order: the standard
// streams, the removal of temporaries on an interrupt, the folder lock, and the
// clean-up of temporaries that a killed run left.
#pragma once

#include <string_view>

#include "common/folder_lock.h"

namespace zentar {

// Lives for the whole run; the working folder stays locked until it goes.
class RunGuard {
 public:
  explicit RunGuard(std::string_view program);

 private:
  FolderLock lock_;
};

}  // namespace zentar
