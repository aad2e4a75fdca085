// The byte loops and walks of the third general rule file. Each finishes a block whose cheap tests
// have passed, and goes on from positions that the block has found.
#pragma once

#include "rules/view.h"

// ---- Counts of byte patterns

// Many calls without arguments in a try block and before it, and numbers after colons at the start.
bool has_empty_calls_around(text_span text, position try_block, position handler);

// Strings are appended again and again from the first += on, and still before the declaration.
bool has_appends_up_to(text_span text, position declaration);

// Strings are joined with '+' in the second KiB, and at each fifth of the text.
bool has_joints_throughout(text_span text);

// An array of numbers, and many strings as arguments shortly before the last KiB.
bool has_number_array_and_late_strings(text_span text, position array);

// From `start` on: lists of strings, an indexed call and exactly one object with a quoted key.
bool has_string_lists_and_one_object(text_span text, position start);

// Many strings are assigned or passed as the first of several arguments, and a call ends the text.
bool has_strings_as_first_arguments(text_span text);

// The text ends in a call and is full of the parentheses and quotes of code.
bool has_dense_code_with_closing_call(text_span text);

// About `assignments` strings are assigned, and quotes stand beside all kinds of punctuation.
bool has_code_cut_into_strings(text_span text, i64 assignments);

// The last 500 bytes hold several assignments and indexed calls.
bool has_indexed_calls_in_tail(text_span text);

// ---- Quoted strings

// After nine strings of any kind, 250 more are joined by '+', none of them shorter than 5 bytes.
bool has_long_concatenation(text_span text);

// The first string that is nearly the whole text ends two bytes before `call`.
bool has_long_string_just_before(text_span text, position call);

// The first string that is most of the text ends close before `call` and does not hold `eval`.
bool has_long_string_before_call(text_span text, position call, position eval);

// The first string that leaves less than 300 other bytes ends in a call of a function expression.
bool has_long_string_ending_in_call(text_span text);

// The first string that leaves less than 1024 other bytes is followed by a comma.
bool has_long_string_before_comma(text_span text);

// Four or more long strings, each assigned in a statement of its own, make up most of the text.
bool consists_of_assigned_strings(text_span text);

// Many strings are assigned, and many that begin with a digit are the first argument of a call.
bool has_assigned_and_numeric_strings(text_span text);

// How many strings of two or more bytes begin with neither a letter nor a digit.
i64 count_strings_opening_with_sign(text_span text);

// Put together, the strings of the loaded text name what it takes to fetch, save and run a file.
bool strings_spell_downloader(const rule_view& s);

// ---- Lists and literals

// A list of strings, in an array constructor or else in brackets, makes up most of the text.
bool consists_of_string_list(const rule_view& s);

// The first object that is assigned with a quoted key is more than 600 bytes long.
bool has_long_object_literal(text_span text);

// How many arrays of six or more items, each used at once, follow each other in the first 2 KiB.
i64 count_arrays_used_at_once(text_span text);

// A function begins with many short lists that end in a number.
bool has_function_with_number_lists(const rule_view& s);

// The first declaration that calls an expression with a string passes most of the text.
bool has_call_with_long_string(const rule_view& s);

// ---- Keyword walks

// The sum of the gaps of more than 4096 bytes between declarations, of those that open before
// `end`.
i64 sum_wide_declaration_gaps(const rule_view& s, position end);

// One statement is more than three quarters of the text. The last is taken to end at a late "];".
bool has_dominant_statement(const rule_view& s);

// More than 50 names that begin alike are declared, and as many strings assigned, in 2 KiB.
bool has_like_named_strings(const rule_view& s, position declaration);

// A script tag is written shortly before one of the first five chains that build a tracking link.
bool has_script_written_before_link(const rule_view& s);

// Of the first five loops in the second half, the first with a plain head starts close to `end`.
bool has_plain_loop_before(const rule_view& s, position end);

// Eval, or the start of that word, is assigned to a short name that the last 20 bytes use.
bool has_eval_alias_used_at_end(const rule_view& s, position declaration);

// Near the start or the end of the text, a string that is assigned opens with a function
// expression.
bool has_quoted_function_expression(const rule_view& s);

// Without its carets, the stretch is a PowerShell command that downloads a program.
bool hides_download_command(const rule_view& s, position start, position stop);
