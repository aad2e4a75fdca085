// The argument of the rule functions that look at a range of the scan text: options, each ended by
// a comma, and then the keywords.
//
//   $beg:0,$end:500,$key:'eval'
//   $beg:-200,$range:50,$seq:['eval','unescape']
//
// A start of -n counts from the end of the text. Within a keyword, \' stands for a quote.
#pragma once

#include <array>
#include <optional>

#include "keywords/dictionary.h"

constexpr std::size_t MAX_QUERY_KEYWORDS = 22;

struct rule_query {
  i64 start = 0;
  i64 end = 0;
  position gap{};  // "not found" unless it was given
  std::array<keyword_id, MAX_QUERY_KEYWORDS> ids{};
  std::size_t id_count = 0;

  keyword_list keywords() const { return {ids.data(), id_count}; }
};

// Nothing for an argument that is malformed, has no list or names a text that is no keyword.
std::optional<rule_query> rulefn_parse_query(text_span argument, i64 scan_length,
                                             const keyword_dictionary& dictionary);
