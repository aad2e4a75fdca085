/*
 * Finishes script tests that need more than a keyword count: it steps through keyword offsets and
 * raw bytes to join strings that were cut up, to follow a name from its assignment to its use, and
 * to measure how functions and declarations are spaced. Data flows by offset, each search starting
 * where the one before it ended, so a search that finds nothing has to fail the comparisons that
 * follow. Where strings are put together, pieces are collected first and keywords are sought in
 * the joined text afterwards. Nothing is kept between calls: the buffers and the cached chain
 * search live inside one call.
 */
#include "rules/content_type/js_file2_walks.h"

#include <algorithm>
#include <array>

#include "rules/content_type/declarations.h"
#include "rules/content_type/list_strings.h"
#include "rules/keyword_walks.h"
#include "rules/quoted_strings.h"
#include "text/concat.h"
#include "text/patterns.h"
#include "text/scanners.h"

namespace {

// Seeks one chain from offsets that never decrease, without going over the same starts again.
template <std::size_t N>
class chain_walk {
 public:
  // N is deduced from the braced list of ids. The ids are copied because that list is gone once
  // the constructor returns, while `s` is kept by reference and has to outlive the walk.
  chain_walk(const rule_view& s, i64 window, const keyword_id (&ids)[N]) : s_(s), window_(window) {
    std::copy_n(ids, N, ids_.begin());
  }

  // Reuses the cached end as long as `start` is at most `end_ - window_`. With a window of 80 and
  // a chain that ends at 1000, starts up to 920 get 1000 again and 921 searches anew. A start
  // smaller than an earlier one could be answered with a chain later than its own.
  position from(position start) {
    if (!start) return NOT_FOUND;
    // The last chain began at most a window before its end. Once there is none, none will come.
    if (!sought_ || start > end_ - window_) {
      end_ = s_.chain(window_, start, {ids_.data(), N});
      sought_ = true;
    }
    return end_;
  }

