// Guesses the language of a normalised text: from its first bytes when they are telling, else from
// where the keywords of the classifier's channel lie in it. It errs on the side of "script", since
// a wrong guess of that kind costs only a scan.
#pragma once

#include "keywords/index.h"
#include "text/span.h"

// `type` becomes CT_HTML, CT_JAVASCRIPT, CT_VBSCRIPT, CT_ENCODED_SCRIPT, CT_TYPE7_SCRIPT,
// CT_NOT_SCRIPT, or CT_NONE for no opinion. KWCHAN_CLASSIFY is rebuilt over the text unless the
// text is tiny or its first bytes decide. `holds_encoded_block` tells whether a well-formed encoded
// block begins in the bytes that the text was normalised from; a marker that begins none is text
// like any other.
[[nodiscard]] status classify_sniff_language(u32& type, text_span text, keyword_index& index,
                                             bool holds_encoded_block);
