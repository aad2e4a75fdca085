// The walks over a document that the blocks of page_document.cpp call, once their cheap tests on
// sizes and counts have passed.
#pragma once

#include "rules/runner.h"

// ---- Scripts; the functions with a reporter report once for each script that passes

void page_report_untyped_scripts(const rule_view& s, rule_reporter& reporter);
void page_report_short_script_links(const rule_view& s, rule_reporter& reporter);
void page_report_php_scripts_with_id(const rule_view& s, rule_reporter& reporter);
void page_report_miner_at_end(const rule_view& s, rule_reporter& reporter);
verdict page_judge_script_between_hex_marks(const rule_view& s);
bool page_has_script_with_tiny_name(const rule_view& s);
bool page_has_script_after_title(const rule_view& s);
bool page_has_early_script_from(const rule_view& s, keyword mark);

// ---- Frames

void page_report_frames_in_positioned_divs(const rule_view& s, rule_reporter& reporter);
bool page_has_five_videos_and_a_lookalike(const rule_view& s);
bool page_ends_in_hidden_php_frame(const rule_view& s);
// Stores the parts of the link of the first frame element whose host is longer than 8 bytes.
void page_store_frame_features(const rule_view& s);

// ---- Data in bulk

bool page_is_mostly_encoded_texts(const rule_view& s);
bool page_is_mostly_long_spans(const rule_view& s);
bool page_has_program_between_tags(const rule_view& s);
bool page_opens_with_program_dropper(const rule_view& s);
bool page_has_shell_command_in_param(const rule_view& s);

// ---- Forms

bool page_has_hidden_frame_before_mail_form(const rule_view& s);
bool page_has_copied_login_form(const rule_view& s);
bool page_has_form_on_styled_body(const rule_view& s);
bool page_has_form_per_provider(const rule_view& s);
bool page_has_form_named_after_title(const rule_view& s);
bool page_has_lure_on_submit(const rule_view& s);
verdict page_judge_provider_menu(const rule_view& s);
bool page_has_form_with_menu_plugin(const rule_view& s);
bool page_has_form_opening_with_providers(const rule_view& s);
bool page_has_table_of_provider_images(const rule_view& s);
bool page_has_three_linked_provider_images(const rule_view& s);

// ---- Links and refreshes

bool page_opens_with_help_centre_link(const rule_view& s);
bool page_has_long_download_link(const rule_view& s);
bool page_links_lead_nowhere(const rule_view& s);
bool page_has_link_with_long_file_name(const rule_view& s);
bool page_has_early_long_link_to(const rule_view& s, keyword host_mark);
bool page_has_early_named_link_to(const rule_view& s, keyword host_mark);
bool page_has_two_php_choices(const rule_view& s);
// Whether the host of the node's href begins with this label, and is more than twice as long.
bool page_links_to_subdomain(const rule_view& s, page_node node, keyword label);
bool page_refreshes_with_mail_address(const rule_view& s);
bool page_refreshes_to_subdomain(const rule_view& s);
