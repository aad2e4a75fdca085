// The byte loops and keyword walks of the first JavaScript rule file. Each finishes a block whose
// cheap tests have passed, and goes on from positions that the block has found.
#pragma once

#include "rules/runner.h"

// ---- What a stretch of text is made of

// More than 30 of '0', and two to three of them for each 'u'.
bool has_zeros_of_unicode_escapes(text_span text);

// The blank counts twice.
inline constexpr std::string_view FUNCTION_SYNTAX_BYTES = "(){};_ =+ '";
bool has_each_syntax_byte(const rule_view& s, i64 min_count);

// How many different lower-case letters occur more than 100 times.
i64 count_frequent_letters(const rule_view& s);

// A stretch at `start`, or 1000, 2000 or 3000 bytes on, that comes again 1000 bytes later.
bool has_repeating_stretch(text_span text, position start);

// ---- Long strings

// A string near the start whose every second byte spells a function that makes a shell object.
bool has_interleaved_function(const rule_view& s, position declaration);

// The first string in apostrophes from `from` on ends in the last 500 bytes of the raw text.
bool has_raw_string_up_to_tail(const rule_view& s, position from);

// A string of hex digits that is declared in a function and ends just before the loop.
bool has_hex_string_before_loop(const rule_view& s, position loop, position eval);

// ---- Names that come again

// The argument of the length call in a loop's head is named early and again in the loop's body.
bool has_loop_over_early_name(const rule_view& s);

// The function that opens the text is named shortly before a closing listener, and in it.
bool has_head_function_at_listener(const rule_view& s);

// The first function is named again near the end, and eight string reversals follow.
bool has_reversals_after_function_name(const rule_view& s, position function);

// Eval is assigned to a short name, which is then called or used as an index.
verdict judge_eval_alias(const rule_view& s, position declaration);

// Names of nine bytes that begin with 'a': one for `this` that is used with `new` three times, and
// one that is indexed five times.
bool has_prefixed_aliases(const rule_view& s, position self, position handler);

// A late try block calls the method that is defined between `method` and `result`.
bool has_late_call_of_method(const rule_view& s, position method, position result);

// ---- Keywords at regular distances

// More than 40 functions of much the same length, each after a semicolon or a comment.
bool has_run_of_like_functions(const rule_view& s, position declaration);

// How many of the first 50 pairs of declarations past the head of the text stand close together.
i64 count_close_declaration_pairs(const rule_view& s);

// ---- Downloaders

// A stream is opened, written and saved before `end`.
bool has_open_write_save(const rule_view& s, position from, position end);

// How many declarations begin a line, of those up to the first that is not before `end` - 1.
i64 count_declarations_at_line_start(const rule_view& s, position end);

// A try block in the last 1024 bytes sends and closes once before the handler.
bool has_try_that_sends_and_closes(const rule_view& s, position handler);

// A function expression makes many declarations, then opens and sends in a loop before `end`.
verdict judge_requesting_function(const rule_view& s, position end);