 private:
  const rule_view& s_;
  const i64 window_;
  std::array<keyword_id, N> ids_;
  // Tells "not searched yet" from "searched and found nothing", which `end_` alone cannot.
  bool sought_ = false;
  position end_;
};

// The count is clamped because `first` on a span requires a count no larger than its size: asked
// for five of two starts, this answers two.
std::span<const i32> first_starts(const rule_view& s, keyword_id id, std::size_t count) {
  return s.starts(id).first(std::min(count, s.starts(id).size()));
}

// Where the value begins, if an '=' is the next thing from `from` on.
position value_assigned_after(text_span text, position from) {
  // With `from` just behind the name in `x =  'a'`, the first skip stops at the '=' and the second
  // at the quote.
  const position sign = text_skip_class(text, CC_BLANK, from);
  return text[sign] == '=' ? text_skip_class(text, CC_BLANK, sign + 1) : NOT_FOUND;
}

// The name after any spaces, read no further than it takes to see that it exceeds `max_length`.
text_span read_short_name(text_span text, position from, i64 max_length) {
  // One byte more than the limit is read, so a name that is too long shows up as `max_length + 1`
  // and is not mistaken for a shorter one. With a limit of 9, a name of 30 bytes comes back with
  // length 10.
  return text_leading_run(text.sub(text_skip_spaces(text, from), max_length + 1), CC_NAME);
}

position end_of(text_span text, text_span part) { return text.offset_of(part) + part.len; }

// Whether no letter touches the `length` bytes at `start`.
bool stands_alone(text_span text, position start, i64 length) {
  return !text[start - 1].is(CC_LETTER) && !text[start + length].is(CC_LETTER);
}

bool is_near_line_start(text_span text, position at) {
  // Looks at the nine bytes before `at`, so up to eight bytes of indentation or braces may stand
  // between the line break and the word.
  return text_count_bytes(text.slice(at - 9, at), "\r\n") > 0;
}

// Searches the last 1024 bytes and takes the first hit that passes all three tests; a hit that
// fails only moves the search on.
position find_closing_catch(const rule_view& s) {
  for (position at = s.next(1141, s.len - 1024); at; at = s.next(1141, at + 4)) {
    if (s.text[at - 1] != '"' && stands_alone(s.text, at, 5) && is_near_line_start(s.text, at)) {
      return at;
    }
  }
  return NOT_FOUND;
}

// Searches from the middle of the script up to `handler` and takes the first hit that lies 300 to
// 3000 bytes before it. For a handler at 9000, that means offsets 6000 to 8700.
position find_try_before(const rule_view& s, position handler) {
  for (position at = s.next(576, s.len / 2); at < handler; at = s.next(576, at + 4)) {
    if (stands_alone(s.text, at, 3) && between(handler - at, 300, 3000) &&
        is_near_line_start(s.text, at)) {
      return at;
    }
  }
  return NOT_FOUND;
}

// The first line does not count: its start may lie outside the text.
bool has_line_with_condition(text_span text) {
  // Each turn drops the rest of the line and then the indentation of the next one, so a line that
  // begins with `if  (` matches while `else if (` does not.
  while (!text.empty()) {
    text = text.from(text_skip_line_break(text));
    text = text.from(text_count_leading_blanks(text));
    if (text.starts_with("if") && text[2 + text_count_leading_blanks(text.from(2))] == '(') {
      return true;
    }
  }
  return false;
}

// Takes the first chain of the two keywords that ends by `end`, past byte 200 and past the first
// quarter, with a conditional line in the 400 bytes before it. A chain beyond `end` stops the
// search; one that fails another test moves it on by four bytes.
position find_new_after_condition(const rule_view& s, position end) {
  for (position from = 0; from < end;) {
    const position creation = s.chain(25, from, {276, 1525});
    if (!(creation <= end)) break;
    if (!s.text[creation - 1].is(CC_LETTER) && creation > 200 && creation > s.len / 4 &&
        has_line_with_condition(s.text.slice(creation - 400, creation))) {
      return creation;
    }
    from = creation + 4;
  }
  return NOT_FOUND;
}

// The names on both sides of each " + " past the first third. Answers the part of `room` it filled.
std::span<text_span> collect_added_names(text_span text, std::span<text_span> room) {
  // In a text of 9000 bytes, sums count from 3000 up to 8950. The first '+' tried lies three bytes
  // in, so that the name before it can begin inside the range.
  const i64 start = text.len / 3;
  const i64 stop = text.len - 50;
  std::size_t count = 0;
  bool begins_sum = true;
  for (i64 plus = start + 3; plus < stop && count < room.size(); ++plus) {
    if (!(text.has_at(plus - 1, " + ") && text[plus - 2].is(CC_NAME))) continue;
    if (!text[plus + 2].is(CC_LETTER) && text[plus + 2] != '_') continue;
    // The left name is taken only at the first '+' of a sum, because at later ones it was already
    // stored as the right name. Thus `a + b + c;` gives a, b and c once each, and the ';' arms the
    // flag for the next sum.
    if (begins_sum) {
      room[count++] = text_trailing_run(text.slice(std::max(start, plus - 50), plus - 1), CC_NAME);
      begins_sum = false;
    }
    const text_span after = text.slice(plus + 2, std::min(stop, plus + 50));
    const position end = text_skip_class(after, CC_NAME);
    // A right name that fills its whole window has no end and is dropped. The room is checked
    // again because the left name may just have taken the last place.
    if (!end || count == room.size()) continue;
    room[count++] = after.first(end);
    begins_sum = after[end].is_any_of(");]");
  }
  return room.first(count);
}

// The double-quoted string within 20 bytes of the first mention of the name in two thirds of the
// text.
text_span string_after_first_mention(text_span text, text_span name) {
  // Sums are collected from the last two thirds and strings are sought in the first two, so the
  // middle third serves both.
  const text_span head = text.first(text.len - text.len / 3);
  position at = text_find(head, name);
  // Passes over hits inside longer names: for `ab`, both `cab` and `abc` are skipped until a bare
  // `ab` comes.
  while (text[at - 1].is(CC_NAME) || text[at + name.len].is(CC_NAME)) {
    at = text_find(head, name, at + 1);
  }
  return text_enclosed(text.sub(at + name.len, 20), '"', '"');
}

bool opens_encoded_string(text_span text, position quote) {
  return text[quote].is_quote() && text.has_at(quote + 1, "dmfy");
}

// At most one blank may stand between `+=` and the quote, hence the offset of 3 or 2.
bool is_appended_string(text_span text, position at) {
  return text.has_at(at, "+=") && text[at + (text[at + 2].is(CC_BLANK) ? 3 : 2)].is_quote();
}

// The f of the first eval(f(f...
text_span find_twice_applied_name(const rule_view& s) {
  // The inner name is read one byte past the length of the outer one, so `f(fx(` does not pass for
  // `f(f(`. Evals with other arguments are skipped, and the first match wins.
  for (const i32 eval : s.starts(672)) {
    if (s.text[eval + 4] != '(') continue;
    const text_span name = text_read_name(s.text.from(eval + 5));
    if (name.empty()) continue;
    const position end = end_of(s.text, name);
    if (s.text[end] == '(' && read_short_name(s.text, end + 1, name.len) == name) return name;
  }
  return {};
}

}  // namespace

