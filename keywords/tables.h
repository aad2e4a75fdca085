// The two numbered sets of keywords. The library holds their texts only enciphered, and code names
// a keyword by its set and id:
//
//   if (kwtab_starts_with(rest, KEYWORD_SET_2, 61)) at += kwtab_length(KEYWORD_SET_2, 61);
//
// An id that its set does not have is an empty text, which is never found. Nothing here allocates.
#pragma once

#include <initializer_list>
#include <span>

#include "text/span.h"

using keyword_id = i32;

enum keyword_set { KEYWORD_SET_1 = 1, KEYWORD_SET_2 = 2 };

// Ids run from 1 to one below these.
constexpr keyword_id KEYWORD_SET_1_SLOTS = 1713;
constexpr keyword_id KEYWORD_SET_2_SLOTS = 379;

constexpr i64 KEYWORD_SET_1_MIN_LENGTH = 3;
constexpr i64 KEYWORD_MAX_LENGTH = 84;
// A search looks for as much of a set-2 keyword as fits into this many bytes beside a byte 0.
constexpr i64 KEYWORD_SET_2_SEARCH_CAP = 45;

// A list of keyword ids, written in braces at the call or kept in an array.
struct keyword_list : std::span<const keyword_id> {
  using std::span<const keyword_id>::span;
  constexpr keyword_list(std::initializer_list<keyword_id> ids) : span(ids.begin(), ids.size()) {}
};

// A deciphered keyword, ended by a byte 0.
struct keyword_text {
  char bytes[KEYWORD_MAX_LENGTH + 1];
  i64 len;

  text_span span() const { return {bytes, len}; }
};

i64 kwtab_length(keyword_set set, keyword_id id);

// Writes the first `cap` - 1 bytes of the keyword at most, then a byte 0, and answers their number.
i64 kwtab_decipher(keyword_set set, keyword_id id, char* out, i64 cap);
// The same by value. Here too `cap` counts the end byte.
keyword_text kwtab_decipher(keyword_set set, keyword_id id, i64 cap = KEYWORD_MAX_LENGTH + 1);

bool kwtab_starts_with(text_span text, keyword_set set, keyword_id id);

// Whether the text holds a set-2 keyword, of which only the first 44 bytes count.
bool kwtab_set2_in_text(keyword_id id, text_span text);
// How many of these set-2 keywords it holds.
i64 kwtab_set2_count_in_text(text_span text, keyword_list ids, bool stop_at_first_missing = false);
