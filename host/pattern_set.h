// One of the host's pattern sets. The host keeps only pointers to the patterns, so the copies that
// they point to live here, as long as the set.
//
//   pattern_set set(host);
//   if (const status result = pattern_create(set); failed(result)) return result;
#pragma once

#include "host/memory.h"
#include "text/list.h"
#include "text/span.h"

struct pattern_set {
  explicit pattern_set(const host_context& host_services)
      : host(host_services), copies(host_services, host_free) {}
  ~pattern_set();

  const host_context& host;
  void* handle = nullptr;  // null until `pattern_create` has succeeded
  linked_list copies;
};

// Has the host create the set. Call it once.
[[nodiscard]] status pattern_create(pattern_set& set);

// Adds a copy of the pattern. After a failure the set is as it was.
[[nodiscard]] status pattern_add(pattern_set& set, text_span pattern);

// The host's own answer, or 0 when it offers no matching.
i32 pattern_match(const pattern_set& set, const char* text);