// ---- Words that are spelled in pieces

i64 count_held(const rule_view& s, text_span text, keyword_list ids) {
  return std::ranges::count_if(ids, [&](keyword_id id) { return s.holds(text, id); });
}

// The three searches run backwards through the script: the handler first, then the attempt before
// it, then the creation before that, each bounded by the one found last.
i64 count_methods_spelled_in_lists(const rule_view& s) {
  const position handler = find_closing_catch(s);
  const position attempt = find_try_before(s, handler);
  const position creation = find_new_after_condition(s, attempt);
  list_strings strings;
  // Both stretches feed the same buffer, so a method counts wherever its name was listed. If
  // either collection fails, or `len` stays at 10 or less, the answer is 0 of a possible 7.
  if (!ruleset_js_collect_list_strings(s.text.slice(creation, attempt), strings) ||
      !ruleset_js_collect_list_strings(s.text.slice(attempt, handler), strings) ||
      strings.len <= 10) {
    return 0;
  }
  return count_held(s, strings.text(), {357, 45, 1469, 280, 238, 1186, 156});
}

// Strings are laid end to end in the order of the names. One that would reach the end of `out` is
// skipped, but shorter ones after it may still go in: with 90 of 100 bytes used, 10 bytes are
// refused and 9 are taken. At most 128 names are followed.
text_span join_strings_of_added_names(text_span text, std::span<char> out) {
  text_span room[128];
  i64 length = 0;
  for (const text_span name : collect_added_names(text, room)) {
    const text_span string = string_after_first_mention(text, name);
    if (length + string.len >= std::ssize(out)) continue;
    std::copy_n(string.data, string.len, out.data() + length);
    length += string.len;
  }
  return {out.data(), length};
}

// The order matters: operands are gathered, names among them are then given their strings, and
// only then is the text joined. `max_operands` may not exceed the 256 places of `room`. `count`
// tells how many operands were gathered, not how many turned into text.
joined_operands join_operands(text_span uses, i64 max_operands, text_span definitions,
                              std::span<char> out) {
  concat_operand room[256];
  const std::span<concat_operand> operands =
      text_collect_concat_operands(uses, std::span(room).first(max_operands));
  text_resolve_name_operands(definitions, operands);
  return {std::ssize(operands), text_join_string_operands(operands, out)};
}

// The first of the five with at least 16 '+' in its next 256 bytes decides alone, even if it
// fails. Its sum needs 513 joined bytes and at least four of the six keywords.
bool has_download_spelled_after_this(const rule_view& s) {
  for (const i32 self : first_starts(s, 103, 5)) {
    if (text_count_byte(s.text.sub(self, 256), '+') < 16) continue;
    char room[2048];
    const text_span joined = join_operands(s.text.from(self), 100, s.text.first(self), room).text;
    return joined.len >= 513 && count_held(s, joined, {34, 171, 1012, 839, 1469, 717}) > 3;
  }
  return false;
}

// A step is accepted when 'u' and 'n' stand one and two steps after the 'f'. With the 'f' at 20
// and a step of 3, they stand at 23 and 26, and the 200 bytes gathered run from 20 to 617. The
// first accepted step decides.
bool has_function_at_fixed_step(const rule_view& s, position declaration) {
  const position start = text_find(s.text.first(50), "'f", declaration) + 1;
  for (i64 step = 1; start + step <= 49; ++step) {
    if (s.text[start + step] != 'u' || s.text[start + 2 * step] != 'n') continue;
    char hidden[200];
    // The last byte to be copied has to lie in the first half, which keeps the loop below inside
    // the text.
    if (start + 199 * step >= s.len / 2) return false;
    for (i64 i = 0; i < 200; ++i) hidden[i] = static_cast<char>(s.text[start + i * step].value());
    return s.holds_all({hidden, 200}, {1651, 909, 926});
  }
  return false;
}

