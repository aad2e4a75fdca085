// A command shell ignores '^', so commands are hidden by spelling them c^m^d.
#pragma once

#include <span>

#include "text/span.h"

// The text without its carets, as much as fits `out`.
text_span text_copy_without_carets(text_span text, std::span<char> out);
