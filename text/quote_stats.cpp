#include "text/quote_stats.h"

#include <algorithm>

// Every pattern is counted at one of its signs or digits, so letters and spaces are passed over.

namespace {

constexpr std::array<bool, 256> IS_ANCHOR = [] {
  std::array<bool, 256> table{};
  for (const u8 byte : std::string_view("0123456789'\"+-*/%=&|^~<>()[],:;\\")) table[byte] = true;
  return table;
}();

// The patterns reach this far from their anchor: back over "new ", ahead over "function".
constexpr i64 REACH_BACK = 4;
constexpr i64 REACH_AHEAD = 8;
constexpr i64 CHUNK_SIZE = 1024;

constexpr bool is_digit(u8 byte) { return char_is(byte, CC_DIGIT); }

constexpr bool is_operator(u8 byte) {
  return byte == '%' || byte == '*' || byte == '+' || byte == '-' || byte == '/';
}

// A place in a copy of the text, with the whole reach around it readable. Beyond the ends of the
// text lie zeros, which are part of no pattern.
struct anchor {
  const u8* at;
  bool is_first;  // of the text
  bool is_last;

  u8 operator[](i64 offset) const { return at[offset]; }
  // The offset itself, or the next one when a space is there.
  i64 past_space(i64 offset) const { return offset + (at[offset] == ' '); }
  bool has(i64 offset, text_span word) const {
    return std::equal(word.begin(), word.end(), at + offset);
  }
};

void count_at(anchor here, std::array<u32, QUOTE_COUNTER_COUNT>& counts) {
  const u8 byte = here[0];
  const u8 next = here[1];
  const u8 spaced = here[here.past_space(1)];
  const auto is_single_bit_operator = [&] {
    return !here.is_first && !here.is_last && here[-1] != byte && next != byte;
  };

  switch (byte) {
    case '\'':
    case '"':
      counts[QS_QUOTE_QUOTE] += char_is_quote(next);
      counts[QS_QUOTE_DOT] += next == '.';
      counts[QS_QUOTE_DIGIT] += is_digit(next);
      counts[QS_QUOTE_COMMA] += spaced == ',';
      counts[QS_QUOTE_AMPERSAND] += spaced == '&';
      counts[QS_QUOTE_COLON] += spaced == ':';
      counts[QS_QUOTE_PLUS] += spaced == '+';
      break;
    case '(':
      counts[QS_EMPTY_PARENS] += next == ')';
      counts[QS_LPAREN_QUOTE] += char_is_quote(next);
      counts[QS_LPAREN_FUNCTION] += here.has(1, "function");
      counts[QS_LPAREN_NEW] += here.has(1, "new ");
      break;
    case ')':
      counts[QS_RPAREN_QUOTE] += char_is_quote(next);
      counts[QS_RPAREN_RBRACKET] += next == ']';
      counts[QS_RPAREN_RPAREN] += next == ')';
      counts[QS_RPAREN_DOT] += next == '.';
      counts[QS_RPAREN_LPAREN] += next == '(';
      counts[QS_RPAREN_LBRACKET] += next == '[';
      counts[QS_RPAREN_PLUS] += spaced == '+';
      counts[QS_RPAREN_COMMA] += spaced == ',';
      counts[QS_RPAREN_AMPERSAND] += spaced == '&';
      counts[QS_RPAREN_ASSIGN] += spaced == '=';
      counts[QS_RPAREN_LBRACE] += spaced == '{';
      counts[QS_RPAREN_EQUALS] += here.has(here.past_space(1), "==");
      break;
    case '[':
      counts[QS_LBRACKET_QUOTE] += char_is_quote(next);
      counts[QS_NEW_LBRACKET] += here.has(-3, "new") || here.has(-4, "new ");
      break;
    case ']':
      counts[QS_RBRACKET_LPAREN] += next == '(';
      counts[QS_RBRACKET_LBRACKET] += next == '[';
      counts[QS_RBRACKET_SEMICOLON] += next == ';';
      counts[QS_RBRACKET_PLUS] += spaced == '+';
      counts[QS_RBRACKET_COMMA] += spaced == ',';
      break;
    case '=':
      counts[QS_ASSIGN_LBRACKET] += spaced == '[';
      counts[QS_ASSIGN_QUOTE] += char_is_quote(spaced);
      if (here[-1] == '=') {
        counts[QS_EQUALS_QUOTE] += char_is_quote(spaced);
        counts[QS_EQUALS_DIGIT] += is_digit(spaced);
        counts[QS_STRICT_EQUALS] += next == '=';
      } else {
        counts[QS_ASSIGN_DIGIT] += is_digit(spaced) && !here.is_first;
        counts[QS_APPEND_QUOTE] += char_is_quote(spaced) && here[-1] == '+';
      }
      break;
    case '+':
      counts[QS_PLUS_QUOTE] += char_is_quote(spaced);
      counts[QS_PLUS_LBRACKET] += spaced == '[';
      counts[QS_PLUS_LPAREN] += spaced == '(';
      [[fallthrough]];
    case '-':
    case '*':
    case '/':
    case '%': counts[QS_OPERATOR_DIGIT] += is_digit(spaced); break;
    case '&': counts[QS_AMPERSAND_QUOTE] += char_is_quote(spaced); [[fallthrough]];
    case '|': counts[QS_BIT_OPERATOR] += is_single_bit_operator(); break;
    case '<':
    case '>': counts[QS_BIT_OPERATOR] += next == byte; break;
    case '^':
    case '~': ++counts[QS_BIT_OPERATOR]; break;
    case ',': counts[QS_COMMA_QUOTE] += char_is_quote(spaced); break;
    case ':': counts[QS_COLON_QUOTE] += char_is_quote(spaced); break;
    case ';': counts[QS_SEMICOLON_QUOTE] += char_is_quote(next); break;
    case '\\':
      counts[QS_BACKSLASH_QUOTE] += char_is_quote(next);
      counts[QS_BACKSLASH_BACKSLASH] += next == '\\';
      break;
    default:  // a digit
      counts[QS_DIGIT_DOT] += next == '.';
      counts[QS_DIGIT_COMMA] += next == ',';
      counts[QS_DECIMAL_POINT] += next == '.' && is_digit(here[2]);
      counts[QS_DIGIT_OPERATOR] += is_operator(spaced);
      counts[QS_LONG_NUMBER] +=
          !here.is_first && !is_digit(here[-1]) && std::all_of(here.at + 1, here.at + 5, is_digit);
      break;
  }
}

// Works on a copy with margins, which spares the patterns every test for the ends of the text.
void count_chunk(text_span text, i64 start, quote_stats& stats) {
  const i64 length = text.sub(start, CHUNK_SIZE).len;
  const text_span reach = text.slice(start - REACH_BACK, start + length + REACH_AHEAD);
  u8 copy[REACH_BACK + CHUNK_SIZE + REACH_AHEAD] = {};
  u8* const chunk = copy + REACH_BACK;
  std::copy(reach.begin(), reach.end(), chunk + (text.offset_of(reach) - start));

  // Listing the anchors first takes no branch, where testing each byte would often mispredict.
  u16 anchors[CHUNK_SIZE];
  i64 count = 0;
  for (i64 at = 0; at < length; ++at) {
    anchors[count] = at;
    count += IS_ANCHOR[chunk[at]];
  }
  for (i64 index = 0; index < count; ++index) {
    const i64 at = anchors[index];
    count_at({chunk + at, start + at == 0, start + at == text.len - 1}, stats.counts);
  }
}

}  // namespace

quote_stats stats_compute_quote_stats(text_span text) {
  quote_stats stats;
  for (i64 start = 0; start < text.len; start += CHUNK_SIZE) count_chunk(text, start, stats);
  return stats;
}
