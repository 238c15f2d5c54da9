// Temporary files that become outputs once they are whole: their names, the live
// ones an interrupt removes, and the stale ones a killed run left behind.
#pragma once

#include <string>
#include <string_view>

namespace zentar {

// A new temporary name in the folder of `path`: ".zentar-partial.<pid>.<count>".
std::string NewTemporaryName(const std::string& path);

// Whether a folder entry has the temporary names' pattern.
bool IsTemporaryName(std::string_view entry);

// A temporary created for writing; its writer holds a lock on it until it closes it,
// which is how other runs tell a live temporary from a stale one.
struct CreatedTemporary {
  int descriptor = -1;
  std::string name;
  int slot = -1;  // the interrupt's record of it
};
// Creates a new temporary beside `path`, registered for removal on an interrupt. A name
// that is taken (a leftover of an earlier process with this pid) is passed over. A
// refusal is a Failure for `path`.
CreatedTemporary CreateTemporary(const std::string& path);

// Records a temporary that may exist from now on, so that an interrupt removes it;
// returns its slot. More live temporaries than the table holds is failure 67.
int RegisterTemporary(const std::string& path);
// The temporary was renamed or removed; an interrupt leaves its name alone.
void ForgetTemporary(int slot);

// SIGINT, SIGTERM and SIGHUP remove the live temporaries, then end the program with the
// signal's status (also as the first process of a PID namespace, which a signal raised
// again would not end). A signal that was ignored when the program started stays ignored.
void RemoveTemporariesOnInterrupt();

// Removes the temporaries of `folder` that no run is writing (a run killed outright
// cannot clean up). Call only while holding the folder's lock.
void RemoveStaleTemporaries(const std::string& folder);

}  // namespace zentar
