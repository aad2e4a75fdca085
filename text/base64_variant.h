// Decodes text in a base64 with a shuffled alphabet, in which "http://" begins "Azm9Cd".
#pragma once

#include <span>

#include "text/span.h"

// Decodes whole groups of four symbols, as much as fits `out`. The output ends at padding or any
// other byte outside the alphabet, and before a second or third byte of a group that is 0 or not
// ASCII.
text_span text_decode_base64_variant(text_span text, std::span<char> out);
