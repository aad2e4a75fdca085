// The byte loops and the walks over keywords and elements of the sixth general rule file. Each
// finishes a block whose cheap tests have passed, and goes on from what the block has found.
#pragma once

#include "rules/runner.h"

// ---- Bytes of the scan text

// The stretch holds two double quotes, and each lies within 100 bytes of one of its ends.
bool has_quotes_only_near_ends(text_span stretch);

// The first statement of the stretch is a long run of sums of numbers in parentheses.
bool opens_with_number_sums(text_span stretch);

// Judges a script that is written wholly, or by half, in '$', '_' and other symbols.
verdict judge_symbol_script(text_span script);

// The decimal character codes that the eval at `eval` is given spell four marker words.
bool evaluates_marked_character_codes(const rule_view& s, position eval);

// ---- Keywords

// Judges the first string, rich in digits, that a call of the decoder at or after `from` is given.
verdict judge_decoder_argument(const rule_view& s, position from);

// Judges the first three iframes that document.write is given through unescape.
verdict judge_written_iframes(const rule_view& s);

// The last `var` of the text, provided that one to three of them start at or after `from`.
position find_last_of_few_declarations(const rule_view& s, position from);

// Three of the first five functions are each one of the three parts of a dropper.
bool has_three_dropper_functions(const rule_view& s);

// A long function that uses atob pushes its first parameter, close after its own name.
bool has_decoder_pushing_its_parameter(const rule_view& s);

// One of the first five functions uses atob twice, and has an else right before its return.
bool has_decoder_ending_in_else(const rule_view& s);

// The name of one of the first four functions at or after `from` begins with set-2 keyword 305.
bool has_marked_function_name(const rule_view& s, position from);

// ---- Elements

// The length of the long elements of the first of span, div, p and b that has any; else 0.
i64 sum_long_text_elements(const rule_view& s);

// A script tag loads a ".js" file that is named after a mining service.
bool loads_miner_script(const rule_view& s);

// A script tag with a padded type loads a ".js" file from the host of set-2 keyword 34.
bool loads_script_with_padded_type(const rule_view& s);

// A script tag names the language of encoded scripts.
bool has_encoded_script_language(const rule_view& s);

// Two to four buttons stand on the page, and at least two of them open a pop-up window.
bool has_few_popup_buttons(const rule_view& s);

// The first script link around an image opens a pop-up window, and the image's source is long.
bool has_popup_link_on_inline_image(const rule_view& s);
