#include "html/attributes.h"

#include "html/references.h"

namespace {

constexpr html_byte_set BEFORE_NAME = html_bytes("=\"'", CC_BLANK);
constexpr html_byte_set NAME_STOPS = html_bytes("<=>\"'", CC_BLANK);
constexpr html_byte_set QUOTED_STOPS = html_bytes("\"'<&%\\", CC_BLANK);
constexpr html_byte_set UNQUOTED_STOPS = html_bytes("<>/&%\\", CC_BLANK);

// ---- Names

// Reads from "<%" or "<?", and answers whether the block holds anything.
bool read_server_block(html_lexer& lexer) {
  ++lexer.at;
  const u8 sign = lexer.read();
  const i64 start = lexer.length;
  while (!lexer.at_end()) {
    const u8 byte = lexer.read();
    if (byte == sign && lexer.accept('>')) break;
    lexer.append(byte);
    // The byte after a sign cannot begin the closing sequence.
    if (byte == sign && !lexer.at_end()) lexer.copy(1);
  }
  return lexer.length > start;
}

// A quote belongs to the name, unless it follows a '-', which is then taken for a mistyped '='.
text_span read_name(html_lexer& lexer) {
  const i64 start = lexer.length;
  for (lexer.copy_until(NAME_STOPS); lexer.peek().is_quote(); lexer.copy_until(NAME_STOPS)) {
    if (lexer.text_since(start).back() == '-') {
      --lexer.length;
      break;
    }
    lexer.copy(1);
  }
  return lexer.text_since(start);
}

// ---- Values

struct value_reader {
  html_lexer& lexer;
  html_token& tag;
  html_attribute_token& attribute;
  const i64 start;
  const text_byte quote;  // none for an unquoted value
  text_byte previous{};
};

void note_decoded(value_reader& value, i64 buffer_offset) {
  ++value.attribute.decode_count;
  if (!htmlattr_is_url(value.attribute.id)) return;
  if (!value.lexer.decoded.push_back(static_cast<i32>(buffer_offset - value.start))) {
    value.lexer.out_of_memory = true;
  }
}

void take_quoted_blank(value_reader& value, u8 blank) {
  if (blank == '\n' && htmlattr_is_url(value.attribute.id)) {
    value.previous = blank;
    return;
  }
  const bool after_property = value.previous == ':' && value.attribute.id == ATTR_STYLE;
  if (value.previous != ' ' && !after_property) value.lexer.append(' ');
  value.previous = ' ';
}

// Takes a byte that was read or decoded. Like the next functions, it answers whether the value
// goes on.
bool take_byte(value_reader& value, u8 byte) {
  if (byte == '\\' && value.lexer.accept('\n')) byte = '\n';
  if (!char_is(byte, CC_BLANK)) {
    value.lexer.append(byte);
    value.previous = byte;
    return true;
  }
  if (!value.quote.exists()) return false;
  take_quoted_blank(value, byte);
  return true;
}

bool take_reference(value_reader& value) {
  html_lexer& lexer = value.lexer;
  if (html_read_char_reference(lexer) == HTML_REFERENCE_DECODED) {
    note_decoded(value, lexer.length - 1);
    if (lexer.buffer[lexer.length - 1] == '\n') lexer.buffer[lexer.length - 1] = ' ';
  }
  value.previous = '&';
  return true;
}

// Only %10 to %7f are decoded.
bool take_percent(value_reader& value) {
  html_lexer& lexer = value.lexer;
  const text_byte high = lexer.peek(1);
  const text_byte low = lexer.peek(2);
  if (!between(high.value(), '1', '7') || !low.is(CC_HEX)) {
    lexer.copy(1);
    // The next byte then seems to follow itself, so that a space is folded away.
    value.previous = high;
    return true;
  }
  lexer.at += 3;
  note_decoded(value, lexer.length);
  const u8 byte = 16 * char_digit_value(high.value()) + char_digit_value(low.value());
  return take_byte(value, char_to_lower(byte));
}

bool take_next(value_reader& value) {
  if (value.lexer.at_end()) return false;
  if (value.lexer.peek() == '&') return take_reference(value);
  if (value.lexer.peek() == '%') return take_percent(value);
  return take_byte(value, value.lexer.read());
}

// An end tag shows that the closing quote was forgotten. It is dropped, and its '>' ends the tag.
bool accept_end_tag(value_reader& value) {
  html_lexer& lexer = value.lexer;
  if (value.previous != '<' || lexer.peek() != '/' || htmlattr_is_event(value.attribute.id)) {
    return false;
  }
  const i64 length = 1 + text_leading_run(lexer.rest().from(1), CC_NAME).len;
  if (lexer.peek(length) != '>') return false;
  lexer.at += length;
  --lexer.length;
  return true;
}

void read_quoted(value_reader& value) {
  html_lexer& lexer = value.lexer;
  do {
    if (accept_end_tag(value)) return;
    if (lexer.copy_until(QUOTED_STOPS) > 0) value.previous = lexer.buffer[lexer.length - 1];
    if (lexer.peek() == value.quote && value.previous != '\\') {
      ++lexer.at;
      return;
    }
  } while (take_next(value));
}

void read_unquoted(value_reader& value) {
  html_lexer& lexer = value.lexer;
  do {
    lexer.copy_until(UNQUOTED_STOPS);
    if (lexer.peek().is_any_of("<>")) return;
    if (lexer.rest().starts_with("/>") && !htmlattr_is_url(value.attribute.id)) {
      ++lexer.at;
      value.tag.type = HTML_NODE_EMPTY_TAG;
      return;
    }
  } while (take_next(value));
}

// Copies through the closing quote. False when a '>' or the end of the input comes first.
bool copy_server_string(html_lexer& lexer, u8 quote) {
  while (!lexer.at_end() && lexer.peek() != '>') {
    const u8 byte = lexer.read();
    lexer.append(byte);
    if (byte == quote) return true;
  }
  return false;
}

// A value that begins with '<' is copied as written. If it is a server block, it may hold blanks
// and includes its '>'.
html_span read_server_value(html_lexer& lexer) {
  const i64 start = lexer.length;
  const bool is_block = lexer.peek(1).is_any_of("%?@");
  lexer.copy(lexer.rest().first(2).len);
  while (!lexer.at_end() && (is_block || lexer.peek() != '>')) {
    const u8 byte = lexer.read();
    if (!is_block && char_is(byte, CC_BLANK)) break;
    lexer.append(byte);
    if (byte == '>' || (char_is_quote(byte) && !copy_server_string(lexer, byte))) break;
  }
  return lexer.span_since(start);
}

html_span trim_blanks(const html_lexer& lexer, html_span span) {
  while (lexer.text(span).back().is(CC_BLANK)) --span.length;
  while (lexer.text(span)[0].is(CC_BLANK)) span = {span.offset + 1, span.length - 1};
  return span;
}

html_span read_value(html_lexer& lexer, html_token& tag, html_attribute_token& attribute) {
  lexer.skip_blanks();
  // A quote may stand for the '='.
  if (!lexer.peek().is_any_of("=\"'")) return {};
  ++lexer.at;
  lexer.skip_blanks();
  if (lexer.peek() == '<') return read_server_value(lexer);

  const text_byte quote = lexer.peek().is_quote() ? text_byte(lexer.read()) : text_byte();
  value_reader value{lexer, tag, attribute, lexer.length, quote};
  if (quote.exists()) {
    read_quoted(value);
  } else {
    read_unquoted(value);
  }
  return trim_blanks(lexer, lexer.span_since(value.start));
}

}  // namespace

std::optional<html_attribute_token> html_read_attribute(html_lexer& lexer, html_token& tag) {
  while (!lexer.at_end() && BEFORE_NAME[lexer.peek().value()]) ++lexer.at;
  if (lexer.accept('>')) return {};
  if (lexer.rest().starts_with("/>")) {
    lexer.at += 2;
    tag.type = HTML_NODE_EMPTY_TAG;
    return {};
  }
  if (lexer.peek() == '<') {
    // Any other '<' ends the tag and begins the next markup.
    if (!lexer.peek(1).is_any_of("%?") || !read_server_block(lexer)) return {};
    return html_attribute_token{.is_server_block = true};
  }

  const text_span name = read_name(lexer);
  if (name.empty()) return {};
  html_attribute_token attribute{.id = htmlattr_lookup(lexer.tables, name)};
  lexer.decoded.clear();
  attribute.value = read_value(lexer, tag, attribute);
  return attribute;
}

bool html_skip_attribute(html_lexer& lexer) {
  html_token no_tag;
  const std::optional<html_attribute_token> attribute = html_read_attribute(lexer, no_tag);
  return attribute && !attribute->is_server_block;
}
