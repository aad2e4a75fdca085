/*
 * Tests the text of a script, or the elements of a page, for structural traits of packed or
 * encoded script. Nearly every test reads a rule_view or a text_span and answers with a bool, and
 * none keeps state between calls. Several depend on a position the caller has already found, such
 * as an eval, a decoder or a condition, and measure windows around it. The helpers in the unnamed
 * namespace do the multi-step walks, and the public tests add the thresholds.
 */
#include "rules/general/general_file4_walks.h"

#include <algorithm>

#include "rules/keyword_walks.h"
#include "rules/quoted_strings.h"
#include "text/patterns.h"

namespace {

i64 count_bytes_outside(text_span text, u8 classes) {
  return text.len - text_count_class(text, classes);
}

// Follows up to ten further evals and fails at the first whose ten bytes after the parenthesis
// lack the name, or that starts within 20 bytes of the end. Running out of evals counts as
// success, even if there was no further one.
bool is_argument_of_next_evals(const rule_view& s, text_span name, position eval) {
  for (int step = 0; step < 10; ++step) {
    eval = next_inner_eval(s, eval + 4, s.len);
    if (!eval) break;
    if (eval + 20 >= s.len || !text_contains(s.text.sub(eval + 5, 10), name)) return false;
  }
  return true;
}

// Decodes the decimal codes, each before a comma, that begin between `from` and offset 199. It
// stops at one that is not printable.
text_span decode_leading_codes(text_span text, position from, std::span<char> out) {
  i64 length = 0;
  for (position at = from; at <= 199 && length < std::ssize(out); at += 1) {
    // A code must follow a space, parenthesis or comma, so the scan, which moves one byte at a
    // time, does not read the tail of a number as a new code. This also means `from` must be at
    // least 1.
    if (!text[at - 1].is_any_of(" (,") || text[at] == '0') continue;
    const text_span digits = text_leading_run(text.sub(at, 3), CC_DIGIT);
    // Codes of one digit are skipped, not treated as the end: "9," is passed over, while "10,"
    // reaches the range check and stops the decoding. In "(102,117)" only 102 is decoded, to 'f',
    // because 117 has no comma after it.
    if (digits.len < 2 || text[at + digits.len] != ',') continue;
    const u32 code = text_parse_number(digits, 10);
    if (!between(code, 32, 126)) break;
    out[length++] = static_cast<char>(code);
  }
  // The result is a view into `out`, so it is valid only as long as the caller's buffer.
  return {out.data(), length};
}

struct pair_tally {
  i64 pairs = 0;
  i64 total = 0;
};

// Adds up `measure(start, next)` over the first 20 pairs of neighbouring declarations.
template <class Measure>
pair_tally tally_declaration_pairs(const rule_view& s, Measure measure) {
  const std::span<const i32> starts = s.starts(276);
  pair_tally tally;
  // Counts only pairs that were measured: 21 declarations or more give 20 pairs, and none or one
  // gives zero for both fields.
  for (; tally.pairs < 20 && tally.pairs + 1 < std::ssize(starts); ++tally.pairs) {
    tally.total += measure(starts[tally.pairs], starts[tally.pairs + 1]);
  }
  return tally;
}

// A long stretch of letters, a function that looks characters up, and a loop just before the eval.
bool is_eval_after_lookup_decoder(const rule_view& s, position eval) {
  const position from = eval - 1024;
  if (s.count(268, from, eval) < 3 || s.count(763, from, eval) < 2) return false;
  const position lookup = s.chain(300, from, {637, 268, 1508, 268, 1508});
  // The lookup must lie beyond byte 3000 so that the 3000 bytes before it exist. More than 2000 of
  // them must be letters, and no declaration may occur in the first 2000.
  if (!(lookup > 3000) || stats_count_letters(s.text.sub(lookup - 3000, 3000)) <= 2000 ||
      s.has(276, lookup - 3000, lookup - 1000)) {
    return false;
  }
  const position result = s.chain(200, lookup, {763, 234});
  const position loop_end = s.chain(200, result, {637, 1007, 1013, 1508, 234});
  return loop_end < eval && eval - loop_end <= 19;
}

// The first script that loads the minified library, if one of the next two loads its companion.
page_node find_library_with_companion(const rule_view& s) {
  page_node library;
  i64 scripts_since = 0;
  const page_node companion = s.page.start_tags(TAG_SCRIPT, 10).find([&](page_node script) {
    const text_span source = script.value(ATTR_SRC);
    // The predicate carries state from script to script. The library itself returns false so that
    // the search goes on; after that each script raises the counter, whether or not it matches,
    // and the third is already too late.
    if (library) return ++scripts_since <= 2 && s.holds_in_order(source, {1114, 1011, 1657});
    if (s.holds_in_order(source, {1114, 124})) library = script;
    return false;
  });
  return companion ? library : page_node();
}

}  // namespace

