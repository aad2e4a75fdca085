// The byte loops and keyword walks of the second JavaScript rule file. Each finishes a block whose
// cheap tests have passed, and goes on from positions that the block has found.
#pragma once

#include <span>

#include "rules/view.h"

// ---- Words that are spelled in pieces

// How many of the keywords occur in a text that a block has put together.
i64 count_held(const rule_view& s, text_span text, keyword_list ids);

// How many methods of a stream are named in square brackets between an early condition and the
// closing catch.
i64 count_methods_spelled_in_lists(const rule_view& s);

// The strings of the names that are joined with " + " past the first third, as many as fit `out`.
text_span join_strings_of_added_names(text_span text, std::span<char> out);

struct joined_operands {
  i64 count = 0;
  text_span text;
};

// What the first `max_operands` (at most 256) operands of '+' in `uses` spell, given the strings
// that `definitions` assigns to names.
joined_operands join_operands(text_span uses, i64 max_operands, text_span definitions,
                              std::span<char> out);

// One of the first five `this` begins a long sum, which spells a download.
bool has_download_spelled_after_this(const rule_view& s);

// A string near the start whose every n-th byte spells a function that makes a script host object.
bool has_function_at_fixed_step(const rule_view& s, position declaration);

// ---- Long strings that begin with "dmfy", the base64 of "var"

// The first `text` property past the middle is set to a name that was given such a string.
bool sets_text_to_encoded_name(const rule_view& s);

// The first `text` property is set to such a string, in the first half of the script.
bool sets_text_to_encoded_string(const rule_view& s);

// The first `text` property, in the last fifth, is set to a name that such a string follows in the
// first 1024 bytes.
bool sets_late_text_to_early_name(const rule_view& s);

// A function in the first half returns such a string.
bool returns_encoded_string(const rule_view& s);

// The script opens with a list whose first member is such a string and nearly all of the text.
bool opens_with_encoded_list(const rule_view& s);

// ---- Strings and what they are assigned to

// How many of the first 20 long strings that lines assign go to a name that never comes again.
i64 count_unused_string_names(text_span text);

// A declaration of all but some 20,000 bytes holds a long string under a name not used after it.
bool has_unused_long_string(const rule_view& s);

// The first three declarations are of strings of 1024 bytes or more that end before `end`.
bool opens_with_three_long_strings(const rule_view& s, position end);

// The list that is declared here holds strings, and a link follows soon.
bool declares_list_with_link(const rule_view& s, position declaration);

// The first eval is given the name of the first declaration, a very long string.
bool evaluates_first_long_string(const rule_view& s);

// How many of the first 29 declarations, in the first third, are of strings made of letters only.
i64 count_declared_words(const rule_view& s);

// The first string, which opens at once, begins with 'f' and reads like the head of a function.
bool opens_with_function_in_string(text_span text);

// Tiny strings follow the first function, and many long ones begin with '0'.
bool has_tiny_strings_and_zero_strings(text_span text, position function);

// The string that ends the call at `start` is most of the script, and full of '%' and backslashes.
bool has_long_escaped_argument(const rule_view& s, position start, position end);

// Whether the keyword first occurs at the start of a string that a replace call is given.
bool is_put_in_by_replace(const rule_view& s, keyword_id id);

// The script opens by appending a string to a name, and does so 40 times in 4096 bytes.
bool appends_strings_to_one_name(text_span text);

// More than 20 strings are appended in the first 1024 bytes, the first of them at once.
bool opens_with_appended_strings(text_span text);

// ---- Names that come again

// A number of 4 to 6 digits is assigned to a lone underscore before `end`.
bool assigns_number_to_underscore(text_span text, position end);

// Eval is assigned to a short name, which is called at the very end.
bool calls_eval_alias_at_end(const rule_view& s);

// The first function that decodes characters is called more than 30 times.
bool has_often_called_decoder(const rule_view& s);

// What the first evals are given names functions of the script, more than once.
bool evaluates_own_functions(const rule_view& s);

// Eval is given f(f(...)), where f is a function of the script that builds characters.
bool evaluates_twice_decoded(const rule_view& s);

// ---- Functions and declarations

// One short function returns what it unescapes, and more than three of middle size do not.
bool has_one_unescaping_function(const rule_view& s);

// Declarations follow `second` at much the same distance, before `end` and with no function among
// them.
bool has_evenly_spaced_declarations(const rule_view& s, position second, i64 gap, i64 steps,
                                    position end);

// A string names the window and its document, and evals follow, far ahead of the closing `join`.
bool has_quoted_document_before_evals(const rule_view& s, position from, position join);

// A method is added to String before `end` and builds characters, 500 to 2048 bytes on.
bool has_decoding_string_method(const rule_view& s, position end);

// Functions stand in parentheses, are assigned, and exactly one is passed in a string.
bool has_one_function_in_string(const rule_view& s);

// How many functions open with a very long declaration, and soon after it name base64 and return.
i64 count_functions_of_long_data(const rule_view& s);

// ---- Operators and comments

// Of the character codes read before `end`, one is taken modulo and another is XORed.
bool has_modulo_and_xor_of_codes(const rule_view& s, position end);

// A character is built with a mask, a shift and an OR.
bool has_character_from_shifted_bits(const rule_view& s);

// How many of the 30 lines after the first are comments.
i64 count_opening_comment_lines(text_span text);
