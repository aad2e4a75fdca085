// The byte loops and the walks over keywords and elements of the fifth general rule file. Each
// finishes a block whose cheap tests have passed, and goes on from what the block has found.
#pragma once

#include "rules/view.h"

// ---- Bytes of the scan text

// From the middle of the stretch on, an apostrophe comes before any space.
bool has_apostrophe_in_middle_word(text_span stretch);

// The six bytes after the first `"=` come again later in the stretch.
bool repeats_bytes_after_quote_and_equals(text_span stretch);

// The nearest function, 2 to 8 KiB before `loop`, that opens with two declarations goes on with
// 1024 bytes of short numbers and '#'.
bool has_hash_separated_numbers(const rule_view& s, position loop);

// The quoted letters of the first `["` in the KiB before `anchor` spell "split".
bool spells_split_in_brackets(const rule_view& s, position anchor);

// A name of five bytes at `name` is called as a method without arguments.
bool is_plain_method_call(text_span text, position name);

// The first such call of "start" after `anchor` follows within a KiB.
bool has_start_call_soon_after(const rule_view& s, position anchor);

// The first whole-word occurrence of the keyword stands between quotes.
bool is_first_word_quoted(const rule_view& s, keyword_id id);

// The stretch opens without letters and digits and is rich in '$' and '_'.
bool is_written_in_symbols(text_span stretch);

// ---- Keywords

// From offset 10 on, keyword 543 stands in as many links as the text names PHP scripts.
bool has_marked_link_for_each_php(const rule_view& s);

// Four or more functions in a row look up one element, and each sets its display and content.
bool has_run_of_display_functions(const rule_view& s);

// After a function that returns a string come two evals, then sums of numbers up to the end.
bool has_evals_of_digit_sums(const rule_view& s);

// ---- Forms

// All forms of the page post to a PHP script, have a submit handler and are of much the same size.
bool has_only_like_php_forms(const rule_view& s);

// How many form tags of some 400 bytes post to a PHP script with a short name.
i64 count_long_php_form_tags(const rule_view& s);

// A span holds set-2 keyword 270 after the first form opens, before any form or div is closed.
bool has_marked_span_in_form(const rule_view& s);

// A submit input offers to view a document.
bool has_view_document_submit(const rule_view& s);

// An input offers to view a file, and its click handler deals with a password.
bool has_view_file_input(const rule_view& s);

// The first button signs in, and its text is a lure.
bool has_sign_in_lure_button(const rule_view& s);

// ---- Links

// One of the first link tags has a target of 1 to 2 KiB.
bool has_long_link_target(const rule_view& s);

// Half of the first ten anchors, or else buttons, open a pop-up window.
bool has_mostly_popup_links(const rule_view& s);

// How many short anchor targets hold the first of them.
i64 count_repeated_short_targets(const rule_view& s);

// The first three anchors that lead to a PHP script follow one another.
bool has_three_php_anchors_in_a_row(const rule_view& s);

// ---- Headings and texts

// One of the first h2 headings, or the title, names the service that a login page is for.
bool names_service_in_heading(const rule_view& s);

// A paragraph among the first names mail providers.
bool has_provider_paragraph(const rule_view& s);

// An h3 heading that opens with a sign-in link, and a later one that speaks of email.
bool has_email_heading_after_sign_in(const rule_view& s);

// ---- Scripts, metas and parameters

// A script tag loads a ".js" file by a short name.
bool loads_short_script_name(const rule_view& s);

// A script block of this length, within 10 bytes, begins with eval.
bool has_eval_script_of_length(const rule_view& s, position length);

// What a long meta content holds after its '=' fills much of the scan text before `end`.
bool repeats_meta_content(const rule_view& s, position end);

// A parameter tag that fills a tenth of the page has a short link as its value.
bool has_padded_link_parameter(const rule_view& s);

// The longest page in which the next function reads a whole parameter.
inline constexpr i64 MAX_COMMAND_PAGE_LENGTH = 2048;

// A parameter that fills half of the page holds the words of a download command, however they are
// broken up by other bytes.
bool has_download_command_parameter(const rule_view& s);
