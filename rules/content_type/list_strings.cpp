#include "rules/content_type/list_strings.h"

#include <algorithm>

#include "text/scanners.h"

namespace {

constexpr i64 MIN_TEXT_LENGTH = 11;
constexpr i64 MAX_PIECE_LENGTH = 12;

void append(list_strings& strings, text_span piece) {
  if (strings.len + piece.len >= list_strings::CAPACITY) return;
  std::copy_n(piece.data, piece.len, strings.bytes + strings.len);
  strings.len += piece.len;
}

// What stands between the quote and the next equal one, or the end of the text.
text_span string_opened_at(text_span text, i64 quote) {
  const text_span rest = text.from(quote + 1);
  return rest.first(text_index_of_byte(rest, text[quote].value()));
}

// Answers where the list goes on: after the call if all its arguments are strings, else after '('.
i64 collect_last_argument(text_span text, i64 parenthesis, list_strings& strings) {
  text_span last;
  for (i64 at = parenthesis + 1; at < text.len; ++at) {
    const text_byte byte = text[at];
    if (byte == ')') {
      append(strings, last);
      return at + 1;
    }
    if (byte.is_quote()) {
      last = string_opened_at(text, at);
      at += last.len + 1;
    } else if (byte != ',' && byte.value() > ' ') {
      break;
    }
  }
  return parenthesis + 1;
}

// Answers where the next ']' stands, not counting those in the strings of a list.
position collect_list(text_span text, i64 at, list_strings& strings) {
  while (at < text.len && !text[at].is_any_of("[]")) ++at;
  while (at < text.len && text[at] != ']') {
    if (text[at].is_quote()) {
      const text_span piece = string_opened_at(text, at);
      if (piece.len <= MAX_PIECE_LENGTH) append(strings, piece);
      at += piece.len + 2;
      // The byte after a string can close the list, but opens nothing.
      if (text[at] != ']') ++at;
    } else if (text[at] == '(') {
      at = collect_last_argument(text, at, strings);
    } else {
      ++at;
    }
  }
  return at < text.len ? position(at) : NOT_FOUND;
}

}  // namespace

bool ruleset_js_collect_list_strings(text_span text, list_strings& strings) {
  if (text.len < MIN_TEXT_LENGTH) return false;
  bool closed_any = false;
  for (i64 at = 0; at < text.len; ++at) {
    at += text_skip_line_break(text.from(at));
    at += text_count_leading_blanks(text.from(at));
    if (!text[at].is(CC_LETTER)) continue;
    const position closing = collect_list(text, at, strings);
    if (!closing) break;
    append(strings, " ");
    closed_any = true;
    at = *closing;
  }
  return closed_any;
}
