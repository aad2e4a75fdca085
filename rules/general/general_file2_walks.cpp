/*
 * Measures how declarations, functions and string lists are laid out in the scan text, by walking
 * from keyword to keyword and counting bytes in between. The positions found by one search bound
 * the next, and the distance between them is often tested before the text itself is read. The
 * declaration tests share the small helpers that step from one "var " to the next, and the search
 * for a called name passes its progress along in a struct. Most samples are 1 KiB long, which
 * keeps the counts comparable with their fixed thresholds.
 */
#include "rules/general/general_file2_walks.h"

#include <algorithm>

#include "rules/keyword_walks.h"
#include "rules/quoted_strings.h"
#include "text/patterns.h"
#include "text/scanners.h"

namespace {

constexpr keyword_id KEYWORD_VAR = 276;
// The length of the keyword with its space. Adding it moves a search past the current declaration,
// which would otherwise be found again, and gives the start of the declared name.
constexpr i64 VAR_LENGTH = 4;

position next_declaration(const rule_view& s, position declaration) {
  return s.next(KEYWORD_VAR, declaration + VAR_LENGTH);
}

// The last of the first three declarations at or after `from` that stand close together.
position third_close_declaration(const rule_view& s, position from) {
  return s.chain(250, from, {KEYWORD_VAR, KEYWORD_VAR, KEYWORD_VAR});
}

// What follows the first '=' and any spaces: one byte of any kind, and the letters after it.
text_span assigned_name(text_span declaration) {
  const position start = text_skip_spaces(declaration, text_find_byte(declaration, '=') + 1);
  // For "x = $abc(1)" this gives "$abc": the '$' is taken as it is, and the run of letters stops
  // at the parenthesis.
  return declaration.sub(start, 1 + text_leading_run(declaration.from(start + 1), CC_LETTER).len);
}

// Where the search for the function that declarations call has got to. Its offsets are -1 when they
// were not found, and the search goes on from that number.
struct callee_search {
  i64 declaration;
  i64 following = -1;
  position name{};
  i64 name_length = 0;
};

// Takes what stands between the first '=' and each later '(' for the name, until one of them recurs
// at the start of the following declaration.
bool read_recurring_callee(const rule_view& s, callee_search& search) {
  const text_span head = s.text.first(search.following);
  const position equals = text_find_byte(head, '=', search.declaration);
  if (!equals) return false;
  search.name = equals + 1;
  // The candidates share their start and grow: "=f(g(1" gives "f" and then "f(g". Spaces after the
  // '=' stay part of the name.
  for (position opening = text_find_byte(head, '(', equals); opening;
       opening = text_find_byte(head, '(', opening + 1)) {
    const text_span name = s.text.slice(search.name, opening);
    search.name_length = name.len;
    if (text_contains(s.text.sub(search.following, 100), name)) return true;
  }
  return false;
}

callee_search find_callee(const rule_view& s, i64 from) {
  callee_search search{.declaration = from};
  for (int tries = 0; tries < 5; ++tries) {
    // Starting past the last result moves each try forward. After a miss the next one starts at -1
    // + 4 = 3, near the beginning of the text.
    search.declaration = third_close_declaration(s, search.declaration + VAR_LENGTH).value_or(-1);
    if (search.declaration < 0) continue;
    search.following = next_declaration(s, search.declaration).value_or(-1);
    // The second test makes sure that the 100 bytes in which the name must recur are all there.
    if (between(search.following - search.declaration, 41, 99) && search.following + 100 < s.len &&
        read_recurring_callee(s, search)) {
      break;
    }
  }
  return search;
}

// Whether the name directly follows a '=' that lies in [from, to).
bool assigns_from(const rule_view& s, i64 from, i64 to, text_span name) {
  for (i64 at = from; at < to; ++at) {
    // The '=' must lie before `to`, but the name may run past it. A space after the '=' matches
    // only if the name begins with one.
    if (s.text[at] == '=' && s.text.has_at(at + 1, name)) return true;
  }
  return false;
}

// The second of the first two neighbouring declarations whose names share their first three bytes.
position find_twin_declaration(const rule_view& s, position end) {
  position first = s.first(KEYWORD_VAR);
  for (position second = next_declaration(s, first); second < end;
       first = second, second = next_declaration(s, first)) {
    // Names are compared by their first three bytes, so "var abc1" and "var abc2" are twins.
    if (between(second - first, 17, 99) && second + 10 < s.len &&
        s.text.sub(first + VAR_LENGTH, 3) == s.text.sub(second + VAR_LENGTH, 3)) {
      return second;
    }
  }
  return NOT_FOUND;
}

bool is_list_of_short_strings(text_span text) {
  // A hundred quotes of one kind make fifty strings; sixty of each kind are not enough. In a
  // sample of 1 KiB, fifty commas leave about 20 bytes for each item.
  return text_count_byte(text, ',') >= 50 &&
         (text_count_byte(text, '\'') >= 100 || text_count_byte(text, '"') >= 100);
}

}  // namespace

