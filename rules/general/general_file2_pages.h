// The shapes of a page that the blocks of general_file2.cpp look for. A scan without a parsed
// document has none of them.
#pragma once

#include "rules/runner.h"

// A page of a certain size whose first object downloads a certain control.
bool fetches_control(const rule_view& s);

// Whether one of the first `limit` span nodes is a start tag with an id and above that length.
bool has_long_span_tag(const rule_view& s, i64 limit, i64 length);

// Reports once if a suspect VBScript block names the id of an object of a certain class.
void report_object_used_by_vbscript(const rule_view& s, verdict found, rule_reporter& reporter);

bool body_handles_load_and_select(const rule_view& s);

// In a page of few nodes: the end tag of a div that opens the body and holds no tag.
page_node end_of_opening_div(const rule_view& s);

// A page that declares VML and has two bodies, a shape in the first, and a local Flash file.
bool has_vml_shape_and_flash(const rule_view& s);

// Markup and script that are kept as the text of the first code element, or of an open textarea.
bool has_script_in_code(const rule_view& s);
bool has_script_in_textarea(const rule_view& s);

// A long text of hexadecimal numbers, in a hidden div or in one that follows it.
bool hides_hex_in_div(const rule_view& s);

// Reports each transparent, freely placed container that stands just before an iframe.
void report_transparent_iframe_containers(const rule_view& s, verdict found,
                                          rule_reporter& reporter);

// The first object has the id "x", measures one pixel and holds just two parameters that are 1.
bool has_tiny_object_with_two_params(const rule_view& s);

// Near the end of the page, a short inline script directly before one that loads a .js file.
bool has_settings_before_external_script(const rule_view& s);

// An inline script that ends by decrypting and writing, directly after one with a short source.
bool has_decryption_after_external_script(const rule_view& s);