// ---- Long strings that begin with "dmfy"

bool sets_text_to_encoded_name(const rule_view& s) {
  // The name on the right of the assignment is sought again in the first half, where the first
  // single quote within 100 bytes of it has to open the string. Only its first mention there is
  // tried.
  const position value = value_assigned_after(s.text, s.word(1322, s.len / 2, WORD_END) + 4);
  const text_span name = read_short_name(s.text, value, 24);
  const position mention = text_find(s.text.first(s.len / 2), name);
  const position after = mention + name.len;
  return name.len <= 24 &&
         opens_encoded_string(s.text, text_find_byte(s.text.first(after + 100), '\'', after));
}

bool sets_text_to_encoded_string(const rule_view& s) {
  const position quote = value_assigned_after(s.text, s.word(1322, 0, WORD_END) + 4);
  return s.len - quote > s.len / 2 && opens_encoded_string(s.text, quote);
}

bool sets_late_text_to_early_name(const rule_view& s) {
  const position property = s.word(1322, 0, WORD_END);
  const text_span name = read_short_name(s.text, value_assigned_after(s.text, property + 4), 19);
  if (!(property > s.len - s.len / 5 && between(name.len, 3, 19))) return false;
  // Tries each offset from the end of the name up to 1023, so other text may stand between the
  // name and the string.
  for (position at = text_find(s.text.first(1024), name) + name.len; at < 1024; at += 1) {
    if (opens_encoded_string(s.text, at)) return true;
  }
  return false;
}

bool returns_encoded_string(const rule_view& s) {
  return std::ranges::any_of(s.starts(234), [&](i64 result) {
    // The four bytes may begin 7 to 26 bytes after the keyword; the slice ends at 30 so that a hit
    // at 26 still fits whole.
    return between(result, 1, s.len / 2) &&
           text_contains(s.text.slice(result + 7, result + 26 + 4), "dmfy");
  });
}

bool opens_with_encoded_list(const rule_view& s) {
  const position quote = text_find_byte(s.text.first(50), '[') + 1;
  return opens_encoded_string(s.text, quote) &&
         text_find_quoted(s.text.from(quote)).value_or(text_span()).len > s.len * 85 / 100;
}

// ---- Strings and what they are assigned to

i64 count_unused_string_names(text_span text) {
  i64 seen = 0;
  i64 unused = 0;
  for (text_span rest = text; !rest.empty() && seen < 20;
       rest = rest.from(text_skip_line_break(rest))) {
    const std::optional<string_assignment> line = text_parse_assignment(rest.first(1024));
    if (!(line && line->name.len > 4 && line->value.len > 29)) continue;
    ++seen;
    // The search begins one byte into the line, which keeps a name at its very start from finding
    // itself. Mentions on earlier lines do not count.
    unused += !text_contains(rest.from(1), line->name);
  }
  return unused;
}

bool has_unused_long_string(const rule_view& s) {
  const text_span declaration = s.first_gap(276, s.len - 21999, s.len - 18001);
  if (declaration.empty()) return false;
  const i64 start = s.text.offset_of(declaration);
  // The declaration ends here, so the opening quote needs 4098 bytes free of its like before this
  // point, and the name must not turn up from here on.
  const i64 next = start + declaration.len;
  const text_span name = text_read_name(s.text.sub(start + 4, 20));
  if (name.empty()) return false;
  const position quote = value_assigned_after(s.text, end_of(s.text, name));
  return s.text[quote].is_quote() && quote + 4098 < next &&
         !text_find_byte(s.text.sub(quote + 1, 4098), s.text[quote].value()) &&
         !text_contains(s.text.from(next), name);
}

bool opens_with_three_long_strings(const rule_view& s, position end) {
  return std::ranges::count_if(first_starts(s, 276, 3), [&](i64 declaration) {
           return declared_string(s.text.first(end), declaration).len > 1023;
         }) == 3;
}

bool declares_list_with_link(const rule_view& s, position declaration) {
  return opens_string_list(s.text.sub(declaration, 30)) &&
         s.next(1449, declaration) <= declaration + 1023;
}

