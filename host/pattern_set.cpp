/*
 * Has the host build a pattern set and keeps the copied patterns beside it. Creation comes first,
 * then adding, then matching: without a handle, adding fails and matching answers 0. The
 * destructor's body releases the handle before the member list of copies is destroyed, so the
 * host's pointers outlast its use of them.
 */
#include "host/pattern_set.h"

#include <cstring>

namespace {

constexpr u32 SET_CAPACITY = 1024;

}  // namespace

pattern_set::~pattern_set() {
  const auto release = host_function<host_set_free_fn>(host.engine, HOST_ENGINE_SET_FREE);
  if (handle && release) release(handle);
}

status pattern_create(pattern_set& set) {
  const host_context& host = set.host;
  const auto create = host_function<host_set_create_fn>(host.engine, HOST_ENGINE_SET_CREATE);
  if (!create) return STATUS_HOST_MISSING;
  set.handle = create(host.host, host.handle, SET_CAPACITY, host.engine[HOST_ENGINE_SET_FIRST_HOOK],
                      host.engine[HOST_ENGINE_SET_SECOND_HOOK], &set);
  return set.handle ? STATUS_OK : STATUS_HOST_MISSING;
}

status pattern_add(pattern_set& set, text_span pattern) {
  const auto add = host_function<host_set_add_fn>(set.host.engine, HOST_ENGINE_SET_ADD);
  if (!add || !set.handle) return STATUS_HOST_MISSING;

  // The host gets a pointer without a length, so the extra zeroed byte ends the text: "abc" takes
  // 4 bytes.
  char* copy = static_cast<char*>(host_calloc(pattern.len + 1, 1, set.host));
  if (!copy) return STATUS_NO_MEMORY;
  std::memcpy(copy, pattern.data, pattern.len);
  // The copy is listed before the host sees it. In the opposite order, a failed append would free
  // a pattern that the host already points to.
  if (const status result = list_append(set.copies, copy); failed(result)) {
    host_free(copy, set.host);
    return result;
  }

  if (add(set.handle, copy) > 0) return STATUS_OK;
  // The copy just appended is the last entry, so this undoes that step alone.
  list_pop_last(set.copies);
  return STATUS_NO_MEMORY;
}

i32 pattern_match(const pattern_set& set, const char* text) {
  const auto match = host_function<host_set_match_fn>(set.host.engine, HOST_ENGINE_SET_MATCH);
  return match && set.handle ? match(set.handle, text) : 0;
}
