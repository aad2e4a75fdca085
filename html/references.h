// Character references, such as "&amp;", "&#65;" and "&#x41;".
#pragma once

#include "html/lexer.h"

enum html_reference_outcome {
  HTML_REFERENCE_KEPT,      // it is none, and was appended as it stands
  HTML_REFERENCE_DECODED,   // one byte was appended
  HTML_REFERENCE_VANISHED,  // nothing was appended
};

// Reads from the '&' at which the lexer stands.
html_reference_outcome html_read_char_reference(html_lexer& lexer);