bool evaluates_first_long_string(const rule_view& s) {
  const position eval = s.first(672);
  const position declaration = s.first(276);
  const text_span argument = read_short_name(s.text, eval + 5, 19);
  // The distance is tested before the parse, since a string of more than 4096 bytes cannot fit
  // into a shorter stretch.
  if (!(s.text[eval + 4] == '(' && between(argument.len, 3, 19) && declaration + 4096 < eval)) {
    return false;
  }
  const std::optional<string_assignment> declared =
      text_parse_assignment(s.text.slice(declaration + 4, eval));
  return declared && argument.starts_with(declared->name) && declared->value.len > 4096;
}

i64 count_declared_words(const rule_view& s) {
  return std::ranges::count_if(first_starts(s, 276, 29), [&](i64 declaration) {
    if (declaration >= s.len / 3) return false;
    const text_span value = declared_string(s.text, declaration);
    // The skip answers the first byte that is not a letter, so no answer means letters only.
    return value.len >= 5 && !text_skip_class(value, CC_LETTER);
  });
}

bool opens_with_function_in_string(text_span text) {
  const position quote = text_find_if(text.first(20), char_is_quote);
  if (text[quote + 1] != 'f') return false;
  const text_span string = text_find_quoted(text.from(quote)).value_or(text_span());
  return string.len >= 257 && text_find_byte(string, '(') && text_count_byte(string, '{') == 1;
}

bool has_tiny_strings_and_zero_strings(text_span text, position function) {
  i64 single = 0;
  i64 tiny = 0;
  i64 added = 0;
  for (const text_span string : text_quoted_strings(text.slice(function + 1, 1024))) {
    const i64 quote = text.offset_of(string) - 1;
    single += string.len == 1;
    tiny += string.len <= 3;
    // Tests the byte before the opening quote for '+', or the one before that if a blank comes
    // between.
    added += text[quote - (text[quote - 1].is(CC_BLANK) ? 2 : 1)] == '+';
  }
  // Seven strings of one byte suffice alone; four of them need four strings with a '+' before
  // them, and five of up to three bytes need two.
  return (single > 6 || (single > 3 && added > 3) || (tiny > 4 && added > 1)) &&
         count_strings_led_by_zero(text) >= 17;
}

bool has_long_escaped_argument(const rule_view& s, position start, position end) {
  const position closing = text_find_pattern(s.text, "\"))?;", start, end - 1);
  const position length = closing - start;
  const text_span argument = s.text.slice(start, closing + 1);
  // For an argument of 10000 bytes, '%' and the backslash each have to occur 500 to 1000 times.
  return length > s.len / 2 && between(text_count_byte(argument, '%'), length / 20, length / 10) &&
         between(text_count_byte(argument, '\\'), length / 20, length / 10) &&
         text_count_byte(argument, '"') < 100;
}

bool is_put_in_by_replace(const rule_view& s, keyword_id id) {
  const position word = s.first(id);
  const position replace = s.next(939, word - 40);
  return s.text[word - 1].is_quote() && replace < word && s.text[replace - 1].is_any_of("\"'.");
}

// The name is read backwards from the first match and has to begin at offset 2 or later.
bool appends_strings_to_one_name(text_span text) {
  const position append = text_find_pattern(text, "+=q", 0, 159);
  const text_span name = text_trailing_run(text.first(append), CC_NAME);
  return between(name.len, 3, 10) && append - name.len > 1 &&
         count_name_before(text, text.first(4096), name, "+=q") >= 40;
}

// Gives up at offset 101 if nothing was appended by then.
bool opens_with_appended_strings(text_span text) {
  i64 count = 0;
  for (i64 at = 0; at <= 1020; ++at) {
    if (count == 0 && at > 100) return false;
    count += is_appended_string(text, at);
  }
  return count > 20;
}

// ---- Names that come again

bool assigns_number_to_underscore(text_span text, position end) {
  // `value` is the offset just after the '='. In `x _ = 1234;` it is 5, with the underscore at 2,
  // and the four digits qualify.
  for (i64 value = 3; value <= end - 8; ++value) {
    if (!(text[value - 3] == '_' && text[value - 2].is(CC_BLANK) && text[value - 1] == '=' &&
          (value == 3 || text[value - 4].is(CC_BLANK)))) {
      continue;
    }
    const text_span window = text.sub(value, 7);
    const text_span number = window.from(text_skip_class(window, CC_BLANK));
    const i64 digits = text_leading_run(number, CC_DIGIT).len;
    if (between(digits, 4, 6) && !number[digits].is(CC_LETTER)) return true;
  }
  return false;
}