// ---- Byte patterns

i64 count_late_bracket_calls(const rule_view& s, i64 last_bytes) {
  return text_count(s.text.last(last_bytes), "](");
}

bool has_lookups_sums_and_calls(const rule_view& s, position constructor) {
  return text_count_pattern(s.text, "=_[", 0, 1023) > 10 &&
         text_count_pattern(s.text, "[q", 0, 1023) > 10 &&
         text_count_pattern(s.text, "].", 0, 1023) > 10 &&
         text_count_byte(s.text.slice(constructor - 500, constructor + 500), '+') > 15 &&
         count_late_bracket_calls(s, 1024) > 5;
}

bool has_early_arrays_and_late_sums(const rule_view& s) {
  const auto count_late = [&s](std::string_view pattern) {
    return text_count_pattern(s.text, pattern, s.len - 2048, s.len - 3);
  };
  return text_count_pattern(s.text, "=_[", 0, 2047) >= 3 &&
         text_count_pattern(s.text, "q]", 0, 2047) >= 11 && count_late("].") > 10 &&
         count_late(")_+") > 10 && count_late("](") > 2;
}

bool has_calls_through_string_table(text_span text) {
  const auto count = [text](std::string_view pattern) {
    return text_count_pattern(text, pattern, 0, text.len - 3);
  };
  return count("[d") > 20 && count("q_,") > 10 && count("](") > 5 && count("%") > 1;
}

// ---- Quoted strings

i64 length_of_string_arguments(text_span text) {
  i64 total = 0;
  for (const text_span string : text_quoted_strings(text)) {
    // For `f("abc")` the string's content starts at offset 3, its quote at 2 and the parenthesis
    // at 1, so 3 is added. A parenthesis at offset 0 is not counted.
    const i64 parenthesis = text.offset_of(string) - 2;
    if (parenthesis >= 1 && text[parenthesis] == '(') total += string.len;
  }
  return total;
}

bool has_early_strings_of_symbols(text_span text) {
  i64 total = 0;
  i64 symbols = 0;
  for (const text_span string : text_quoted_strings(text.first(1024))) {
    total += string.len;
    symbols += count_bytes_outside(string, CC_NAME | CC_BLANK);
  }
  // The first share is taken of a fixed 1024 bytes, so a shorter text still needs about 164 bytes
  // of strings. Testing it first also keeps a total of zero out of the second division.
  return percent(total, 1024) >= 16 && percent(symbols, total) >= 26;
}

bool has_long_string_before_middle(text_span text) {
  return has_quoted_string(text, [text](text_span string) {
    // The fixed minimum of 351 bytes decides for small texts; above about 11,700 bytes the 3
    // percent share is the stricter limit.
    return string.len >= 351 && percent(string.len, text.len) >= 3 &&
           between(percent(text.offset_of(string), text.len), 10, 40);
  });
}

// ---- A name that every eval is given

