// The features of a parsed page: its element counts and the marks of a faked login page (title,
// form, password input, lures on buttons). The rules that look for such pages share the tests.
#pragma once

#include "html/page_view.h"
#include "scan/features.h"

// Whether objects of this content type never have a document.
constexpr bool pagefeat_type_has_no_page(u32 content_type) {
  return content_type == CT_JAVASCRIPT || content_type == CT_PDF_SCRIPT ||
         content_type == CT_TYPE7_SCRIPT || content_type == CT_ZIP_XML ||
         content_type == CT_PDF_URI;
}

void pagefeat_document_features(feature_store& store, const page_view& page);

// Whether the title begins with the name of a service whose login page is often faked.
bool pagefeat_title_starts_with_keyword(text_span title);
// Whether it is the title of such a login page.
bool pagefeat_title_combo_test(text_span title);
// Whether a button's text lures to sign in or to view a file.
bool pagefeat_button_text_test(text_span text);
// Whether a text of 3 to 8 bytes names a mail provider.
bool pagefeat_short_text_has_keyword(text_span text);

// The first of the ten form nodes from `form` on that posts to a PHP script or to "#".
page_node pagefeat_find_special_form(page_node form);

// A `limit` that is found is the last offset at which the next two still look at a node.

// The first password input, when one of the ten nodes from `start` on is an input.
page_node pagefeat_find_marked_input(page_node start, position limit);
// Whether one of the ten inputs from `input` on is a submit button with a lure on it.
bool pagefeat_input_value_test(page_node input, position limit);
