/*
 * Sorts out large objects by quick tests on keyword positions and on the head and tail of the
 * text. Each of the three entry points wraps the classifier's state in a large_object, checks the
 * size and then asks a chain of small tests, of which one hit is usually enough. The keyword index
 * must already be filled for the object, since the positions and counts come from there. Nothing
 * here changes the state.
 */
#include "scan/large_script.h"

#include "keywords/fingerprints.h"
#include "scan/keyword_probe.h"
#include "text/search.h"

namespace {

// An object as these tests see it. Keyword positions are used on the head, whichever text they
// came from.
struct large_object : sniffed_keywords {
  // Keeps references and spans into the classifier's state, so it must not outlive that state.
  explicit large_object(const classifier_state& state)
      : sniffed_keywords(state.index),
        size(state.object_size),
        raw_head(state.head),
        head(state.normalised_head),
        tail(state.normalised_tail) {}

  // Whether the size lies above the first bound and below the second.
  bool sized(i64 above, i64 below) const { return above < size && size < below; }

  // The size of the whole object, while the spans below may show only a part of it.
  i64 size;
  // The head before normalising. Its offsets differ from those of head, so keyword positions do
  // not fit it.
  text_span raw_head;
  text_span head;
  text_span tail;
};

// ---- Padding

bool opens_with_line_comment(const large_object& s) {
  return s.size < 256 * KIB && s.raw_head.starts_with("//");
}

// A comment near the start of the tail whose words come again further on.
bool tail_repeats_comment(const large_object& s) {
  if (s.tail.len < 16 * KIB) return false;
  const position comment = text_find(s.tail.first(1024), "/*");
  // The search starts right behind the sample, so the sample cannot match itself. For a comment at
  // 100, bytes 110 to 237 are looked for from 238 on.
  return text_find(s.tail, s.tail.sub(comment + 10, 128), comment + 138).found();
}

// For a head that holds next to no keywords.
bool looks_like_padding(const large_object& s) {
  // From five keywords on, only the comment test on the tail can still call it padding.
  if (s.total() > 4) return tail_repeats_comment(s);
  if (opens_with_line_comment(s)) return true;

  const bool full_head = s.raw_head.len == HOST_BUFFER_SIZE;
  const bool one_long_literal = full_head && s.raw_head[0] == '"' && s.head.len > 0x4C00;
  if (s.size < 512 * KIB && one_long_literal) {
    // All 1023 bytes behind the quote must be hex digits. The answer is given here either way,
    // without a look at the tail.
    return text_leading_run(s.raw_head.sub(1, 1023), CC_HEX).len == 1023;
  }
  // The raw head fills its buffer, yet normalising leaves at most 1023 bytes of it.
  const bool blank_comment = full_head && s.raw_head.starts_with("/*") && s.head.len <= 1023;
  return (s.size < MIB && blank_comment) || tail_repeats_comment(s);
}

// The last lines of a library's file, or a miner that was appended to one.
bool has_telling_end(const large_object& s) {
  if (s.size >= MIB || s.tail.len <= 16 * KIB) return false;
  const text_span end = s.tail.last(300);
  // Keyword 1560 in the last 300 bytes is enough alone, while 908 there also needs 1114 near the
  // start.
  return (s.has(1114, 0, 100) && holds_set1(end, 908)) || holds_set1(end, 1560);
}

// ---- Libraries and bundles, of an object with a long tail

bool names_library(const large_object& s) {
  return s.has(1450, 0, 1024) || s.has(1114, 0, 0x4000) || s.has(1121, 0, 4096) ||
         (s.has(314, 0, 200) && s.has(417, 0, 200));
}

bool has_copyright_notice(const large_object& s) {
  // Only the first occurrence of keyword 87 is tried. A later one with 1664 behind it does not
  // count.
  const position copyright = s.next(87);
  return s.has(1664, copyright, copyright + 200);
}

// A bundler's runtime, a loader of scripts or frames, or a transpiler's first helper.
bool opens_with_loader(const large_object& s) {
  return s.has(1158, 0, 100) || (s.has(1313, 0, 1024) && s.has(540, 0, 2048)) ||
         (s.has(522, 0, 100) && s.has(776, 0, 100) && s.has(1327, 0, 150)) ||
         (s.has(276, 0, 4) && s.has(1651, 0, 25) && holds_set2(s.head.first(20), 102));
}

bool has_hex_names_and_known_end(const large_object& s) {
  return s.count(1461, 0, 4096) > 20 &&
         (holds_set1(s.tail.first(s.tail.len / 2), 1560) || holds_set1(s.tail.last(1024), 1114));
}

// A licence tag, then a compiler's class helper or a module wrapper.
bool is_licensed_module(const large_object& s) {
  if (!s.has(881, 0, 100)) return false;
  const position variable = s.next(276);
  const position function = s.next(1651);
  // The position is bounded before the head is cut there, so a keyword far into the object does
  // not count.
  return (variable < 2048 && holds_set2(s.head.sub(variable, 20), 205) &&
          holds_set1(s.head.sub(variable, 100), 92)) ||
         (function <= 299 && holds_set1(s.head.sub(function, 20), 608));
}

bool ends_with_miner(const large_object& s) {
  const bool opens_with_data = s.has(276, 0, 100) && s.next(1651) > 8192;
  // The second range matters only from 2000000 bytes up to 2 MIB, since the first covers the rest.
  // An object of 2050000 bytes must therefore also open with data.
  return (s.sized(400000, 2000000) || (s.sized(MIB, 2 * MIB) && opens_with_data)) &&
         holds_set1(s.tail.last(2048), 857);
}

bool has_plain_first_or_last_statement(const large_object& s) {
  return holds_set1(s.tail.last(30), 1307) || s.has(306, 0, 5) || s.has(884, 0, 5);
}

bool has_known_first_words(const large_object& s) {
  const text_span words = s.head.first(20);
  const text_span line = s.head.first(32);
  // A leading comment decides alone, and the switch below is not reached.
  if (words.starts_with("/*")) return holds_set2(words, 54) || holds_set2(words, 157);
  if (words.starts_with("//")) return holds_set2(words, 174) || holds_set2(words, 19);
  // The first byte is compared as it stands, so a capital letter ends in the default.
  switch (words[0].value()) {
    case 'd':
      return begins_set1(line, 1238) &&
             (begins_set1(line, 522) || begins_set1(s.head.sub(9, 32), 375));
    case 'i': return begins_set2(line.first(4), 352);
    case 'r': return begins_set2(line, 218);
    case 'v': return holds_set2(words, 138);
    default: return false;
  }
}

// The first variable, or the second after one at the very start, has a well-known name.
bool declares_known_namespace(const large_object& s) {
  const auto name_at = [&s](position variable) {
    // The name is read four bytes behind the keyword's start. A keyword beyond 1023 gives an empty
    // name.
    return variable <= 1023 ? s.head.sub(variable + 4, 32) : text_span();
  };
  const position first = s.next(276);
  if (begins_set1(name_at(first), 931) || begins_set2(name_at(first), 326)) return true;
  // The second name is tried against 931 only, not against 326 as the first one is.
  return first <= 9 && begins_set1(name_at(s.next(276, first + 4)), 931);
}

bool opens_like_application(const large_object& s) {
  // Keyword 200 at byte 0 or 1 settles the matter here, and the tests further down are then
  // skipped.
  if (begins_set2(s.head.first(32), 200) || begins_set2(s.head.sub(1, 32), 200)) {
    return holds_set1(s.head.first(20), 879) || holds_set2(s.head.first(100), 78) ||
           s.head[0] == '!';
  }
  const position function = s.next(1651);
  return (function < 200 && s.has(879, function, function + 10)) ||
         begins_set2(s.head.first(4), 67) || begins_set1(s.head.first(32), 522) ||
         declares_known_namespace(s);
}

// One hit is enough, but each test has its own size range. At 700 KIB, for example, the tests for
// a licensed module and for a plain statement no longer apply, while the one for an application
// does.
bool looks_like_library(const large_object& s) {
  if (s.size >= 3 * MIB || s.tail.len <= 10240) return false;
  return names_library(s) ||
         (s.has(1664, 0, 4096) ? has_copyright_notice(s) : opens_with_loader(s)) ||
         (s.sized(256 * KIB, MIB) && has_hex_names_and_known_end(s)) ||
         (s.size < 512 * KIB && is_licensed_module(s)) || ends_with_miner(s) ||
         (s.size < 600000 && has_plain_first_or_last_statement(s)) ||
         (s.sized(256 * KIB, 2 * MIB) && has_known_first_words(s)) ||
         (s.size > 512 * KIB && opens_like_application(s));
}

// ---- Shapes that the head alone shows

// The first function is an expression, and does not stand in a page.
bool opens_with_function_expression(const large_object& s) {
  const position function = s.next(1651);
  // The position may come from another text and lie beyond the head, so it is compared with the
  // head's length before the byte in front is read.
  if (!(function < s.head.len && s.head[function - 1].is_any_of("!(="))) return false;
  // With "a=" in front, function is 2 and the byte before the sign is no blank, so the last test
  // decides: the function starts early enough and no '<' precedes it.
  return function == 1 || s.head[function - 2].is(CC_BLANK) || s.head.starts_with("/*") ||
         (function <= 511 && !text_find_byte(s.head.first(function), '<'));
}

bool opens_with_three_quotes(const large_object& s) {
  // Up to seven blanks may stand before the quotes. Eight fill the whole cut and are refused.
  const i64 indent = text_leading_run(s.head.first(8), CC_BLANK).len;
  return indent < 8 && s.head.has_at(indent, "'''");
}

bool has_known_fingerprint(const large_object& s, const classifier_state& state) {
  // Length and first byte are checked first, so the database is asked only about heads that pass
  // both. It gets just the first 16 bytes.
  return s.head.len >= 10240 && s.head[0].is_any_of("/<svw") &&
         fingerprint_matches(state.index.database, FINGERPRINT_LARGE_SCRIPT, s.head.first(16),
                             state.host);
}

}  // namespace

