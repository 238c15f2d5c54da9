// A reserve of memory held from the start of a run and given back when memory runs out,
// so that the failure can still be thrown and reported: both need a little memory of
// their own, and without it the run would end in an abort instead of a message.
#pragma once

#include <new>

namespace zentar {

// Takes the reserve; from then on the first allocation that fails frees it and throws
// std::bad_alloc. False when not even the reserve can be had: memory has run out already.
bool KeepMemoryReserve();

// Runs `run` with the reserve held and returns its status. Memory that runs out where
// the run cannot report it itself (while its own state is built, before its failure
// handler exists) ends through `outOfMemory`, which returns the status.
template <typename Run, typename OutOfMemory>
int RunWithMemoryReserve(const Run& run, const OutOfMemory& outOfMemory) {
  if (!KeepMemoryReserve()) return outOfMemory();
  try {
    return run();
  } catch (const std::bad_alloc&) {
    return outOfMemory();
  }
}

}  // namespace zentar
