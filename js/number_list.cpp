#include "js/number_list.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

constexpr u32 MAX_RADIX = 36;
constexpr i64 MIN_LIST_LENGTH = 32;
constexpr i64 MAX_TOKEN_LENGTH = 255;
// Of the tokens that spell an address.
constexpr i64 MAX_CODE_LENGTH = 10;

constexpr bool is_token_byte(u8 byte) { return char_is(byte, CC_DIGIT | CC_LOWER); }

// ---- Splitting

u32 js_rules_radix_from_digits(text_span digits) {
  std::array<bool, MAX_RADIX> present{};
  for (const u8 digit : digits) present[char_digit_value(digit)] = true;

  u32 radix = 0;
  for (u32 digit = 1; digit <= 9; ++digit) {
    if (present[digit]) radix = digit + 1;
  }
  const auto letter_a = present.begin() + 10;
  const auto letters = static_cast<u32>(std::find(letter_a, present.end(), false) - letter_a);
  return letters >= 2 ? radix + letters : radix;
}

// The byte at that offset, or the digit that it is a disguise for.
u8 undisguised(text_span source, i64 at, text_byte separator) {
  if (source[at] == '(' && separator.exists() && separator != '(') return '8';
  if (source[at] == '#' && source[at + 1] == (separator.exists() ? separator : '\0')) return '9';
  return source[at].value();
}

// ---- Finding the address

// How the codes were shifted, and the token that then decodes to the "h" of the address.
struct address_shift {
  i64 start = 0;
  i32 constant = 0;
  i32 rotation = 0;  // 1 adds 0, 1, 2, 0... to the tokens, and -1 subtracts that

  i32 at(i64 index) const { return constant + rotation * static_cast<i32>(index % 3); }
};

u8 decode(const js_number_list& list, i64 index, address_shift shift) {
  return static_cast<u8>(list.value(index) + static_cast<u32>(shift.at(index)));
}

// Decodes from the "h" on, as much as fits `out`, up to a byte 0 or the end of the list.
text_span decode_address(const js_number_list& list, address_shift shift, std::span<char> out) {
  i64 length = 0;
  for (i64 index = shift.start; index < list.tokens.size() && length < std::ssize(out); ++index) {
    const u8 byte = decode(list, index, shift);
    if (byte == 0) break;
    out[length++] = static_cast<char>(byte);
  }
  return {out.data(), length};
}

// Whether a token and the next one stand for the same byte, judged by their last digits alone.
bool js_rules_tokens_step_match(const js_number_list& list, i64 index, address_shift shift) {
  const text_span a = list.token(index);
  const text_span b = list.token(index + 1);
  return a.len == b.len && a.first(a.len - 1) == b.first(b.len - 1) &&
         a.back().value() + shift.at(index) == b.back().value() + shift.at(index + 1);
}

bool js_rules_decodes_to_http(const js_number_list& list, address_shift shift) {
  char buffer[8];
  for (i64 index = shift.start; index < shift.start + std::ssize(buffer); ++index) {
    if (!between(list.token(index).len, 1, MAX_CODE_LENGTH)) return false;
  }
  const text_span address = decode_address(list, shift, buffer);
  return address.starts_with("http://") || address.starts_with("https://");
}

std::optional<address_shift> js_rules_find_rotating_offset(const js_number_list& list) {
  for (i64 h = 0; h + 1 < list.tokens.size(); ++h) {
    if (list.token(h).len < 2 || list.token(h + 1).len < 2) continue;
    for (const i32 rotation : {1, -1}) {
      const address_shift shift{.start = h, .rotation = rotation};
      if (js_rules_tokens_step_match(list, h + 1, shift) && js_rules_decodes_to_http(list, shift)) {
        return shift;
      }
    }
  }
  return std::nullopt;
}

// Whether the tokens from `h` on repeat as the letters and the slashes of an address do.
bool has_shape_of_address(const js_number_list& list, i64 h) {
  const text_span t = list.token(h + 1);
  if (list.token(h).len != t.len || list.token(h) == t || list.token(h + 2) != t) return false;
  for (i64 slash = h + 4; slash <= h + 7; ++slash) {
    if (!list.token(slash).empty() && list.token(slash) == list.token(slash + 1)) return true;
  }
  return false;
}

std::optional<address_shift> js_rules_find_http_by_offset(const js_number_list& list) {
  const auto code = [&list](i64 index) -> i32 { return static_cast<u16>(list.value(index)); };
  for (i64 t = 0; t < list.tokens.size() && list.token(t + 1).len <= MAX_CODE_LENGTH; ++t) {
    const i64 h = t - 1;
    if (h < 1 || !has_shape_of_address(list, h)) continue;
    if (code(t) - code(h) == 't' - 'h' && code(t) - code(t + 2) == 't' - 'p') {
      return address_shift{.start = h, .constant = 'h' - code(h)};
    }
  }
  return std::nullopt;
}

std::optional<address_shift> find_shift(const js_number_list& list) {
  const std::optional<address_shift> rotating = js_rules_find_rotating_offset(list);
  if (rotating && rotating->start > 0) return rotating;
  const std::optional<address_shift> constant = js_rules_find_http_by_offset(list);
  return constant && constant->constant != 0 ? constant : std::nullopt;
}

// What follows the "http": the colon may be escaped, or missing.
bool goes_on_as_url(text_span rest) {
  if (rest[0] == 's') rest = rest.from(1);
  if (rest[0] == ':') {
    rest = rest.from(1);
  } else if (rest.starts_with("%3")) {
    rest = rest.from(3);
  }
  return rest.starts_with("//");
}

}  // namespace

status js_rules_split_number_list(js_number_list& list, text_span source, i64 length) {
  if (length < MIN_LIST_LENGTH) return STATUS_OK;
  list.digits = host_array<char>(list.host, length);
  if (!list.digits) return STATUS_NO_MEMORY;

  text_byte separator;
  i64 token_start = 0;
  i64 written = 0;
  for (i64 at = 0; at < std::min(length, source.len) && source[at] != ']'; ++at) {
    if (source[at].is_any_of(" -\"'")) continue;
    const u8 byte = undisguised(source, at, separator);
    if (is_token_byte(byte)) {
      list.digits[written++] = static_cast<char>(byte);
      continue;
    }
    const text_span token(list.digits.data() + token_start, written - token_start);
    if ((separator.exists() && separator != byte) || token.len > MAX_TOKEN_LENGTH) break;
    if (!token.empty() && !list.tokens.push_back(token)) return STATUS_NO_MEMORY;
    // A byte 0 ends a token, but it stands for "no separator yet".
    if (byte != 0) separator = byte;
    token_start = written;
  }
  list.radix = js_rules_radix_from_digits({list.digits.data(), written});
  return STATUS_OK;
}

bool js_rules_list_hides_url(const js_number_list& list) {
  if (list.radix == 0) return false;
  const std::optional<address_shift> shift = find_shift(list);
  if (!shift || decode(list, 0, *shift) == '<') return false;
  // A byte 0 ends the decoded text.
  for (i64 index = 0; index < shift->start; ++index) {
    if (decode(list, index, *shift) == 0) return false;
  }

  char buffer[sizeof "https%3a//"];
  const text_span address = decode_address(list, *shift, buffer);
  return goes_on_as_url(address.from(text_span("http").len));
}