bool classify_is_padded_script(const classifier_state& state, u32 sniffed_type) {
  const large_object s(state);
  if (!s.sized(LARGEST_ORDINARY_OBJECT, 2 * MIB)) return false;
  const bool javascript = sniffed_type == CT_JAVASCRIPT;
  // Few distinct keywords point to padding. With 2 distinct and 8 in all, JavaScript is accepted
  // as sparse code, while another type fails both counts and, having more than 4, passes only if
  // its tail repeats a comment.
  if (s.distinct() <= 3) {
    const bool sparse_code = javascript && s.total() <= 9;
    const bool monotonous_code = s.count(276) > 20 || s.count(1651) > 50;
    return sparse_code || monotonous_code || looks_like_padding(s);
  }
  // With more variety a leading line comment decides alone: 19 keywords pass, 20 do not, and the
  // end of the tail is not looked at.
  if (opens_with_line_comment(s)) return s.total() <= 19;
  return javascript && has_telling_end(s);
}

bool classify_carries_program(const classifier_state& state) {
  const large_object s(state);
  // One of the three is enough, wherever in the indexed text it stands.
  return s.sized(LARGEST_ORDINARY_OBJECT, 4 * MIB) && s.has_any({978, 308, 1190});
}

bool classify_large_script_check(const classifier_state& state) {
  const large_object s(state);
  // There is no common upper bound, as the tests below bring their own. At 5 MIB only the
  // fingerprint can still accept an object.
  if (s.size <= LARGEST_ORDINARY_OBJECT || s.head.len <= 8192) return false;
  return looks_like_library(s) || (s.size < 2 * MIB && opens_with_function_expression(s)) ||
         (s.sized(256 * KIB, MIB) && (s.has(1461) || s.has(1670, 0, 1024))) ||
         (s.size < MIB && opens_with_three_quotes(s)) ||
         (s.size > 256 * KIB && has_known_fingerprint(s, state));
}
