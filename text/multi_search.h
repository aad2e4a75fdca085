// Tells which of many patterns occur in any of many texts, at the cost of sorting the patterns
// and one pass over each text. It keeps 4 bytes for each pattern and at most 10 for each of
// their bytes.
//
//   multi_search search(host);
//   if (const status result = multi_search_build(search, patterns); failed(result)) return result;
//   for (const text_span text : texts) multi_search_scan(search, text);
//   if (multi_search_found(search, 0)) ...
#pragma once

#include <span>

#include "host/memory.h"
#include "text/span.h"

// An Aho-Corasick automaton. A state stands for a prefix of a pattern; state 0 is the empty one.
// States are numbered breadth first, so the children of each lie side by side, sorted by byte.
struct multi_search {
  explicit multi_search(const host_context& host_services) : host(host_services) {}

  const host_context& host;
  host_array<u8> last_byte{};
  host_array<i32> first_child{};  // the children end where those of the next state begin
  host_array<i32> fallback{};     // the longest proper suffix that is a state too
  host_array<bool> seen{};
  host_array<i32> final_state{};  // by pattern
};

// The patterns may repeat, and need not outlive the call. The other functions need its success.
[[nodiscard]] status multi_search_build(multi_search& search, std::span<const text_span> patterns);

void multi_search_scan(multi_search& search, text_span text);

// Whether the pattern at that index has occurred in a scanned text. An empty one never has.
bool multi_search_found(const multi_search& search, i64 index);