bool has_evals_of_one_name(const rule_view& s) {
  position from = 0;
  for (int attempt = 0; attempt < 3; ++attempt) {
    const position eval = next_inner_eval(s, from, s.len - 10);
    const text_span name = text_read_name(s.text.sub(eval + 5, 20));
    // The first eval directly followed by a parenthesis and a name of two bytes or more settles
    // the answer; the other attempts only skip evals of a different form.
    if (s.text[eval + 4] == '(' && name.len >= 2) return is_argument_of_next_evals(s, name, eval);
    from = eval + 4;
  }
  return false;
}

// ---- Lists of character codes

bool has_encoded_eval_of_function(const rule_view& s, position from_char_code) {
  char decoded[32];
  // Adding 13 steps over "fromCharCode(" to the first argument, whose preceding byte is then the
  // parenthesis the decoder accepts. At most 32 characters are decoded, and they are searched
  // before the local buffer goes away.
  return s.holds_all(decode_leading_codes(s.text, from_char_code + 13, decoded), {672, 1651, 276});
}

// ---- From one declaration to the next

bool has_semicolon_before_each_declaration(const rule_view& s) {
  const pair_tally semicolons = tally_declaration_pairs(s, [&s](i64 start, i64 next) -> i64 {
    // Such a pair adds nothing, which pulls the total below the number of pairs.
    if (next - start >= 1024 || s.count(1651, start, next) > 1) return 0;
    return text_count_byte(s.text.sub(next - 3, 3), ';');
  });
  // Without the first test, a text with no declarations would pass as 0 == 0.
  return s.has(276) && semicolons.total == semicolons.pairs;
}

bool has_closely_spaced_declarations(const rule_view& s) {
  const pair_tally near = tally_declaration_pairs(
      s, [](i64 start, i64 next) { return between(next - start, 40, 200); });
  // Tolerates four pairs outside the range: of 20 pairs at least 16 must fit, and a text with four
  // pairs or fewer passes whatever their spacing.
  return near.pairs - near.total <= 4;
}

bool extends_string_or_replaces(const rule_view& s) {
  return s.chain(80, 0, {616, 92, 1651}) ||
         (between(s.count(939), 1, 4) &&
          (s.chain(30, 0, {103, 939}) || s.chain(50, 0, {939, 1342})));
}

bool has_declaration_of_payload(const rule_view& s) {
  const text_span declaration = s.first_gap(276, s.len / 6, s.len / 2);
  if (declaration.len <= s.len / 6) return false;
  if (s.has_all({221, 660, 629, 909}) || s.has_all({660, 943, 672})) return true;
  const i64 symbols = count_bytes_outside(declaration, CC_LETTER | CC_DIGIT | CC_BLANK);
  // A declaration of 4000 bytes may hold at most 49 symbols; from 8000 bytes on, the cap of 99
  // takes over.
  return s.text.offset_of(declaration) > 0 && symbols <= 99 && symbols < declaration.len / 80;
}

bool has_hex_string_before(const rule_view& s, position decoder) {
  position start = std::max<i64>(*decoder - 1024, 0);
  position next = s.next(276, start);
  // Moves from declaration to declaration until one is followed by a gap of suitable size. The
  // first `start` is only the edge of the window, and the later search from start + 1 avoids
  // finding the same declaration again.
  while (!between(next - start, 400, 8192)) {
    if (!(next + 1 < decoder)) return false;
    start = next;
    next = s.next(276, start + 1);
  }
  const text_span body = s.text.slice(start + 20, next);
  const text_span rest = body.from(text_leading_run(body, CC_HEX).len);
  // The hex digits must run almost up to the next declaration: with start 100 and next 700, the
  // closing quote must be at 691 or later.
  return rest[0] == '\'' && rest.len <= 9;
}

// ---- Decoders

bool has_eval_after_lookup_decoder(const rule_view& s) {
  // Starting this far in keeps the 1024 bytes that the helper looks back over inside the text.
  position eval = 2048;
  for (int step = 0; step < 20; ++step) {
    eval = s.word(672, eval + 1);
    if (!eval) break;
    if (is_eval_after_lookup_decoder(s, eval)) return true;
  }
  return false;
}

