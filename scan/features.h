// The numbered facts that one scan collects: the driver and the feature extractors write them, rule
// sets and the host's rules read them. A feature that was never set reads false, 0 or empty.
//
//   feat_set_string(store, FEAT_TITLE, title);
//   if (feat_get_flag(store, FEAT_PASSWORD_INPUT) && feat_get_int(store, FEAT_FORM_NODES) == 1) ...
#pragma once

#include <array>
#include <optional>

#include "feature_ids.h"
#include "host/memory.h"
#include "host/pattern_set.h"
#include "text/span.h"

// One value for each id from FIRST to LAST.
template <class Value, auto FIRST, auto LAST>
struct feature_table {
  static constexpr bool holds(u32 id) { return id >= FIRST && id <= LAST; }
  Value& operator[](decltype(FIRST) id) { return values[id - FIRST]; }
  const Value& operator[](decltype(FIRST) id) const { return values[id - FIRST]; }

  std::array<Value, LAST - FIRST + 1> values{};
};

struct feature_store {
  explicit feature_store(const host_context& host_services)
      : host(host_services), link_segments(host_services) {}

  const host_context& host;
  feature_table<bool, FEAT_IS_HTML, FEAT_LINK_MAILTO> flags;
  feature_table<i32, FEAT_OBJECT_SIZE, FEAT_FRAME_QUERY_LENGTH> integers;
  feature_table<host_array<char>, FEAT_TITLE, FEAT_FRAME_QUERY> strings;
  pattern_set link_segments;

  // Why a string or a pattern could not be stored. The scan ends with this status, since rules
  // that miss a feature may judge wrongly. So those who write features need not check.
  status failure = STATUS_OK;
};

// Readies a new store for patterns; all else works without it.
[[nodiscard]] inline status feat_create(feature_store& store) {
  return pattern_create(store.link_segments);
}

// ---- Flags

inline void feat_set_flag(feature_store& store, flag_feature id, bool value = true) {
  store.flags[id] = value;
}
inline bool feat_get_flag(const feature_store& store, flag_feature id) { return store.flags[id]; }

// ---- Integers, which keep the low 32 bits of what they are given

inline void feat_set_int(feature_store& store, int_feature id, i64 value) {
  store.integers[id] = static_cast<i32>(value);
}
inline i64 feat_get_int(const feature_store& store, int_feature id) { return store.integers[id]; }
inline void feat_add_int(feature_store& store, int_feature id, i32 delta) {
  feat_set_int(store, id, feat_get_int(store, id) + delta);
}
inline void feat_increment_int(feature_store& store, int_feature id) { feat_add_int(store, id, 1); }

// ---- Strings and patterns

// Stores a copy. An empty value is refused, and leaves the feature as it was.
status feat_set_string(feature_store& store, string_feature id, text_span value);
// Valid until the feature is set again.
text_span feat_get_string(const feature_store& store, string_feature id);

// Adds a copy to the patterns that FEAT_FN_LINK_SEGMENT matches against.
status feat_add_pattern(feature_store& store, text_span pattern);

// ---- By the bare number that the host's rules ask for; nothing when there is no such feature

// A flag, as 0 or 1, or an integer.
std::optional<i32> feat_lookup_number(const feature_store& store, u32 id);
std::optional<text_span> feat_lookup_string(const feature_store& store, u32 id);
