// Standard output carries zendis's result, so a closed one must fail the run instead of
// taking the source away unseen.
#pragma once

namespace zentar::zendis {

// Puts /dev/null, opened for reading only, on a closed standard output: the descriptor is
// taken, so no file the run opens can land there, and every write to it still fails as it
// would have. Must come before the standard streams are opened for writing.
void KeepClosedOutputUnwritable();

}  // namespace zentar::zendis
