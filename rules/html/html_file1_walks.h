// The byte loops and the walks over keywords, scripts and elements of the first rule file for the
// script of a page. Each finishes a block whose cheap tests have passed, and goes on from what the
// block has found.
#pragma once

#include "rules/view.h"

// ---- Runs of bytes

// The byte after each pair is taken for a separator.
i64 count_separated_hex_pairs(text_span text);

i64 longest_run_of_hex_pairs(text_span text);

// ---- The scan text

// Decoding functions, then a long sum of strings, then a write.
bool has_string_sum_before_write(const rule_view& s);

// Four lookups in an alphabet, one for each digit of a base64 group, and later a second decoder.
bool has_base64_decoder_and_another(const rule_view& s);

// ---- Script blocks

// The first script in which a short decoder follows its data decides.
bool has_injected_late_decoder(const rule_view& s);

bool has_decoder_of_lower_case_run(const rule_view& s);

bool has_string_pieces_ending_in_eval(const rule_view& s);

bool has_script_of_hex_escapes(const rule_view& s);

bool has_script_opening_with_percent_escapes(const rule_view& s);

bool has_short_vbscript_with(const rule_view& s, keyword mark);

bool has_script_decoding_numbers(const rule_view& s);

bool has_script_writing_decoded_characters(const rule_view& s);

// ---- The document

// Over a quarter of the nodes have an id, and the texts behind those are over half of the page.
bool is_mostly_texts_with_ids(const rule_view& s);

// The first meta tag that stands for a header decides.
bool opens_with_refresh_header(const rule_view& s);

i64 count_styled_nodes_with_id(const page_view& page);

i64 count_distinct_tags(const page_view& page);

bool has_div_full_of_digits(const page_view& page);

// The page is little else than divs that hold digits; each counts as two nodes with its end tag.
bool is_made_of_digit_divs(const page_view& page);

bool has_huge_id(const page_view& page);

bool first_script_fills_body(const page_view& page);

bool body_ends_in_script(const page_view& page);

bool body_ends_in_closed_script(const page_view& page);
