/*
 * Copies strings and patterns into the store and answers lookups by bare number. A failed copy
 * also stays in the store's failure, which later successes do not clear.
 */
#include "scan/features.h"

#include <cstring>

status feat_set_string(feature_store& store, string_feature id, text_span value) {
  // Leaves failure alone, so an empty value does not end the scan.
  if (value.len <= 0) return STATUS_BAD_ARGUMENT;
  // The old string goes last, since the value may be a part of it.
  host_array<char> copy(store.host, value.len);
  if (copy) std::memcpy(copy.data(), value.data, value.len);
  // Runs even without a copy: the old string then goes too, and the feature reads empty.
  store.strings[id] = std::move(copy);
  if (store.strings[id]) return STATUS_OK;
  return store.failure = STATUS_NO_MEMORY;
}

text_span feat_get_string(const feature_store& store, string_feature id) {
  const host_array<char>& stored = store.strings[id];
  return stored ? text_span(stored.data(), stored.size()) : text_span();
}

status feat_add_pattern(feature_store& store, text_span pattern) {
  const status result = pattern_add(store.link_segments, pattern);
  if (failed(result)) store.failure = result;
  return result;
}

std::optional<i32> feat_lookup_number(const feature_store& store, u32 id) {
  // The range is checked before the cast, since indexing checks nothing.
  if (store.flags.holds(id)) return store.flags[static_cast<flag_feature>(id)];
  if (store.integers.holds(id)) return store.integers[static_cast<int_feature>(id)];
  return std::nullopt;
}

std::optional<text_span> feat_lookup_string(const feature_store& store, u32 id) {
  if (!store.strings.holds(id)) return std::nullopt;
  return feat_get_string(store, static_cast<string_feature>(id));
}
