/*
 * Reaches the host's memory and pool functions through the slots of its system table. The slot is
 * looked up anew on each call; when the lookup gives nothing, an allocation answers null and a
 * release does nothing. Sizes pass one range check before the host sees them, and growing a buffer
 * is put together from a zeroed allocation, a copy and a release.
 */
#include "host/memory.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

constexpr bool is_block_size(i64 size) {
  // Zero passes, so the host decides what a request for no bytes gives. 4294967295 is the largest
  // size let through; 4294967296 is refused.
  return size >= 0 && size <= std::numeric_limits<u32>::max();
}

void* alloc_through(int slot, i64 size, const host_context& host) {
  const auto alloc = host_function<host_alloc_fn>(host.system, slot);
  return alloc && is_block_size(size) ? alloc(host.host, host.handle, size, 0) : nullptr;
}

void* pool_alloc_through(int slot, void* pool, i64 size, const host_context& host) {
  const auto alloc = host_function<host_pool_alloc_fn>(host.system, slot);
  return alloc && is_block_size(size) ? alloc(pool, size) : nullptr;
}

}  // namespace

void* host_alloc(i64 size, const host_context& host) {
  return alloc_through(HOST_SYSTEM_ALLOC, size, host);
}

void* host_calloc(i64 count, i64 size, const host_context& host) {
  i64 bytes = 0;
  // The product must fit 64 bits here and 32 bits in the later check: 65536 elements of 65536
  // bytes pass this line and are refused there.
  if (count <= 0 || size <= 0 || __builtin_mul_overflow(count, size, &bytes)) return nullptr;
  return alloc_through(HOST_SYSTEM_ALLOC_ZEROED, bytes, host);
}

void host_free(void* block, const host_context& host) {
  const auto release = host_function<host_free_fn>(host.system, HOST_SYSTEM_FREE);
  if (release && block) release(host.host, host.handle, block);
}

void* host_grow_buffer(void* old_block, i64 new_size, i64 old_length, const host_context& host) {
  void* block = host_calloc(new_size, 1, host);
  if (block && old_block) {
    // The clamp keeps the copy inside a smaller new block, so 10 old bytes going into 4 copy 4,
    // and it turns a negative length into 0.
    std::memcpy(block, old_block, std::clamp<i64>(old_length, 0, new_size));
    host_free(old_block, host);
  }
  return block;
}

void* host_pool_create(u32 initial_size, u32 growth_step, const host_context& host) {
  const auto create = host_function<host_pool_create_fn>(host.system, HOST_SYSTEM_POOL_CREATE);
  return create ? create(host.host, host.handle, initial_size, growth_step, 1) : nullptr;
}

void* host_pool_alloc(void* pool, i64 size, const host_context& host) {
  return pool_alloc_through(HOST_SYSTEM_POOL_ALLOC, pool, size, host);
}

void* host_pool_alloc_alt(void* pool, i64 size, const host_context& host) {
  return pool_alloc_through(HOST_SYSTEM_POOL_ALLOC_ALT, pool, size, host);
}

void host_pool_destroy(void* pool, const host_context& host) {
  const auto destroy = host_function<host_pool_destroy_fn>(host.system, HOST_SYSTEM_POOL_DESTROY);
  if (destroy && pool) destroy(pool);
}
