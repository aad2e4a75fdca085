#include "text/patterns.h"

namespace {

bool fits(text_byte byte, char element) {
  switch (element) {
    case 'q': return byte.is_quote();
    case 'd': return byte.is(CC_DIGIT);
    case 'h': return byte.is(CC_HEX);
    case 'n': return byte.is(CC_NAME);
    case '?': return byte.exists();
    default: return byte == element;
  }
}

// A space that the pattern allows matches when the rest does with the space or without it, so
// "=_?" matches "= " at the end of a text. Each '_' nests one call, and patterns are short.
bool matches(text_span text, std::string_view pattern, i64 at) {
  for (; !pattern.empty(); pattern.remove_prefix(1)) {
    const char element = pattern.front();
    if (element == '_') {
      pattern.remove_prefix(1);
      return (text[at] == ' ' && matches(text, pattern, at + 1)) || matches(text, pattern, at);
    }
    if (!fits(text[at++], element)) return false;
  }
  return true;
}

}  // namespace

bool text_has_pattern_at(text_span text, std::string_view pattern, position at) {
  return at && matches(text, pattern, *at);
}

position text_find_pattern(text_span text, std::string_view pattern, position first,
                           position last) {
  for (const u8& byte : text.slice(first, last + 1)) {
    const i64 at = &byte - text.begin();
    if (matches(text, pattern, at)) return at;
  }
  return NOT_FOUND;
}

i64 text_count_pattern(text_span text, std::string_view pattern, position first, position last) {
  const text_span starts = text.slice(first, last + 1);
  i64 count = 0;
  for (const u8& byte : starts) count += matches(text, pattern, &byte - text.begin());
  return count;
}
