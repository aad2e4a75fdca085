// The one form in which texts are parsed and searched: lower case, ASCII only, blanks folded.
//
// Capitals become small letters, CR becomes LF, TAB and every byte from 0x7F up become a blank, and
// the other control bytes vanish. A blank after a blank or a line feed vanishes too, and so does a
// line feed after a line feed. Any byte breaks such a run, even one that vanishes itself.
#pragma once

#include "text/span.h"

// Writes the normalised text and an end byte to `out`, which has room for `text.len + 1` bytes and
// may be the text's own memory.
text_buffer text_normalise(text_span text, char* out);
