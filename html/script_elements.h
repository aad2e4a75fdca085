// Cuts the script elements out of a page without parsing it, for the profiles that build no
// document.
#pragma once

#include "text/span.h"

// Copies each element, tags included, right behind the one before, and then the end byte 0.
// `out.data` must have room for the page and one more byte; `out.len` is set.
void html_copy_script_elements(text_span page, text_buffer& out);