bool calls_eval_alias_at_end(const rule_view& s) {
  // The count of declarations serves as an offset.
  const i64 from = s.count(276) + 1;
  const position eval = find_eval_word(s, from);
  const text_span name = name_assigned_at(s.text, eval);
  if (!between(name.len, 2, 5)) return false;
  const text_span tail = s.text.last(20);
  // Each mention in the last 20 bytes is tried, because the name may come up there before it is
  // called.
  for (position use = text_find(tail, name); use; use = text_find(tail, name, use + 1)) {
    if (tail[use + name.len] == '(') return true;
  }
  return false;
}

// Functions are visited in ascending order, as the cached walk requires. The first one with a
// chain ending within 1023 bytes and exactly three of keyword 590 before that end decides, even if
// its name is too short.
bool has_often_called_decoder(const rule_view& s) {
  chain_walk decoding(s, 1024, {590, 490, 590, 763, 490});
  for (position function = s.next(1651, 1); function; function = s.next(1651, function + 1)) {
    const position end = decoding.from(function);
    if (!(end - function <= 1023 && s.count(590, function, end) == 3)) continue;
    const text_span name = text_read_name(s.text.sub(function + 8, 50));
    return name.len > 3 && count_name_before(s.text, s.text, name, "(") >= 31;
  }
  return false;
}

// Stopping at five names keeps the writes inside the array. Unfilled places stay empty and match
// nothing, as only function names of 3 to 9 bytes are compared. Repeats count: one function given
// to two evals makes two matches.
bool evaluates_own_functions(const rule_view& s) {
  std::array<text_span, 5> arguments;
  std::size_t kept = 0;
  for (const i32 eval : s.starts(672)) {
    if (s.text[eval + 4] != '(') continue;
    const text_span name = read_short_name(s.text, eval + 5, 9);
    if (!name.empty()) arguments[kept++] = name;
    if (kept == arguments.size()) break;
  }
  i64 matches = 0;
  for (const i32 function : s.starts(1651)) {
    const text_span name = read_short_name(s.text, function + 8, 9);
    if (between(name.len, 3, 9)) matches += std::count(arguments.begin(), arguments.end(), name);
  }
  return matches > 1;
}

bool evaluates_twice_decoded(const rule_view& s) {
  const text_span name = find_twice_applied_name(s);
  if (name.empty()) return false;
  // The first function of that name settles the answer: its four keywords have to come before the
  // next keyword 234.
  for (const i32 function : s.starts(1651)) {
    if (read_short_name(s.text, function + 8, name.len) == name) {
      return s.has_all({763, 660, 490, 1508}, function, s.next(234, function));
    }
  }
  return false;
}

// ---- Functions and declarations

bool has_one_unescaping_function(const rule_view& s) {
  i64 hits = 0;
  i64 misses = 0;
  position result = s.word(234, 0);
  for (position start = s.word(637, 1, WORD_START), next; start; start = next) {
    next = s.word(637, start + 1, WORD_START);
    const position end = next.or_else(s.len);
    const text_span tail = s.text.slice(end - 9, end);
    if (!(s.text[start - 1].is(CC_BLANK) &&
          tail[text_skip_class_back(tail, CC_BLANK, tail.len)].is_any_of("};"))) {
      continue;
    }
    if (between(end - start, 150, 500)) {
      // `result` only moves forward and is sought again once a stretch begins behind it, so the
      // same offsets are not gone over for each function.
      if (result < start) result = s.word(234, start);
      ++(s.next(572, result) < end ? hits : misses);
    } else if (between(end - start, 40, 120)) {
      hits += s.next(572, s.next(234, start)) < end;
    }
  }
  return hits == 1 && misses > 3;
}

