// Walks over the starts of keywords that rule files of several families share. Each finishes a
// block whose cheap tests have passed.
#pragma once

#include <string_view>

#include "rules/view.h"

// ---- Functions and declarations

// Whether `accept(start, end)` holds for one of the first `limit` stretches from an `opening`
// keyword to the next `closing` one.
template <class Predicate>
bool any_stretch(const rule_view& s, keyword_id opening, keyword_id closing, i64 limit,
                 Predicate accept) {
  position end = 0;
  for (i64 seen = 0; seen < limit; ++seen) {
    const position start = s.next(opening, end);
    end = s.next(closing, start);
    if (!end) return false;
    if (accept(start, end)) return true;
  }
  return false;
}

struct declaration_gap {
  position start;
  position end;
};

// The first two successive declarations that are more than `length` apart. Without such a pair it
// starts at the last declaration and has no end.
declaration_gap first_gap_longer_than(const rule_view& s, i64 length);

// A declaration in the first 1024 bytes is of a string that is longer than that.
bool declares_long_string_early(const rule_view& s);

// The string that the declaration at this offset assigns; empty if it is of another kind.
text_span declared_string(text_span text, position declaration);

// Whether the first bytes of a declaration assign a list of strings.
bool opens_string_list(text_span head);

// How often the name occurs in `part`, a head of the text, past offset 0 and before the pattern.
i64 count_name_before(text_span text, text_span part, text_span name, std::string_view pattern);

// ---- Evals

// The first eval from `from` on that stands as a whole word, or else the first such "eva".
position find_eval_word(const rule_view& s, position from);

// The first eval at or after `from`, or the one after it when that follows closely. Both must start
// at or before `limit`.
position next_inner_eval(const rule_view& s, position from, i64 limit);

// ---- Keywords beside a marker

// One of the first three starts of keyword 828 closely follows a declaration and an unescape.
bool has_marked_call_after_unescape(const rule_view& s);

// Set-2 keyword 168 closely follows a start of keyword 1419 that is not at an end of the text.
bool has_marked_launch(const rule_view& s);

// Whether set-2 keyword 95 begins at each of the next `count` starts of keyword 849.
bool are_randoms_marked(const rule_view& s, position from, i64 count);
