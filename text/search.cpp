#include "text/search.h"

#include <cstring>

namespace {

position offset_in(text_span text, const void* match) {
  return match ? position(static_cast<const char*>(match) - text.data) : NOT_FOUND;
}

// The first place where the two bytes follow each other. Where the first byte is rare, a search
// for it is much quicker than a general one, and every script is searched for "//" and "*/". Where
// it is common, a call for each find costs more, and the general search takes over.
const char* find_pair(text_span text, text_span pair) {
  constexpr i64 BYTES_PER_FIND = 12;  // that make up for the call
  if (text.len < 2) return nullptr;
  const char* const last = text.data + text.len - 1;  // where no pair begins
  i64 finds = 0;
  for (const char* at = text.data; at < last; ++at) {
    at = static_cast<const char*>(std::memchr(at, pair.data[0], last - at));
    if (!at) return nullptr;
    if (at[1] == pair.data[1]) return at;
    if (++finds * BYTES_PER_FIND > at - text.data + 8 * BYTES_PER_FIND) {
      return static_cast<const char*>(memmem(at + 1, last - at, pair.data, pair.len));
    }
  }
  return nullptr;
}

}  // namespace

position text_find(text_span text, text_span needle, position from) {
  if (needle.empty()) return NOT_FOUND;
  const text_span rest = text.from(from);
  if (needle.len == 2) return offset_in(text, find_pair(rest, needle));
  return offset_in(text, memmem(rest.data, rest.len, needle.data, needle.len));
}

position text_find_byte(text_span text, u8 byte, position from) {
  const text_span rest = text.from(from);
  return offset_in(text, std::memchr(rest.data, byte, rest.len));
}

position text_find_last_byte(text_span text, u8 byte) {
  return offset_in(text, memrchr(text.data, byte, text.len));
}

position text_find_class(text_span text, u8 classes, position from) {
  const auto is_inside = [classes](u8 byte) { return char_is(byte, classes); };
  return text_find_if(text, is_inside, from);
}

text_span text_enclosed(text_span text, u8 opening, u8 closing) {
  const position start = text_find_byte(text, opening) + 1;
  return text.slice(start, text_find_byte(text, closing, start));
}

text_span text_leading_run(text_span text, u8 classes) {
  i64 length = 0;
  while (text[length].is(classes)) ++length;
  return text.first(length);
}

text_span text_trailing_run(text_span text, u8 classes) {
  i64 start = text.len;
  while (text[start - 1].is(classes)) --start;
  return text.from(start);
}

i64 text_count_byte(text_span text, u8 byte) { return std::count(text.begin(), text.end(), byte); }

i64 text_count_bytes(text_span text, std::string_view bytes) {
  i64 count = 0;
  for (const u8 byte : bytes) count += text_count_byte(text, byte);
  return count;
}

i64 text_count_class(text_span text, u8 classes) {
  return std::ranges::count_if(text, [classes](u8 byte) { return char_is(byte, classes); });
}

i64 text_count(text_span text, text_span needle) {
  i64 count = 0;
  for (position at = text_find(text, needle); at; at = text_find(text, needle, at + 1)) ++count;
  return count;
}

bool text_equals_nocase(text_span a, text_span b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](u8 x, u8 y) { return char_to_lower(x) == char_to_lower(y); });
}
