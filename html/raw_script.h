// Reads the content of a script element as JavaScript, whatever its language: comments are removed,
// references are decoded outside literals, and an end tag counts only outside both. A "/*@" comment
// is conditional compilation, kept as code up to its first "*/", and a comment that begins inside
// it ends there too.
#pragma once

#include "html/lexer.h"

// Call it right after the start tag, with that tag's name. The tag that ends the content is left
// unread. The answer is empty when there is nothing but blanks, or markup in the place of script.
html_span html_read_raw_script(html_lexer& lexer, html_tag_id tag, text_span name);
