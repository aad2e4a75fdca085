// Reads the attributes of a start tag. Names and values go into the text buffer with nothing
// between them; in a value, references and percent escapes are decoded and blanks folded.
#pragma once

#include <optional>

#include "html/tokenizer.h"

struct html_attribute_token {
  html_attribute_id id = ATTR_UNKNOWN;
  bool is_server_block = false;  // "<% %>" or "<? ?>" in the place of a name
  html_span value{};
  i32 decode_count = 0;
};

// The next attribute, or none at the end of the tag. A "/>" makes the tag an empty one.
std::optional<html_attribute_token> html_read_attribute(html_lexer& lexer, html_token& tag);

// Reads an attribute that belongs to no tag. False when there was no name.
bool html_skip_attribute(html_lexer& lexer);
