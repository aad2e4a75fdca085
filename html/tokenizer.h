// Cuts a page into tokens, and copies what it keeps of them into the text buffer: references are
// decoded and blanks folded on the way. Bad markup is never an error.
//
// A start tag comes in three steps, so that its attributes need no storage here:
//
//   html_token tag = html_next_token(lexer, mode, pending_name);
//   while (const auto attribute = html_read_attribute(lexer, tag)) ...
//   html_finish_start_tag(lexer, tag);
#pragma once

#include "html/lexer.h"

enum html_text_mode {
  HTML_MODE_NORMAL,
  HTML_MODE_RAW,  // for a style sheet: bytes stay as written, and only an end tag is markup
};

struct html_token {
  html_node_kind type = HTML_NODE_NONE;  // none at the end of the input
  html_tag_id tag = TAG_UNKNOWN;
  html_span span{};  // of a text, or the name of a tag
};

// `pending_name` is that of the start tag whose content is being read, if there is one. A tag of
// that name ends a comment.
html_token html_next_token(html_lexer& lexer, html_text_mode mode, text_span pending_name);

// Widens the span of the tag over its attributes.
void html_finish_start_tag(html_lexer& lexer, html_token& tag);