bool function_name_recurs(const rule_view& s, i64 function, i64 end) {
  // Skips the 9 bytes of "function ". A shorter name is compared together with what follows it, as
  // in "abc(x,y)".
  const text_span name = s.text.sub(function + 9, 8);
  i64 copies = 0;
  // The loop starts behind the name itself, so the declaration is not one of the five copies.
  for (i64 at = function + 17; at < end + 17; ++at) {
    if (!s.text.has_at(at, name)) continue;
    if (++copies == 5) return true;
    at += name.len;
  }
  return false;
}

i64 back_two_declarations(const rule_view& s, i64 from) {
  for (i64 at = from; at >= 11; --at) {
    // The cheap byte tests come first and spare a count of the keyword at nearly every position.
    if (s.text[at] == 'v' && s.text.has_at(at + 2, "r ") && s.count(KEYWORD_VAR, at, from) == 2) {
      return at;
    }
  }
  return 0;
}

bool declarations_repeat_name(const rule_view& s, position from) {
  const position source = third_close_declaration(s, from);
  position end = next_declaration(s, source);
  const text_span name = assigned_name(s.text.slice(source + VAR_LENGTH, end));
  // A short name would recur by chance, so it is turned away before the long walk.
  if (!between(name.len, 9, 19)) return false;

  i64 assignments = 0;
  i64 uses = 0;
  for (int read = 0; read < 20; ++read) {
    // Only every other declaration is read.
    const position start = next_declaration(s, end);
    end = next_declaration(s, start);
    // Twenty rounds use up forty declarations, and a text that runs out sooner does not match.
    if (!end) return false;
    for (position at = start; at < end; at += 1) {
      // Every '=' byte counts, also one that is part of a comparison.
      assignments += s.text[at] == '=';
      if (!s.text.has_at(at, name)) continue;
      ++uses;
      at += name.len;
    }
  }
  // The totals are judged over all twenty declarations together: one '=' and two uses in each give
  // 20 and 40, which passes.
  return assignments == 20 && between(uses, 21, 59);
}

bool declarations_keep_to_one_callee(const rule_view& s, i64 from) {
  const callee_search search = find_callee(s, from);
  // A failed search leaves -1 here, which is raised to 0 to give a valid start.
  const text_span sample = s.text.sub(std::max<i64>(search.declaration, 0), 1024);
  // True is the neutral answer, so a text that does not suit the test ends here.
  if (!between(search.name_length, 9, 19) || search.declaration + 1024 >= s.len ||
      !between(stats_count_digits(sample), 41, 59)) {
    return true;
  }
  const text_span name = s.text.sub(search.name, search.name_length);
  i64 start = search.following;
  for (int read = 0; read < 20; ++read) {
    const position end = next_declaration(s, start);
    // A first stretch of the wrong length means that no run began, which is neutral. The same
    // thing later means that a run has broken off.
    if (!between(end - start, 41, 139)) return read == 0;
    if (!assigns_from(s, start, *end, name)) return false;
    start = *end;
  }
  return true;
}

