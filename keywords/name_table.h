// A hash table from byte strings to numbers. It holds no memory until the first insert, so a set
// that stays empty costs nothing. The bytes of a key are borrowed and must outlive the table.
//
//   name_table labels(host);
//   if (!nametab_insert(labels, name, 1)) return STATUS_NO_MEMORY;
#pragma once

#include <optional>

#include "host/memory.h"
#include "text/span.h"

struct name_table_entry {
  const char* key;  // null in a vacant entry
  i64 key_length;
  u32 hash;
  i32 value;
};

struct name_table {
  explicit name_table(const host_context& host_services) : host(host_services) {}

  const host_context& host;
  host_array<name_table_entry> entries;  // none, or a power of two; at most half are in use
  i64 count = 0;
};

// Adds the key, or gives it the new value. False when there is no memory; nothing is lost then.
[[nodiscard]] bool nametab_insert(name_table& table, text_span key, i32 value);

std::optional<i32> nametab_lookup(const name_table& table, text_span key);

inline bool nametab_contains(const name_table& table, text_span key) {
  return nametab_lookup(table, key).has_value();
}

void nametab_remove(name_table& table, text_span key);
