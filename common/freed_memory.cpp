#include "common/freed_memory.h"

// Any C library header tells which library it is.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace zentar {

void KeepFreedMemoryForReuse() {
#if defined(__GLIBC__)
  // Above what one round frees (an analysis of the largest program and its diagnostics'
  // text are a few megabytes); glibc's own thresholds move with the blocks freed, and a
  // block of the size it last freed goes back to the system each time.
  mallopt(M_TRIM_THRESHOLD, 32 << 20);
  mallopt(M_MMAP_THRESHOLD, 4 << 20);
#endif
}

}  // namespace zentar
