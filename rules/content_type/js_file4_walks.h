// The byte loops and keyword walks of the fourth JavaScript rule file. Each finishes a block whose
// cheap tests have passed, and goes on from positions that the block has found.
#pragma once

#include "rules/view.h"

// ---- Bytes around keywords

inline constexpr i64 MAX_MASKED_COMMAND = 1024;
// What is left of a command without its many carets starts a hidden download and runs the file.
bool is_caret_masked_download(const rule_view& s, text_span command);

// The first ';' of the last 50 bytes is followed by a '}' only in the last four.
bool ends_with_statement_and_brace(text_span text);

// The first word "else" from `from` on is followed by something other than a block, or is missing.
bool has_no_else_block(const rule_view& s, position from);

// Near the start, members are taken of at least four string literals, and the calls end soon.
bool has_calls_on_literals(const rule_view& s);

// About every second apostrophe of the head of the text begins a line.
bool has_apostrophes_at_line_starts(text_span text);

// A '[' soon after a case label, an else or an if lies far before the next declaration or break.
bool has_long_list_in_branch(const rule_view& s, position from);

// ---- Names that come again

// The name that the condition at `branch` opens with stands shortly before a `new Function`.
bool has_tested_name_before_new_function(const rule_view& s, position branch);

// Most of a run of declarations before `end` call the same method on an array element.
bool has_run_of_element_calls(const rule_view& s, position end);

// Ten calls of eval in a row, or all that are left, begin with the same bytes.
bool has_evals_with_same_opening(const rule_view& s);

// How many of the first 50 return statements are followed by a call, with at most "}}." between.
i64 count_calls_after_returns(const rule_view& s);

// Each of the first hundred functions declares one variable and then tests the name.
bool has_hundred_functions_testing(const rule_view& s, text_span name);

// Most of the first hundred variables are set to a string and not named again soon.
bool has_unused_string_variables(const rule_view& s);

// Every function has a name that is made of '0' and 'o'.
bool has_only_zero_names(const rule_view& s);

// ---- Keywords at regular distances

// More than 40 declarations begin alike, and as many as there are would fill a third of the text.
bool has_repeated_declaration_text(const rule_view& s);

// Long declarations of mostly letters, from `first` up to `end`, fill nearly the whole text.
bool is_filled_by_letter_declarations(const rule_view& s, position first, position end);

// Nearly all of 20 declarations past the head of the text are of medium length.
bool has_medium_declaration_gaps(const rule_view& s);

// Nearly all of the first hundred declarations set a short list.
bool has_run_of_list_declarations(const rule_view& s);

// Nearly all of the first fifty declarations hold one short function with one return.
bool has_run_of_function_declarations(const rule_view& s);

// One of the first declarations takes a quarter to half of the text and opens without blanks.
bool has_long_blank_free_declaration(const rule_view& s);

// Decoding work stands between `new Function` and the eval or handler after it.
bool has_decoding_after_new_function(const rule_view& s);

// How many functions that return at once follow each other from the first quarter of the text.
i64 count_early_short_functions(const rule_view& s);

// Whether the chain is found `times` times, each search starting where the one before ended.
bool has_chain_repeatedly(const rule_view& s, i64 times, i64 window, keyword_list ids);

// How often "open" stands as a whole word, counted up to 3.
i64 count_open_words(const rule_view& s);
