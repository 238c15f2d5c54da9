#include "common/memory_reserve.h"

#include <cstdlib>
#include <new>

namespace zentar {

namespace {

// Far more than an exception object and a failure message need.
constexpr std::size_t kReserveSize = 64 * 1024;
void* reserve = nullptr;

[[noreturn]] void GiveBackReserve() {
  std::free(reserve);
  reserve = nullptr;
  std::set_new_handler(nullptr);
  throw std::bad_alloc();
}

}  // namespace

bool KeepMemoryReserve() {
  if (reserve == nullptr) reserve = std::malloc(kReserveSize);
  if (reserve == nullptr) return false;
  std::set_new_handler(GiveBackReserve);
  return true;
}

}  // namespace zentar
