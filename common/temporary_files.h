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

// Records a temporary that may exist from now on, so that an interrupt removes it;
// returns its slot. More live temporaries than the table holds is failure 67.
int RegisterTemporary(const std::string& path);
// The temporary was renamed or removed; an interrupt leaves its name alone.
void ForgetTemporary(int slot);

// SIGINT, SIGTERM and SIGHUP remove the live temporaries, then end the program as the
// signal would have. A signal that was ignored when the program started stays ignored.
void RemoveTemporariesOnInterrupt();

// Removes the temporaries of `folder` whose run has ended (a run killed outright
// cannot clean up). Call only while holding the folder's lock.
void RemoveStaleTemporaries(const std::string& folder);

}  // namespace zentar