// ---- A script that ends in one long `if`

bool ends_with_closing_brace(const rule_view& s) {
  return text_find_byte(s.text.last(10), '}').found();
}

bool is_lone_script(const rule_view& s) {
  // Text without any script element passes as well, since it can be a bare script.
  return s.page.script_count() == 0 || (s.page.script_count() == 1 && s.page.node_count() <= 9);
}

bool has_bulky_condition_or_body(const rule_view& s, position condition) {
  const text_span head = s.text.first(condition + 1024);
  const position brace = text_find_byte(head, '{', condition);
  // No brace within 1024 bytes of the condition means that the condition itself is the bulky part.
  if (!brace) return true;
  if (text_count_pattern(s.text, ")?)", std::max(*condition, *brace - 119), brace - 1) > 0) {
    return true;
  }
  if (brace - condition > 200 && s.next(1161, brace) - condition > s.len / 10) return true;
  const text_span body = head.from(brace);
  // The remaining case is a short condition with a body almost entirely of letters. With the
  // condition at 5000 and the brace at 5050, the bytes up to 6024 may hold no closing brace and at
  // most 99 non-letters, the opening brace included.
  return brace - condition <= 99 && between(s.count(103, brace, TO_END), 1, 4) &&
         s.word(103, brace) && !text_find_byte(body, '}') &&
         count_bytes_outside(body, CC_LETTER) <= 99;
}

bool has_functions_then_one_block(const rule_view& s, position condition) {
  const i64 functions = s.count(1651);
  // The brace count is tied to the function count: three functions allow two to six opening
  // braces. The last alternative takes the first closing brace in the final 100 bytes and wants it
  // in the last nine, so none may close earlier in that tail.
  return s.count(1651, condition, TO_END) <= 2 && functions >= 1 && s.hist('{') >= 1 &&
         between(s.hist('{'), functions - 1, functions + 3) &&
         (s.count(897, 0, condition + 1024) == 1 || s.has(1651, condition, condition + 100) ||
          s.chain(20, 0, {1651, 276}) || text_find_byte(s.text, '}', s.len - 100) >= s.len - 9);
}

// ---- Script and link elements

bool has_hex_escaped_script(const rule_view& s) {
  const page_node script = s.page.start_tags(TAG_SCRIPT, 15).find([&s](page_node node) {
    const text_span body = node.child().text();
    return !node.has(ATTR_SRC) && between(body.len, 200, 500) && s.holds(body, 306);
  });
  const text_span body = script.child().text();
  // A body of 400 bytes needs more than 200 matches from the two counts together.
  return body.len / 2 < text_count(body, "\\x") + text_count_pattern(body, "h", 0, body.len - 2);
}

bool has_script_from_long_php_link(const rule_view& s) {
  for (const page_node script : s.page.nodes(TAG_SCRIPT, 10)) {
    const page_url link = script.url(ATTR_SRC);
    text_span source = script.value(ATTR_SRC);
    // Only an element without content qualifies. For a link of 100 bytes, `source` must still be
    // longer than 25 bytes after the seek.
    if (script.is_start() && !script.child() && link.is(URL_EXTENSION_PHP) &&
        between(link.full().len, 51, 149) && s.seek(source, {1035}) &&
        source.len > link.full().len / 4) {
      return true;
    }
  }
  return false;
}

bool has_store_link_before_library(const rule_view& s) {
  const position library = find_library_with_companion(s).offset();
  const page_node link = s.page.start_tags(TAG_LINK, 10).find([&s](page_node node) {
    return s.holds_in_order(node.value(ATTR_REL), {1272, 504}) &&
           s.holds_in_order(node.value(ATTR_HREF), {1449, 1272, 567, 504});
  });
  // The link must come first and start at most 199 bytes before the library, which counts only
  // when its companion was found too.
  return link.offset() < library && library - link.offset() <= 199;
}
