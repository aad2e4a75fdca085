// The byte loops and keyword walks of general_file2.cpp. A declaration is the stretch of the scan
// text from one "var " to the next.
#pragma once

#include "rules/view.h"

// Whether the first 8 bytes of the name of the function at `function` recur five times before `end`
// or shortly after it.
bool function_name_recurs(const rule_view& s, i64 function, i64 end);

// The start of the last declaration but one up to `from`, or 0.
i64 back_two_declarations(const rule_view& s, i64 from);

// Whether the name that an early declaration after `from` assigns from recurs in twenty later ones.
bool declarations_repeat_name(const rule_view& s, position from);

// False only where a run of declarations after `from` begins to call one function and then strays.
bool declarations_keep_to_one_callee(const rule_view& s, i64 from);

// Whether two neighbouring declarations before `end` have names that begin alike, and a long string
// of base64 follows.
bool twin_declarations_hold_base64(const rule_view& s, position end);

// Whether there are VBScript functions to fetch a file, to save it and to decode a string.
bool functions_fetch_save_and_decode(const rule_view& s);

// Whether the text opens with many strings, or functions that return them, and a long sum of
// elements or calls stands before `end`.
bool sums_opening_pieces(const rule_view& s, position end);

// Whether one array of short strings makes up nine tenths of the text, with `eval` outside it.
bool is_one_array_of_strings(const rule_view& s, position eval);

// Whether lists of strings open the text, precede the try block and fill it, among calls of
// members.
bool calls_through_string_lists(const rule_view& s, position attempt, position handler);
