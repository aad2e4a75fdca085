// The byte loops and keyword walks of vbs_file2.cpp.
#pragma once

#include "rules/view.h"

// ---- VBScript

// How many for loops run up to a `ubound` with keyword 616 or 1212 close behind.
i64 count_loops_to_upper_bound(const rule_view& s);

// Whether exactly three of the functions fetch or wait, and they fill most of the text from
// `opening` on.
bool three_functions_fetch_and_wait(const rule_view& s, i64 functions, position opening);

// Whether the raw text opens with 16 KiB of comment lines that all begin with a comma.
bool opens_with_comma_comments(text_span raw);

// Whether a string is assigned on a line that is longer than half the text.
bool assigns_half_the_text(text_span text);

// Whether one of the first five lines is more than four fifths of the text.
bool opens_with_dominant_line(text_span text);

// Whether most uses of `open` are an `fopen` that is soon written to and closed.
bool writes_many_files(const rule_view& s);

// ---- Batch files and PowerShell

// The longest text that spells_out can read.
inline constexpr i64 MAX_SPELLED_TEXT = 1024;

// Whether about half of the text is letters and spaces, which read alone hold all the words.
bool spells_out(const rule_view& s, std::initializer_list<keyword> words);

// Whether the second and third `set` name long variables that are used from `use` on.
bool set_variables_recur(const rule_view& s, position use);

// ---- Shell scripts

// Whether nearly every `chmod +x` ends a line that changes directory and fetches with wget, or with
// curl.
bool lines_wget_and_run(const rule_view& s);
bool lines_curl_and_run(const rule_view& s);

// Whether set-2 keyword 197 begins three bytes before every start of keyword 1492.
bool every_target_has_prefix(const rule_view& s);

// Whether `count` lines before `end` call openssl with set-2 keyword 15.
bool openssl_lines_are_alike(const rule_view& s, i64 count, position end);

// Whether the short rest of the line at `from` names something that opens the text and recurs.
bool line_names_opening_variable(const rule_view& s, position from);

// Whether the first "$name" of the command is assigned in the first lines, after one that begins
// with "-e".
bool quoted_variable_is_assigned_early(const rule_view& s, text_span command);

// The name of the first $variable in the 20 bytes before `end`; empty when there is none.
text_span variable_before(text_span text, position end);

// ---- Scripts that steer a browser

// Whether members are taken of keyword 122: three of them once each, and a fourth two or three
// times.
bool uses_four_members(const rule_view& s);

// Whether one of the first five functions names a browser in its head and holds one while loop.
bool has_browser_function_with_loop(const rule_view& s);

// Among the first `limit` links, how many go on after their scheme with one of the hosts. An "http"
// that begins no link ends the count.
i64 count_links_to(const rule_view& s, i64 limit, std::initializer_list<keyword> hosts);
