// A reserve of memory held from the start of a run and given back when memory runs out,
// so that the failure can still be thrown and reported: both need a little memory of
// their own, and without it the run would end in an abort instead of a message.
#pragma once

namespace zentar {

// Takes the reserve; from then on the first allocation that fails frees it and throws
// std::bad_alloc. False when not even the reserve can be had: memory has run out already.
bool KeepMemoryReserve();

}  // namespace zentar
