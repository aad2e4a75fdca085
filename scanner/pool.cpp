#include "scanner/pool.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace scanner {
namespace {

// AddressSanitizer sees an overrun only when each block is an allocation of its own.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool SEPARATE_BLOCKS = true;
#elif defined(__has_feature)
constexpr bool SEPARATE_BLOCKS = __has_feature(address_sanitizer);
#else
constexpr bool SEPARATE_BLOCKS = false;
#endif

constexpr size_t MIN_CHUNK_SIZE = 16 << 10;
constexpr size_t MAX_CHUNK_SIZE = 256 << 10;
// A larger block gets a chunk to itself, so that little of a shared chunk is ever left unused.
constexpr size_t MAX_SHARED_BLOCK_SIZE = MIN_CHUNK_SIZE / 4;

}  // namespace

pool::~pool() {
  while (last_) std::free(std::exchange(last_, last_->previous));
}

void* pool::allocate(size_t size) {
  if (SEPARATE_BLOCKS || size > MAX_SHARED_BLOCK_SIZE) return add_chunk(size);
  const size_t padded = (std::max<size_t>(size, 1) + alignof(chunk) - 1) & ~(alignof(chunk) - 1);
  if (padded > free_bytes_) {
    const size_t chunk_size = std::clamp(held_bytes_, MIN_CHUNK_SIZE, MAX_CHUNK_SIZE);
    char* fresh = add_chunk(chunk_size);
    if (!fresh) return nullptr;
    free_ = fresh;
    free_bytes_ = chunk_size;
  }
  free_bytes_ -= padded;
  return std::exchange(free_, free_ + padded);
}

char* pool::add_chunk(size_t size) {
  if (size > PTRDIFF_MAX - sizeof(chunk)) return nullptr;
  auto* added = static_cast<chunk*>(std::calloc(1, sizeof(chunk) + size));
  if (!added) return nullptr;
  added->previous = std::exchange(last_, added);
  held_bytes_ += size;
  return reinterpret_cast<char*>(added + 1);
}

}  // namespace scanner
