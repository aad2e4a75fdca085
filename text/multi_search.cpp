#include "text/multi_search.h"

#include <algorithm>

namespace {

constexpr i32 ROOT = 0;

// A pattern on its way into the automaton.
struct pattern_cursor {
  text_span pattern;
  i32 index;
  i32 state;
};

// The root, which is nobody's child, when there is none.
i32 find_child(const multi_search& search, i32 state, u8 byte) {
  const u8* bytes = search.last_byte.data();
  const u8* end = bytes + search.first_child[state + 1];
  const u8* child = std::lower_bound(bytes + search.first_child[state], end, byte);
  return child != end && *child == byte ? static_cast<i32>(child - bytes) : ROOT;
}

i32 advance(const multi_search& search, i32 state, u8 byte) {
  for (;; state = search.fallback[state]) {
    const i32 child = find_child(search, state, byte);
    if (child != ROOT || state == ROOT) return child;
  }
}

// Of sorted patterns, each adds the prefixes that the one before lacks.
i64 count_states(std::span<const pattern_cursor> sorted) {
  i64 count = 1;
  text_span before;
  for (const auto& [pattern, index, state] : sorted) {
    count += pattern.end() -
             std::mismatch(pattern.begin(), pattern.end(), before.begin(), before.end()).first;
    before = pattern;
  }
  return count;
}

// Adds the states one depth after another. Since the patterns are sorted, those that share a state
// are neighbours.
void add_states(multi_search& search, std::span<pattern_cursor> sorted) {
  i32 newest = ROOT;
  for (i64 depth = 0; !sorted.empty(); ++depth) {
    std::size_t unfinished = 0;
    i32 parent_of_newest = -1;
    for (const pattern_cursor cursor : sorted) {
      if (cursor.pattern.len == depth) {
        search.final_state[cursor.index] = cursor.state;
        continue;
      }
      const u8 byte = cursor.pattern.data[depth];
      if (cursor.state != parent_of_newest || byte != search.last_byte[newest]) {
        search.last_byte[++newest] = byte;
        parent_of_newest = cursor.state;
        ++search.first_child[cursor.state + 1];
      }
      sorted[unfinished++] = {cursor.pattern, cursor.index, newest};
    }
    sorted = sorted.first(unfinished);
  }
  // So far each entry counts the children of the state before it.
  search.first_child[ROOT] = ROOT + 1;
  for (i32 state = ROOT; state <= newest; ++state) {
    search.first_child[state + 1] += search.first_child[state];
  }
}

// The children of the root fall back to it, which their zeroed entries already say.
void add_fallbacks(multi_search& search) {
  for (i32 state = ROOT + 1; state < search.fallback.size(); ++state) {
    for (i32 child = search.first_child[state]; child < search.first_child[state + 1]; ++child) {
      search.fallback[child] = advance(search, search.fallback[state], search.last_byte[child]);
    }
  }
}

}  // namespace

status multi_search_build(multi_search& search, std::span<const text_span> patterns) {
  host_array<pattern_cursor> cursors(search.host, static_cast<i64>(patterns.size()));
  search.final_state = {search.host, cursors.size()};
  if (!(cursors && search.final_state) && !patterns.empty()) return STATUS_NO_MEMORY;
  for (i32 i = 0; i < cursors.size(); ++i) cursors[i] = {patterns[i], i, ROOT};
  std::sort(cursors.begin(), cursors.end(), [](const pattern_cursor& a, const pattern_cursor& b) {
    return a.pattern.view() < b.pattern.view();
  });

  // The host refuses these long before a state's number outgrows its type.
  const i64 states = count_states({cursors.begin(), cursors.end()});
  search.first_child = {search.host, states + 1};
  search.fallback = {search.host, states};
  search.last_byte = {search.host, states};
  search.seen = {search.host, states};
  if (!search.first_child || !search.fallback || !search.last_byte || !search.seen) {
    return STATUS_NO_MEMORY;
  }
  add_states(search, {cursors.begin(), cursors.end()});
  add_fallbacks(search);
  return STATUS_OK;
}

void multi_search_scan(multi_search& search, text_span text) {
  i32 state = ROOT;
  for (const u8 byte : text) {
    state = advance(search, state, byte);
    // The suffixes of a state that was seen before are marked already.
    for (i32 suffix = state; !search.seen[suffix]; suffix = search.fallback[suffix]) {
      search.seen[suffix] = true;
    }
  }
}

bool multi_search_found(const multi_search& search, i64 index) {
  const i32 state = search.final_state[index];
  return state != ROOT && search.seen[state];
}
