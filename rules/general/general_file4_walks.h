// The byte loops and the walks over keywords and elements of the fourth general rule file. Each
// finishes a block whose cheap tests have passed, and goes on from what the block has found.
#pragma once

#include "rules/view.h"

// ---- Byte patterns

// Calls of the form object[name](...) in the last bytes of the text.
i64 count_late_bracket_calls(const rule_view& s, i64 last_bytes);

// Arrays and lookups by string at the start, sums around the `constructor`, calls at the end.
bool has_lookups_sums_and_calls(const rule_view& s, position constructor);

// Arrays of strings at the start, and at the end calls on their elements, added up.
bool has_early_arrays_and_late_sums(const rule_view& s);

// Calls through the numbered elements of a list of strings.
bool has_calls_through_string_table(text_span text);

// ---- Quoted strings

// The total length of the strings that directly follow a '(' other than the text's first byte.
i64 length_of_string_arguments(text_span text);

bool has_early_strings_of_symbols(text_span text);

bool has_long_string_before_middle(text_span text);

// ---- A name that every eval is given

bool has_evals_of_one_name(const rule_view& s);

// ---- Lists of character codes

bool has_encoded_eval_of_function(const rule_view& s, position from_char_code);

// ---- From one declaration to the next

bool has_semicolon_before_each_declaration(const rule_view& s);

bool has_closely_spaced_declarations(const rule_view& s);

bool extends_string_or_replaces(const rule_view& s);

// A declaration that takes up much of the text, and either a decoder or next to no symbols in it.
bool has_declaration_of_payload(const rule_view& s);

// The first long stretch up to a declaration, sought from 1024 bytes before the `decoder`, is a
// string of hex digits.
bool has_hex_string_before(const rule_view& s, position decoder);

// ---- Decoders

bool has_eval_after_lookup_decoder(const rule_view& s);

// ---- A script that ends in one long `if`

bool ends_with_closing_brace(const rule_view& s);

bool is_lone_script(const rule_view& s);

// The `if` has a long condition, nested parentheses just before its brace, or a body of letters.
bool has_bulky_condition_or_body(const rule_view& s, position condition);

// Nearly every brace belongs to a function, and the functions stand before the `if`.
bool has_functions_then_one_block(const rule_view& s, position condition);

// ---- Script and link elements

// The first short inline script that names the window is mostly hex digits and \x.
bool has_hex_escaped_script(const rule_view& s);

bool has_script_from_long_php_link(const rule_view& s);

bool has_store_link_before_library(const rule_view& s);
