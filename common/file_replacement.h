// Putting a finished temporary in the place of an output, and what to do where the
// place cannot be taken by a rename: a file mounted on its own, or a writable file in a
// folder the user may not write.
#pragma once

#include <string>

namespace zentar {

// Gives the temporary open at `descriptor` the permissions of the earlier file at
// `path`, so that replacing the file does not widen or narrow who may read it.
void KeepEarlierMode(int descriptor, const std::string& path);

// Whether `path` is an earlier regular file to be written in place when no temporary
// can be made beside it (its folder may not be written, but the file may). Says so on
// standard error when it is: the file is then not whole until the run ends.
bool WriteInPlaceInstead(const std::string& path);

// Renames the closed `temporary` to `path`. Where the name cannot be replaced (a file
// mounted on its own is busy), the temporary's bytes are written into the file instead,
// said on standard error. The temporary is gone afterwards, also after a failure, which
// is a Failure for `path`.
void PutInPlace(const std::string& temporary, const std::string& path);

}  // namespace zentar