bool twin_declarations_hold_base64(const rule_view& s, position end) {
  const position twin = find_twin_declaration(s, end);
  // Before a distant end, only the first KiB of the whole text is read.
  const text_span stretch = s.text.slice(twin, end - twin > 1024 ? 1024 : end);
  i64 count = 0;
  // Reading starts after the first single quote and fails at the next one if fewer than 100 base64
  // characters came before it. Other characters are passed over without resetting the count.
  for (const u8 byte : stretch.from(text_find_byte(stretch, '\'') + 1)) {
    if (byte == '\'') return false;
    count += char_is_base64(byte);
    if (count == 100) return true;
  }
  return false;
}

bool functions_fetch_save_and_decode(const rule_view& s) {
  bool fetches = false;
  bool saves = false;
  bool decodes = false;
  // Zero is a found position, so the loop is entered, and it ends when no further end keyword
  // turns up. The three functions may come in any order, and one of 1800 bytes may count as both
  // the fetching and the decoding one.
  for (position end = 0; end;) {
    const position start = s.next(637, end + 10);
    end = s.next(1622, start);
    fetches |= between(end - start, 1501, 2999) && s.has_all({357, 238, 1309, 1393}, start, end) &&
               s.count(17, start, end) == 1;
    saves |= between(end - start, 401, 1023) && s.has_all({357, 1393}, start, end) &&
             s.count(45, start, end) == 1 && s.count(1469, start, end) == 1;
    decodes |= between(end - start, 1025, 2047) && s.has_all({113, 1007}, start, end);
  }
  return fetches && saves && decodes;
}

bool sums_opening_pieces(const rule_view& s, position end) {
  const text_span sum = s.text.slice(end - 1024, end);
  const i64 strings =
      count_quoted_strings(s.text.slice(1, 1024), [](text_span string) { return !string.empty(); });
  // Calls are tried first. With fewer than 26 of them, the sum must consist of at least 26
  // elements, and the opening must hold 51 strings that are not empty.
  if (text_count_pattern(sum, ")_+", 0, sum.len - 3) < 26) {
    return text_count_pattern(sum, "]_+", 0, sum.len - 3) >= 26 && strings >= 51;
  }
  const i64 functions = s.count(1651, 0, 1024);
  // One less is enough, which leaves room for a last function cut off at 1 KiB: 8 functions need 7
  // of keyword 234 and 7 strings.
  return functions >= 6 && s.count(234, 0, 1024) >= functions - 1 && strings >= functions - 1;
}

bool is_one_array_of_strings(const rule_view& s, position eval) {
  const i64 bulk = s.len * 90 / 100;
  // In a text of 10000 bytes the bulk is 9000, so the gap must be at least that long. The next
  // test then has the array start before 1000.
  const position array = first_gap_longer_than(s, bulk - 1).start;
  return s.len - array > bulk && (eval < array || eval > array + bulk) &&
         text_find_pattern(s.text, "=_[", array, std::min(*array + 29, s.len - 3)) &&
         is_list_of_short_strings(s.text.sub(array, 1024)) &&
         is_list_of_short_strings(s.text.sub(s.len / 2, 1024)) &&
         is_list_of_short_strings(s.text.sub(2 * s.len / 3, 1024));
}

bool calls_through_string_lists(const rule_view& s, position attempt, position handler) {
  const text_span guarded = s.text.slice(attempt, handler);
  const text_span opening = s.text.first(1024);
  // Three places must agree: the guarded code, the 1 KiB before it and the first 1 KiB of the
  // text. The "](" is what a call such as a["b"](c) leaves behind.
  return text_count_pattern(guarded, "q,") >= 61 &&
         text_count_pattern(s.text.slice(attempt - 1024, attempt), "q,") >= 41 &&
         text_count(guarded, "](") >= 6 && text_count_bytes(opening, QUOTES) >= 71 &&
         text_count_byte(opening, '[') >= 16;
}
