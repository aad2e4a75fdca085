// The byte loops and keyword walks of the fifth JavaScript rule file. Each finishes a block whose
// cheap tests have passed, and goes on from what the block has found.
#pragma once

#include "rules/runner.h"

// ---- Byte loops

// Whether the byte before the keyword at `start`, which opens its string, stays away from a stretch
// well inside that string.
bool string_runs_on(const rule_view& s, position start);

bool has_few_digits_among_punctuation(text_span window);

// It samples the first 100 KiB at ten places.
bool has_long_hex_run(text_span text);

// Blanks do not count.
i64 count_control_bytes(text_span text);

// Whether the first string after `from` is made of name characters, in pieces joined by '+', and
// takes up most of the text. Its quotes are apostrophes or character references.
bool has_long_joined_string(text_span text, position from);

// Whether the window, less its `functions` function keywords, is a long row of short calls with
// numbers and quoted strings.
bool is_row_of_short_calls(text_span window, i64 functions);

bool is_row_of_element_assignments(text_span window);

bool is_packed_with_backslashes(text_span window);

// Whether one of the first five lines begins with an apostrophe and holds over half of the text.
bool has_huge_apostrophe_line(text_span text);

// ---- Walks over the starts of keywords

// Whether the text begins anew at a start of keyword 1, over a quarter of it after the last one.
bool repeats_its_head(const rule_view& s);

// Whether a call of keyword 1287 before `end` takes a long string with many digits and no blank.
// Of the first five calls, the first with a long string decides.
bool has_long_encoded_argument(const rule_view& s, i64 end);

// The earliest start of the keywords in from..to, where each must start exactly once.
position earliest_of_each_once(const rule_view& s, keyword_list ids, position from, position to);

// Where the code that follows the first variable ends: at the second while after an eval, or at the
// next variable after that.
position end_of_decoding_loops(const rule_view& s, position first_var, position second_var);

// Whether a function, though not the last, takes 250 to 500 bytes to reach its return, with one
// open and one length on the way.
bool has_function_that_opens(const rule_view& s);

// The first start of keyword 1623 after `from`, and at least 200 bytes before `end`, at which
// set-2 keyword 99 begins.
position next_marked_script(const rule_view& s, position from, position end);

// Walks the functions from `from` on. Of several matching pairs, the last one decides.
verdict judge_closing_functions(const rule_view& s, position from);

// Where a decoder begins that ends in eval and has over 16 KiB before it. It tries three places.
position find_late_decoder(const rule_view& s);

// Whether one of the first three _0x names is being declared, and set-2 keyword 135 stands between
// it and the next.
bool has_marked_declaration(const rule_view& s);

// Whether one variable in the first quarter of the text takes up over 90% of all before `end`.
bool has_dominant_variable(const rule_view& s, position end);
