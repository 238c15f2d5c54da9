/*
 * Prepares the process, then locks the folders a run writes into and clears stale temporaries from
 * them. The locks live in `locks_`, so they are released with the guard.
 */
#include "common/run_guard.h"

#include <sys/stat.h>
#include <algorithm>
#include <utility>

#include "common/standard_streams.h"
#include "common/temporary_files.h"

namespace zentar {

namespace {

struct Folder {
  std::pair<dev_t, ino_t> identity;
  std::string name;
};

}  // namespace

void PrepareProcess() {
  OpenStandardStreams();
  RemoveTemporariesOnInterrupt();
  KeepRunningWhenConsoleCloses();
}

RunGuard::RunGuard(const std::vector<std::string>& folders, std::string_view program) {
  std::vector<Folder> order;
  for (const std::string& name : folders) {
    struct stat info {};
    // A folder that is not there gets no files either: writing there fails on its own.
    if (::stat(name.c_str(), &info) == 0) order.push_back({{info.st_dev, info.st_ino}, name});
  }
  // Sorted by device and inode, since two runs may spell the same folder differently.
  std::sort(order.begin(), order.end(),
            [](const Folder& one, const Folder& other) { return one.identity < other.identity; });
  for (std::size_t index = 0; index < order.size(); ++index) {
    // Sorting has made equal identities neighbours, so comparing with the previous entry finds
    // every duplicate.
    if (index > 0 && order[index].identity == order[index - 1].identity) continue;
    locks_.push_back(std::make_unique<FolderLock>(order[index].name, program));
    // Without the lock, temporaries found here could belong to a run still writing them.
    if (locks_.back()->held()) RemoveStaleTemporaries(order[index].name);
  }
}

}  // namespace zentar
