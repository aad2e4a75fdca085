// Hands out zeroed blocks that are all freed together. An unused pool holds no memory.
#pragma once

#include <cstddef>

namespace scanner {

class pool {
 public:
  pool() = default;
  pool(const pool&) = delete;
  pool& operator=(const pool&) = delete;
  ~pool();

  // A block aligned for pointers and 64-bit numbers, or null.
  void* allocate(size_t size);

 private:
  struct alignas(8) chunk {
    chunk* previous;
  };

  char* add_chunk(size_t size);

  chunk* last_ = nullptr;
  char* free_ = nullptr;
  size_t free_bytes_ = 0;
  size_t held_bytes_ = 0;
};

}  // namespace scanner