// With a gap of 1000 and the last declaration at 5000, the next is sought from 5950 and has to
// come by 6050. Each hit becomes the base of the next step, so small deviations do not add up. One
// extra declaration in between is tolerated.
bool has_evenly_spaced_declarations(const rule_view& s, position second, i64 gap, i64 steps,
                                    position end) {
  position last = second;
  for (i64 step = 0; step < steps; ++step) {
    const position next = s.next(276, last + gap - 50);
    if (!(next < end && s.count(276, last + 4, next - 4) <= 1 && !s.has(1651, last, next) &&
          next - last <= gap + 50)) {
      return false;
    }
    last = next;
  }
  return true;
}

// `from` grows with each candidate, which the cached walk needs, and the loop ends once no further
// document comes before `join`.
bool has_quoted_document_before_evals(const rule_view& s, position from, position join) {
  chain_walk evals(s, 40, {672, 672, 763});
  while (from < join) {
    const position document = s.chain(30, from, {306, 1238});
    if (s.text[document - 1] == '"' && join - document > 2048 && evals.from(document) < join &&
        s.count(1651, document, join) == 1 && between(s.count(276, document, join), 3, 6) &&
        between(s.count(490, document, join), 1, 4)) {
      return true;
    }
    from = document + 1;
  }
  return false;
}

bool has_decoding_string_method(const rule_view& s, position end) {
  chain_walk results(s, 80, {763, 234});
  for (position from = 0; from < end;) {
    const position method = s.chain(40, from + 10, {616, 92, 1651});
    const position result = results.from(method);
    const i64 strings = s.count(616, method + 10, result);
    // The number of strings is held against the characters built: three uses of keyword 616 fit
    // two of 763. Otherwise it has to stay below the count of keyword 1044.
    if (between(result - method, 500, 2048) && strings > 0 &&
        (strings == s.count(763, method, result) + 1 || strings < s.count(1044, method, result))) {
      return true;
    }
    from = method + 1;
  }
  return false;
}

bool has_one_function_in_string(const rule_view& s) {
  i64 enclosed = 0;
  i64 assigned = 0;
  i64 quoted = 0;
  // The three counts may come from different functions. A quoted one has '"' right before it, so
  // it adds to neither of the others.
  for (const i32 function : s.starts(1651)) {
    if (function <= 1) continue;
    enclosed += s.text[function - 1] == '(';
    assigned += s.text[function - 1] == '=';
    quoted +=
        function > 2 && s.text.has_at(function - 2, "(\"") && s.text[function + 8].is_any_of(" (");
  }
  return enclosed > 0 && assigned > 0 && quoted == 1;
}

i64 count_functions_of_long_data(const rule_view& s) {
  i64 count = 0;
  for (position data = s.chain(40, 0, {637, 276}); data;) {
    const position next = s.next(276, data + 1);
    const position result = s.next(234, data);
    const bool is_long =
        next - data > 4096 && next < result && result - next < 1024 && s.has(1672, next, result);
    count += is_long;
    // After a hit the search goes on from `result`, so one stretch is not counted twice.
    data = s.chain(40, is_long ? result : data + 1, {637, 276});
  }
  return count;
}

// ---- Operators and comments

bool has_modulo_and_xor_of_codes(const rule_view& s, position end) {
  const auto is_operator = [](u8 byte) { return byte == '%' || byte == '^'; };
  bool has_modulo = false;
  bool has_xor = false;
  for (position code = s.first(590); code < end; code = s.next(590, code + 1)) {
    // Only the first '%' or '^' within 50 bytes of a code counts, so at least two codes are needed
    // to set both flags.
    const text_span after = s.text.sub(code, 50);
    const text_byte found = after[text_find_if(after, is_operator)];
    has_modulo |= found == '%';
    has_xor |= found == '^';
  }
  return has_modulo && has_xor;
}

bool has_character_from_shifted_bits(const rule_view& s) {
  // Two '<' make one shift. The counts are exact, so a second mask or OR within the 40 bytes fails
  // the call.
  return std::ranges::any_of(s.starts(763), [&](i64 call) {
    const text_span after = s.text.sub(call, 40);
    return call >= 1 && text_count_byte(after, '&') == 1 && text_count_byte(after, '<') == 2 &&
           text_count_byte(after, '|') == 1;
  });
}

i64 count_opening_comment_lines(text_span text) {
  i64 count = 0;
  for (int line = 0; line < 30; ++line) {
    text = text.from(text_skip_line_break(text));
    count += text.starts_with("//");
  }
  return count;
}
