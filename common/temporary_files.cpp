#include "common/temporary_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>

#include "common/failure.h"

namespace zentar {

namespace {

constexpr std::string_view kPrefix = ".zentar-partial.";
// Leftovers of earlier processes with this pid passed over before giving up.
constexpr int kNameAttempts = 1000;

// The signal handler may only read plain memory and call unlink: a fixed table, each
// slot's path complete before the slot is marked used.
struct Slot {
  char path[PATH_MAX];
  volatile sig_atomic_t used;
};
constexpr int kSlots = 32;
Slot slots[kSlots];

extern "C" void RemoveTemporariesAndEnd(int signalNumber) {
  const int savedErrno = errno;
  for (Slot& slot : slots)
    if (slot.used) ::unlink(slot.path);
  // The first process of a PID namespace never gets a signal's default action from
  // itself: it ends here instead, with the status the signal would have given.
  if (::getpid() == 1) ::_exit(128 + signalNumber);
  // The handler was reset on entry; the signal, raised again, ends the program on return.
  ::raise(signalNumber);
  errno = savedErrno;
}

bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Only for a file system without locks: the pid in the name tells whether its run lives.
// Another PID namespace may see that pid alive, so a lock, where there is one, decides.
bool RunHasEnded(std::string_view pidText) {
  long pid = 0;
  const auto [end, error] = std::from_chars(pidText.data(), pidText.data() + pidText.size(), pid);
  if (error != std::errc() || end != pidText.data() + pidText.size()) return true;
  if (pid <= 0 || pid > INT_MAX) return true;
  if (pid == ::getpid()) return false;
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// A temporary is live while its writer holds the lock on it.
bool IsStale(const std::string& path, std::string_view pidText) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return false;
  bool stale = false;
  if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0)
    stale = true;
  else if (errno != EWOULDBLOCK)
    stale = RunHasEnded(pidText);
  ::close(descriptor);
  return stale;
}

}  // namespace

std::string NewTemporaryName(const std::string& path) {
  static unsigned long count = 0;
  const auto slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  return folder + std::string(kPrefix) + std::to_string(::getpid()) + "." + std::to_string(++count);
}

bool IsTemporaryName(std::string_view entry) {
  if (!entry.starts_with(kPrefix)) return false;
  entry.remove_prefix(kPrefix.size());
  const auto dot = entry.find('.');
  return dot != std::string_view::npos && AllDigits(entry.substr(0, dot)) &&
         AllDigits(entry.substr(dot + 1));
}

CreatedTemporary CreateTemporary(const std::string& path) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    CreatedTemporary created;
    created.name = NewTemporaryName(path);
    // Registered before it exists, so that no interrupt can come between.
    created.slot = RegisterTemporary(created.name);
    created.descriptor =
        ::open(created.name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (created.descriptor >= 0) {
      // Where the file system has no locks, the pid in the name has to do.
      ::flock(created.descriptor, LOCK_EX | LOCK_NB);
      return created;
    }
    const int error = errno;
    ForgetTemporary(created.slot);
    if (error != EEXIST) ThrowFailureFromErrno(error, path);
  }
  ThrowFailureFromErrno(EEXIST, path);
}

int RegisterTemporary(const std::string& path) {
  if (path.size() >= PATH_MAX) ThrowFailureFromErrno(ENAMETOOLONG, path);
  for (int index = 0; index < kSlots; ++index) {
    Slot& slot = slots[index];
    if (slot.used) continue;
    std::memcpy(slot.path, path.c_str(), path.size() + 1);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    slot.used = 1;
    return index;
  }
  throw Failure{failure::kTooManyFiles};
}

void ForgetTemporary(int slot) {
  if (slot >= 0 && slot < kSlots) slots[slot].used = 0;
}

void RemoveTemporariesOnInterrupt() {
  for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction previous {};
    if (::sigaction(signalNumber, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN)
      continue;
    struct sigaction action {};
    action.sa_handler = RemoveTemporariesAndEnd;
    action.sa_flags = SA_RESETHAND;
    sigfillset(&action.sa_mask);
    ::sigaction(signalNumber, &action, nullptr);
  }
}

void RemoveStaleTemporaries(const std::string& folder) {
  DIR* directory = ::opendir(folder.c_str());
  if (directory == nullptr) return;
  while (const dirent* entry = ::readdir(directory)) {
    const std::string_view name = entry->d_name;
    if (!IsTemporaryName(name)) continue;
    const std::string_view numbers = name.substr(kPrefix.size());
    const std::string path = folder + "/" + std::string(name);
    // A run elsewhere may write beside its source here: its temporaries stay while it lives.
    if (IsStale(path, numbers.substr(0, numbers.find('.')))) ::unlink(path.c_str());
  }
  ::closedir(directory);
}

}  // namespace zentar
