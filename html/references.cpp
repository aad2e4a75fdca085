/*
 * Turns a reference into at most one byte in the lexer's buffer. parse_reference measures it and
 * finds its code without moving the lexer; html_read_char_reference then copies, drops or decodes
 * it.
 */
#include "html/references.h"

#include <optional>

#include "text/scanners.h"

namespace {

struct entity {
  text_span name;
  u8 code;
};

// A name need only begin with one of these.
constexpr entity ENTITIES[] = {
    {"&quot", '"'}, {"&amp", '&'}, {"&apos", '\''}, {"&lt", '<'}, {"&gt", '>'},
};

constexpr u32 FIRST_VANISHING_CODE = 128;
constexpr u32 LAST_VANISHING_CODE = 159;
constexpr u32 LAST_BYTE_CODE = 255;

struct reference {
  i64 length;  // without a ';'
  std::optional<u32> code;
};

reference parse_reference(text_span text) {
  if (text.starts_with("&#x")) {
    const text_span digits = text_leading_run(text.from(3), CC_HEX);
    return {3 + digits.len, text_parse_number(digits, 16)};
  }
  if (text.starts_with("&#")) {
    const text_span digits = text_leading_run(text.from(2), CC_DIGIT);
    if (digits.empty()) return {2, {}};
    return {2 + digits.len, text_parse_number(digits, 10)};
  }
  // The whole run of name bytes is consumed, not just the part that matched: "&ltabc;" becomes a
  // single '<'.
  const i64 length = 1 + text_leading_run(text.from(1), CC_NAME).len;
  for (const entity& row : ENTITIES) {
    if (text.starts_with(row.name)) return {length, row.code};
  }
  return {length, {}};
}

}  // namespace

html_reference_outcome html_read_char_reference(html_lexer& lexer) {
  const auto [length, code] = parse_reference(lexer.rest());
  const bool closed = lexer.peek(length) == ';';
  // A code above 255 needs its ';', or the reference stays as text.
  if (!code || (*code > LAST_BYTE_CODE && !closed)) {
    lexer.copy(length + closed);
    return HTML_REFERENCE_KEPT;
  }
  lexer.at += length + closed;
  if (between(*code, FIRST_VANISHING_CODE, LAST_VANISHING_CODE)) return HTML_REFERENCE_VANISHED;
  const u8 low_byte = static_cast<u8>(*code);
  // Only the low byte of a large code is kept, and in its own case: "&#321;" gives 'A', while
  // "&#65;" gives 'a'.
  lexer.append(*code > LAST_BYTE_CODE ? low_byte : char_to_lower(low_byte));
  return HTML_REFERENCE_DECODED;
}
