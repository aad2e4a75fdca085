/*
 * Reads small pieces of script text in separate calls that share no state. The simple readers
 * measure a run of accepted bytes at the front and cut out or parse that run, while the class
 * skippers answer the offset of the nearest byte outside a run, forwards or backwards. Operator
 * counting and the two assignment readers chain these skippers and index the text with the results
 * directly, so they rely on an absent or outside offset reading as a byte that passes none of
 * their tests.
 */
#include "text/scanners.h"

#include <algorithm>
#include <limits>

#include "text/search.h"

namespace {

constexpr bool is_cr_or_lf(u8 byte) { return byte == '\r' || byte == '\n'; }

// The number of bytes at the start of the text for which `accept(u8)` holds.
template <class Predicate>
i64 count_leading(text_span text, Predicate accept) {
  return std::find_if_not(text.begin(), text.end(), accept) - text.begin();
}

text_span without_leading_spaces(text_span text) {
  return text.from(count_leading(text, [](u8 byte) { return byte == ' '; }));
}

// Whether the text ends in an odd number of backslashes.
bool ends_in_escape(text_span text) {
  // With nothing but backslashes, or no bytes at all, the loop ends by reading offset -1, which
  // must not compare equal to a backslash. Two at the end escape each other and give false; three
  // give true.
  i64 start = text.len;
  while (text[start - 1] == '\\') --start;
  return (text.len - start) % 2 != 0;
}

bool is_between_numbers(text_span text, i64 sign) {
  if (!text[text_skip_class(text, CC_BLANK, sign + 1)].is(CC_DIGIT)) return false;
  const position last_digit = text_skip_class_back(text, CC_BLANK, sign);
  if (!text[last_digit].is(CC_DIGIT)) return false;
  // In "x=12*3" the sign is at 4, the last digit before it at 3 and the byte before that number at
  // 1, a '=', so the sign counts.
  const position before = text_skip_class_back(text, CC_DIGIT, last_digit);
  return before >= 1 && !text[before].is(CC_NAME);
}

}  // namespace

u32 text_parse_number(text_span text, int base) {
  if (base != 10 && base != 16) return 0;
  u32 value = 0;
  for (const u8 digit : text_leading_run(text, base == 16 ? CC_HEX : CC_DIGIT)) {
    value = value * base + char_digit_value(digit);
  }
  return value;
}

i32 text_parse_saturating(text_span text, u32 radix) {
  if (radix == 16 && text.starts_with("0x")) text = text.from(2);
  i64 value = 0;
  for (const u8 digit : text) {
    if (!char_is(digit, CC_DIGIT | CC_LOWER) || char_digit_value(digit) >= radix) break;
    // Clamping in 64 bits after each digit keeps the next product from overflowing, and a value at
    // the limit stays there however many digits follow.
    value = std::min<i64>(value * radix + char_digit_value(digit), std::numeric_limits<i32>::max());
  }
  return static_cast<i32>(value);
}

bool text_all_digits(text_span text) { return !text_skip_class(text, CC_DIGIT); }

i64 text_index_of_byte(text_span text, u8 byte) {
  return text_find_byte(text, byte).value_or(text.len);
}

i64 text_count_leading_blanks(text_span text) {
  return count_leading(text, [](u8 byte) { return byte <= ' '; });
}

i64 text_skip_line_break(text_span text) {
  const i64 line = count_leading(text, [](u8 byte) { return !is_cr_or_lf(byte); });
  // The whole run is skipped, so empty lines go with it: "a\r\n\nb" gives 1 + 3 = 4.
  return line + count_leading(text.from(line), is_cr_or_lf);
}

position text_skip_class(text_span text, u8 classes, position from) {
  const auto is_outside = [classes](u8 byte) { return !char_is(byte, classes); };
  return text_find_if(text, is_outside, from);
}

position text_skip_spaces(text_span text, position from) {
  const auto is_no_space = [](u8 byte) { return byte != ' '; };
  return text_find_if(text, is_no_space, from);
}

position text_skip_class_back(text_span text, u8 classes, position stop) {
  const text_span before = text.first(stop);
  // For "ab" and two blanks with `stop` 4 this is 4 - 2 - 1 = 1, the 'b'. It is -1 when every byte
  // before `stop` is in the classes.
  const i64 last = before.len - text_trailing_run(before, classes).len - 1;
  return last >= 0 ? last : NOT_FOUND;
}

text_span text_read_name(text_span text) {
  return text_leading_run(without_leading_spaces(text), CC_NAME);
}

text_span text_read_identifier(text_span text) {
  const text_span rest = without_leading_spaces(text);
  return rest.first(count_leading(
      rest, [](u8 byte) { return char_is(byte, CC_LETTER | CC_DIGIT) || byte == '_'; }));
}

text_span text_reverse_copy(text_span text, std::span<char> out) {
  // Keeps the end of a longer text: "abcd" with room for three gives "dcb". The answer points into
  // `out`, which must not overlap the text, and no end byte is written.
  const text_span tail = text.last(out.size());
  if (tail.empty()) return {};
  std::reverse_copy(tail.data, tail.data + tail.len, out.data());
  return {out.data(), tail.len};
}

i64 text_count_numeric_ops(text_span text) {
  i64 count = 0;
  for (i64 at = 0; at < text.len; ++at) {
    count += text[at].is_any_of("*+-/") && is_between_numbers(text, at);
  }
  return count;
}

std::optional<text_span> text_find_quoted(text_span text) {
  const position opening = text_find_if(text, char_is_quote);
  if (!opening) return std::nullopt;
  const u8 quote = text[opening].value();
  for (position closing = text_find_byte(text, quote, opening + 1); closing;
       closing = text_find_byte(text, quote, closing + 1)) {
    const text_span content = text.slice(opening + 1, closing);
    // Only the content is tested, so a backslash before the opening quote has no say. An empty
    // string answers an empty span, not nullopt.
    if (!ends_in_escape(content)) return content;
  }
  return std::nullopt;
}

bool text_is_assigned_string(text_span text, position content, position begin) {
  if (!text[content - 1].is_quote()) return false;
  // Leaves out the byte at `begin` itself, so a '=' there does not count.
  const text_span before = text.slice(begin + 1, content - 1);
  return before[text_skip_class_back(before, CC_BLANK, before.len)] == '=';
}

std::optional<string_assignment> text_parse_assignment(text_span text) {
  if (!text[0].is(CC_LETTER) && text[0] != '_') return std::nullopt;
  const text_span name = text_leading_run(text, CC_NAME);
  const position sign = text_skip_class(text, CC_BLANK, name.len);
  if (text[sign] != '=') return std::nullopt;
  const position opening = text_skip_class(text, CC_BLANK, sign + 1);
  if (!text[opening].is_quote()) return std::nullopt;

  // Unlike text_find_quoted, this does not count backslashes: a quote after two of them is passed
  // over as well.
  position closing = opening;
  do {
    closing = text_find_byte(text, text[opening].value(), closing + 1);
  } while (text[closing - 1] == '\\');
  const text_span value = text.slice(opening + 1, closing);
  if (value.empty()) return std::nullopt;
  return string_assignment{name, value};
}
