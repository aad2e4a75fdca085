// The byte loops and keyword walks of the third JavaScript rule file. Each finishes a block whose
// cheap tests have passed, and goes on from positions that the block has found.
#pragma once

#include "rules/view.h"

// ---- Punctuation

// How many of the gaps between the semicolons from `from` up to offset 500 are about as long as
// the first that could be a statement.
i64 count_regular_statements(text_span text, i64 from);

// The first 1024 bytes hold min_colons..100 colons, and a string follows more than a third of them.
bool opens_with_string_members(text_span text, i64 min_colons);

// The count of the commonest ASCII byte from the space up that is no letter or digit.
i64 count_of_commonest_symbol(const rule_view& s);

i64 count_carets_between_letters(text_span text);

// The text holds nothing but 5 to 10 lines of 32 hex digits, each perhaps a comment, and the start
// of one more.
bool is_list_of_hex_lines(text_span text);

// The text ends with ");" and at most 8 blanks.
bool ends_with_call(text_span text);

// ---- Strings

// Many long strings after `from` are each the only argument of a call.
bool has_long_string_arguments(text_span text, position from);

i64 count_strings_before_commas(text_span text);

// The last declaration before a long stretch without any assigns an array of short strings, which
// fills the text up to `eval`.
bool has_string_array_before(const rule_view& s, position eval);

// The first declaration, past offset 0, of the identifier that begins `use`.
position find_declaration_of(const rule_view& s, text_span use);

// How many times in a row the next replace after the keyword is called on a double-quoted string
// and given a regular expression.
i64 count_patched_strings(const rule_view& s, keyword_id id);

// ---- Declarations

// How many of the ten stretches between declarations from `from` on begin as the next one does.
i64 count_repeating_stretches(const rule_view& s, position from);

// Twenty declarations that stand well before `limit` begin with the same bytes.
bool has_copies_of_declaration(const rule_view& s, position limit);

// One of the first five pairs of declarations is min_gap..500 apart, and twenty more declarations
// follow it in the first half of the text.
bool has_run_of_early_declarations(const rule_view& s, i64 min_gap);

// ---- Functions

// Among the functions is one that reads a character code, one that makes a character, and one that
// takes a substring.
bool has_three_string_helpers(const rule_view& s);

// Ten functions of middling length declare something just before they return.
bool has_functions_declaring_before_return(const rule_view& s);

// Of the first 40 calls of String.fromCharCode, 30 are all that a small function in the first half
// of the text returns.
bool has_run_of_character_functions(const rule_view& s);

// ---- Where the code begins and ends

// The first declaration, or else the first function, if it opens the text or follows long line
// comments.
position find_start_of_code(const rule_view& s);

// The keyword and a few conditions stand in the second half of the text, shortly before `handler`.
bool is_conditional_before(const rule_view& s, keyword_id id, position handler);

// How many conditions past offset 0 have their parenthesis straight after the keyword.
i64 count_parenthesised_conditions(const rule_view& s);
