/*
 * Checks the keyword rows at compile time, packs each set into one enciphered byte array, and
 * deciphers single keywords from it on request. Every reader goes through one lookup, which turns
 * an id into a view of its stored bytes and key. Prefix tests decipher byte by byte in place,
 * while searches first decipher into a buffer on the stack.
 */
#include "keywords/tables.h"

#include <limits>

#include "keywords/plain_tables.h"
#include "text/search.h"

namespace {

#include "data/keyword-keys.inc"

constexpr i64 SET_2_MIN_LENGTH = 2;
constexpr i64 SET_2_MAX_LENGTH = 45;

// The cipher is its own inverse.
constexpr u8 cipher(u8 byte, u8 key, i64 offset) { return static_cast<u8>(byte ^ key ^ offset); }

// ---- What the compiler does with the rows

using keyword_rows = std::span<const keyword_row>;

// Without gaps or repeats, the end of one id is the beginning of the next, as the bounds require.
consteval bool ids_count_up(keyword_rows rows) {
  keyword_id expected = 1;
  for (const keyword_row& row : rows) {
    if (row.id != expected++) return false;
  }
  return true;
}

consteval bool lengths_lie_between(keyword_rows rows, i64 min, i64 max) {
  for (const keyword_row& row : rows) {
    if (std::ssize(row.text) < min || std::ssize(row.text) > max) return false;
  }
  return true;
}

consteval bool texts_hold_no_nul(keyword_rows rows) {
  for (const keyword_row& row : rows) {
    for (const char byte : row.text) {
      if (byte == '\0') return false;
    }
  }
  return true;
}

consteval std::size_t total_length(keyword_rows rows) {
  std::size_t total = 0;
  for (const keyword_row& row : rows) total += row.text.size();
  return total;
}

// With key 0, the first byte of each text would be stored unchanged.
static_assert(KEYWORD_SET_1_KEY != 0 && KEYWORD_SET_2_KEY != 0);
static_assert(ids_count_up(kwtab_set1_rows()));
static_assert(ids_count_up(kwtab_set2_rows()));
// The upper limit also keeps a whole keyword and its end byte within keyword_text.
static_assert(lengths_lie_between(kwtab_set1_rows(), KEYWORD_SET_1_MIN_LENGTH, KEYWORD_MAX_LENGTH));
static_assert(lengths_lie_between(kwtab_set2_rows(), SET_2_MIN_LENGTH, SET_2_MAX_LENGTH));
static_assert(texts_hold_no_nul(kwtab_set1_rows()));
static_assert(texts_hold_no_nul(kwtab_set2_rows()));

// The enciphered texts lie back to back; that of an id runs from bounds[id - 1] to bounds[id].
template <keyword_id SLOTS, std::size_t SIZE>
struct stored_set {
  // The bounds are u16, so a larger set would wrap them.
  static_assert(SIZE <= std::numeric_limits<u16>::max());

  u8 key;
  u16 bounds[SLOTS];
  u8 bytes[SIZE];
};

template <keyword_id SLOTS, std::size_t SIZE>
consteval stored_set<SLOTS, SIZE> encipher(keyword_rows rows, u8 key) {
  stored_set<SLOTS, SIZE> set{key, {}, {}};
  u16 end = 0;
  for (const keyword_row& row : rows) {
    i64 offset = 0;
    // The offset restarts with each keyword, so that one can be deciphered without those before
    // it. With a key of 5, an 'a' (0x61) at offset 2 becomes 0x66, and the same step turns it
    // back.
    for (const char byte : row.text) set.bytes[end++] = cipher(byte, key, offset++);
    // Lengths 3 and 2 give the bounds 0, 3, 5, so id 2 takes bytes 3 and 4. Entry 0 stays 0 as the
    // beginning of id 1.
    set.bounds[row.id] = end;
  }
  return set;
}

constexpr std::size_t SET_1_SIZE = total_length(kwtab_set1_rows());
constexpr std::size_t SET_2_SIZE = total_length(kwtab_set2_rows());
constexpr auto SET_1 =
    encipher<KEYWORD_SET_1_SLOTS, SET_1_SIZE>(kwtab_set1_rows(), KEYWORD_SET_1_KEY);
constexpr auto SET_2 =
    encipher<KEYWORD_SET_2_SLOTS, SET_2_SIZE>(kwtab_set2_rows(), KEYWORD_SET_2_KEY);

// ---- Reading the stored form

struct stored_keyword {
  const u8* bytes = nullptr;
  i64 len = 0;
  u8 key = 0;

  char plain_byte(i64 offset) const {
    return static_cast<char>(cipher(bytes[offset], key, offset));
  }
};

template <keyword_id SLOTS, std::size_t SIZE>
stored_keyword keyword_of(const stored_set<SLOTS, SIZE>& set, keyword_id id) {
  if (id < 1 || id >= SLOTS) return {};
  return {set.bytes + set.bounds[id - 1], set.bounds[id] - set.bounds[id - 1], set.key};
}

stored_keyword find_keyword(keyword_set set, keyword_id id) {
  return set == KEYWORD_SET_1 ? keyword_of(SET_1, id) : keyword_of(SET_2, id);
}

}  // namespace

i64 kwtab_length(keyword_set set, keyword_id id) { return find_keyword(set, id).len; }

i64 kwtab_decipher(keyword_set set, keyword_id id, char* out, i64 cap) {
  // Without room for the end byte, nothing is written.
  if (cap <= 0) return 0;
  const stored_keyword keyword = find_keyword(set, id);
  // A keyword of 6 bytes with a cap of 4 gives 3 bytes and the end byte.
  const i64 length = std::min(keyword.len, cap - 1);
  for (i64 i = 0; i < length; ++i) out[i] = keyword.plain_byte(i);
  out[length] = '\0';
  return length;
}

keyword_text kwtab_decipher(keyword_set set, keyword_id id, i64 cap) {
  keyword_text text;
  // A cap of 0 or less is raised to 1, so the result is still ended by a byte 0.
  text.len = kwtab_decipher(set, id, text.bytes, std::clamp<i64>(cap, 1, sizeof text.bytes));
  return text;
}

bool kwtab_starts_with(text_span text, keyword_set set, keyword_id id) {
  const stored_keyword keyword = find_keyword(set, id);
  // Without the test for 0, an invalid id would count as the beginning of every text.
  if (keyword.len == 0 || keyword.len > text.len) return false;
  for (i64 i = 0; i < keyword.len; ++i) {
    if (text.data[i] != keyword.plain_byte(i)) return false;
  }
  return true;
}

bool kwtab_set2_in_text(keyword_id id, text_span text) {
  // The deciphered copy lives until the search returns, so the span into it stays valid.
  return text_contains(text, kwtab_decipher(KEYWORD_SET_2, id, KEYWORD_SET_2_SEARCH_CAP).span());
}

i64 kwtab_set2_count_in_text(text_span text, keyword_list ids, bool stop_at_first_missing) {
  i64 count = 0;
  for (const keyword_id id : ids) {
    if (kwtab_set2_in_text(id, text)) {
      ++count;
    } else if (stop_at_first_missing) {
      // The count is then that of the leading ids found: if only the second of three is missing,
      // it is 1, not 2.
      break;
    }
  }
  return count;
}
