// A program that makes and frees the same large structures again and again (the language
// server on every change) keeps the freed memory for the next round.
#pragma once

namespace zentar {

// From now on, freed memory stays with the process and large blocks come from its heap:
// handed back to the system after each round, every page of them costs a page fault on
// the next. Does nothing where the C library offers no such setting.
void KeepFreedMemoryForReuse();

}  // namespace zentar
