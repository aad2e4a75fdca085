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

bool matches(text_span text, std::string_view pattern, i64 at) {
  for (const char element : pattern) {
    if (element == '_') {
      if (text[at] == ' ') ++at;
    } else if (!fits(text[at++], element)) {
      return false;
    }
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
