/*
 * Scores a script by its shape: counts byte patterns in windows of the text, measures quoted
 * strings against the length of the whole, and steps from one keyword hit to the next. The
 * functions keep no state between calls. Each takes a text or a rule view, often with positions
 * that the caller has found, and gives back a yes or no, a count or a sum. Two of them copy text
 * into a buffer from the host and look for keywords in the copy. Offsets of strings are turned
 * into offsets of the whole text by closing_quote, so several string tests depend on how it
 * counts.
 */
#include "rules/general/general_file3_walks.h"

#include <algorithm>

#include "host/memory.h"
#include "rules/keyword_walks.h"
#include "rules/quoted_strings.h"
#include "text/carets.h"
#include "text/patterns.h"

// ---- Counts of byte patterns

bool has_empty_calls_around(text_span text, position try_block, position handler) {
  // A "()]" is also a "()", so eleven empty calls of which six stand before a ']' meet both counts
  // in the try block. The stretch before the block must be denser: 41 calls in about 1 KiB is one
  // in every 25 bytes.
  return text_count_pattern(text, "()", try_block, handler - 3) >= 11 &&
         text_count_pattern(text, "()", try_block - 1024, try_block - 2) >= 41 &&
         text_count_pattern(text, "()]", try_block, handler - 3) >= 6 &&
         stats_count_digits(text.first(1024)) >= 101 &&
         text_count_byte(text.first(1024), ':') >= 21;
}

bool has_appends_up_to(text_span text, position declaration) {
  // The count wanted grows in steps with the length: 21 for 4095 bytes, 31 for 4096, 61 from 6144
  // on. Both windows must reach it on their own. In a short text the windows may overlap, and an
  // append in the overlap then serves both.
  const i64 wanted = text.len <= 4095 ? 21 : text.len <= 6143 ? 31 : 61;
  const position append = text_find_pattern(text, "+=", 0, 1023);
  return text_count_pattern(text, "+=_q", declaration - 1024, declaration - 4) >= wanted &&
         text_count_pattern(text, "+=_q", append, append + 1020) >= wanted;
}

bool has_joints_throughout(text_span text) {
  const text_span probe = text.slice(1024, 2048);
  if (text_count_byte(probe, '+') <= 40) return false;
  if (text_count_byte(probe, '\'') <= 60 && text_count_byte(probe, '"') <= 60) return false;
  // The probes start at one, two, three and four fifths: in a text of 20000 bytes at 4000, 8000,
  // 12000 and 16000. One stretch with 60 joints or fewer fails the whole test.
  for (i64 fifth = 1; fifth <= 4; ++fifth) {
    if (count_string_joints(text, fifth * (text.len / 5), 2048) <= 60) return false;
  }
  return true;
}

bool has_number_array_and_late_strings(text_span text, position array) {
  const auto late = [text](std::string_view pattern) {
    // The window leaves out the last KiB. In a text of 10000 bytes it runs from 5904 to 8975.
    return text_count_pattern(text, pattern, text.len - 4096, text.len - 1025);
  };
  return text_count_pattern(text, "d,", array, array + 49) > 5 && late(",\"") > 29 &&
         late("(\"") > 4 && late("\".n") > 2 && late("\"+(\"") > 0;
}

bool has_string_lists_and_one_object(text_span text, position start) {
  const auto count = [text, start](std::string_view pattern) {
    return text_count_pattern(text, pattern, start, text.len - 6);
  };
  return count("q_+_(") > 4 && count("q_,_q") > 99 && count("()](") > 0 && count("=_{q") == 1 &&
         count("q.") > 9;
}

bool has_strings_as_first_arguments(text_span text) {
  const auto count = [text](std::string_view pattern) {
    return text_count_pattern(text, pattern, 0, text.len - 3);
  };
  // This look at the last 49 bytes comes first because it is cheap; the counts below each go
  // through nearly the whole text.
  if (text_count_pattern(text, "();", text.len - 49, text.len - 3) != 1) return false;
  const i64 opened = count("(q");
  const i64 continued = count("q,");
  return opened > 10 && continued > 10 && between(continued, opened - 1, opened + 1) &&
         count(")](") > 2 && count("q)") <= 4 && count("=_q") > 50;
}

bool has_dense_code_with_closing_call(text_span text) {
  const auto ends_with = [text](std::string_view pattern) {
    return text_find_pattern(text, pattern, text.len - 300, text.len - 3).found();
  };
  const text_span body = text.first(text.len - 1);
  return ends_with("()") && (ends_with("})") || ends_with(")}") || ends_with(")()")) &&
         text_count_bytes(body, "()") >= 801 && text_count_pattern(body, "q") >= 501 &&
         text_count_pattern(text, "q,") >= 81 && text_count_pattern(text, "(q") >= 31 &&
         text_count_pattern(text, ").") >= 21 && text_count_pattern(text, "[q") >= 2;
}

bool has_code_cut_into_strings(text_span text, i64 assignments) {
  const auto count = [text](std::string_view pattern) { return text_count_pattern(text, pattern); };
  return between(count("=_q"), assignments - 50, assignments + 50) && count("+_q") > 10 &&
         count("qq") > 10 && count(";q") > 5 && count(")q") > 5 && count(",_q") > 0 &&
         count("(q") > 10 && count("q.") > 5;
}

bool has_indexed_calls_in_tail(text_span text) {
  return text_count_pattern(text, "=", text.len - 500, text.len - 2) > 3 &&
         text_count_pattern(text, "](", text.len - 500, text.len - 2) > 3;
}

// ---- Quoted strings

namespace {

i64 closing_quote(text_span text, text_span string) { return text.offset_of(string) + string.len; }

// Whether these two bytes stand directly outside the string's quotes.
bool stands_between(text_span text, text_span string, char before, char after) {
  // A string's span leaves out its quotes, so the opening quote is at start - 1 and the byte
  // before it at start - 2. In x="ab"; the string starts at 3, '=' is at 1 and ';' at 3 + 2 + 1 =
  // 6. Blanks are not skipped: x= "ab"; does not count. The check on start keeps the first index
  // inside the text.
  const i64 start = text.offset_of(string);
  return start >= 3 && text[start - 2] == before && text[start + string.len + 1] == after;
}

bool is_plus_between_blanks(text_span gap) {
  return between(gap.len, 1, 5) && text_count_byte(gap, '+') == 1 &&
         std::ranges::all_of(gap, [](text_byte byte) { return byte.is_any_of("+ \t\n\r"); });
}

}  // namespace

bool has_long_concatenation(text_span text) {
  constexpr i64 UNJUDGED = 9;
  constexpr i64 JOINED = 250;
  const text_span inner = text.first(text.len - 1);
  i64 from = 1;
  // For the first nine strings just the length counts; from the tenth on, the gap before the
  // string must also be a lone '+' with at most four blanks. The walk thus needs 259 strings in a
  // row, and each is looked for in the 1024 bytes after the last closing quote.
  for (i64 seen = 0; seen < UNJUDGED + JOINED; ++seen) {
    const std::optional<text_span> string = text_find_quoted(inner.sub(from, 1024));
    if (!string || string->len < 5) return false;
    const text_span gap = text.slice(from, text.offset_of(*string) - 1);
    if (seen >= UNJUDGED && !is_plus_between_blanks(gap)) return false;
    from = closing_quote(text, *string) + 1;
  }
  return true;
}

bool has_long_string_just_before(text_span text, position call) {
  const auto found = find_quoted_string(
      text.from(1), [text](text_span string) { return per_hundred(string.len, text.len) >= 96; });
  return found && call == closing_quote(text, *found) + 2;
}

bool has_long_string_before_call(text_span text, position call, position eval) {
  const auto found = find_quoted_string(
      text.from(1), [text](text_span string) { return per_hundred(string.len, text.len) > 89; });
  if (!found) return false;
  const i64 closing = closing_quote(text, *found);
  return between(call, closing, closing + 5) && (eval < text.offset_of(*found) || eval > closing);
}

bool has_long_string_ending_in_call(text_span text) {
  const auto found = find_quoted_string(text.from(1), [text](text_span string) {
    // The first condition matters in short texts. In 400 bytes a string of 110 leaves 290 others,
    // which is few enough, but it is less than half of the text and is passed over.
    return text.len / 2 < string.len && text.len - string.len <= 299;
  });
  return found && found->has_at(found->len - 4, ")()");
}

bool has_long_string_before_comma(text_span text) {
  const auto found = find_quoted_string(text.from(1), [text](text_span string) {
    // No share of the text is asked for. In a text of 1000 bytes a string of one byte leaves 999
    // others, so there the first string that is not empty is taken.
    return string.len >= 1 && text.len - string.len <= 1023;
  });
  return found && text[closing_quote(text, *found) + 1] == ',';
}

bool consists_of_assigned_strings(text_span text) {
  i64 count = 0;
  i64 total = 0;
  for (const text_span string : text_quoted_strings(text)) {
    if (string.len > 100 && stands_between(text, string, '=', ';')) {
      ++count;
      total += string.len;
    }
  }
  return count >= 4 && percent(total, text.len) >= 86;
}

bool has_assigned_and_numeric_strings(text_span text) {
  i64 numeric = 0;
  i64 assigned = 0;
  for (const text_span string : text_quoted_strings(text)) {
    numeric += string[0].is(CC_DIGIT) && stands_between(text, string, '(', ',');
    assigned += !string.empty() && stands_between(text, string, '=', ';');
  }
  return numeric > 25 && assigned > 50;
}

i64 count_strings_opening_with_sign(text_span text) {
  return count_quoted_strings(text, [](text_span string) {
    return string.len >= 2 && !string[0].is(CC_LETTER | CC_DIGIT);
  });
}

// A want of memory only fails this test; the scan goes on.
bool strings_spell_downloader(const rule_view& s) {
  // A buffer as long as the loaded text is enough as long as no two strings overlap, since the
  // quotes are dropped and nothing is added. The strings are joined without a separator, so a
  // keyword that was cut into pieces becomes whole again.
  const auto buffer = host_array<char>::for_overwrite(s.state.host, s.loaded.len);
  if (!buffer) return false;
  char* end = buffer.data();
  for (const text_span string : text_quoted_strings(s.loaded)) {
    end = std::copy_n(string.data, string.len, end);
  }
  return s.holds_all({buffer.data(), end - buffer.data()}, {502, 1469, 926, 1012, 839});
}

// ---- Lists and literals

namespace {

// Whether the list from `start` to the next `closing` is most of the text and dense with strings
// in the kind of quote that comes first in it.
bool is_dominant_string_list(text_span text, position start, position first_item,
                             text_span closing) {
  const text_byte quote = text[text_find_if(text, char_is_quote, first_item)];
  if (!quote.exists()) return false;
  const text_span list = text.slice(start, text_find(text, closing, start));
  // The pair has no terminating zero, so its length is passed with it. In a list of 1000 bytes it
  // must occur about 110 times, which means items of some six letters at most on average.
  const char item_end[] = {static_cast<char>(quote.value()), ','};
  return per_hundred(list.len, text.len) >= 81 &&
         per_hundred(text_count(list, {item_end, 2}), list.len) >= 11;
}

position find_constructor_with_string(const rule_view& s) {
  for (const i64 array : s.starts(1075)) {
    if (array + 7 < s.len && text_has_pattern_at(s.text, "_(q", array + 5)) return array;
  }
  return NOT_FOUND;
}

// The quote that ends the last item of an array which is indexed, or has a member taken, at once.
position find_end_of_used_array(text_span text, position start, i64 last) {
  for (position quote = text_find_pattern(text, "q]", start, last); quote;
       quote = text_find_pattern(text, "q]", quote + 1, last)) {
    if (text[quote + 2].is_any_of(".[")) return quote;
  }
  return NOT_FOUND;
}

}  // namespace

bool consists_of_string_list(const rule_view& s) {
  const position constructor = find_constructor_with_string(s);
  if (is_dominant_string_list(s.text, constructor, constructor + 5, ");")) return true;
  const position literal = text_find_pattern(s.text, "=_[q", 0, s.len - 4);
  return is_dominant_string_list(s.text, literal, literal, "];");
}

bool has_long_object_literal(text_span text) {
  const position opening = text_find_pattern(text, "=_{q", 0, text.len - 4);
  return text_find(text, "};", opening) - opening > 600;
}

i64 count_arrays_used_at_once(text_span text) {
  constexpr i64 LAST = 2047;
  i64 arrays = 0;
  position opening = text_find_pattern(text, "=_[", 0, LAST);
  while (opening > 0) {
    const position end = find_end_of_used_array(text, opening, LAST);
    // Five commas before the closing quote make six items; commas inside the strings count too.
    // The first shorter array ends the count, even if longer ones follow it.
    if (text_count_byte(text.slice(opening, end), ',') <= 4) break;
    ++arrays;
    opening = text_find_pattern(text, "=_[", end, LAST);
  }
  return arrays;
}

bool has_function_with_number_lists(const rule_view& s) {
  return std::ranges::any_of(s.starts(1651), [&s](i64 function) {
    return text_count_pattern(s.text, "d],", function, function + 199) > 20;
  });
}

bool has_call_with_long_string(const rule_view& s) {
  for (const i64 declaration : s.starts(276)) {
    const position opening = text_find_pattern(s.text, ")(q", declaration, declaration + 29) + 2;
    if (!opening) continue;
    const position closing = text_find_byte(s.text, s.text[opening].value(), opening + 1);
    // The first declaration with such a call decides, and later ones are not tried. A string of
    // 8000 bytes in a text of 10000 gives 80 and passes.
    return between(per_hundred(closing - (opening + 1), s.len), 75, 90);
  }
  return false;
}

// ---- Keyword walks

i64 sum_wide_declaration_gaps(const rule_view& s, position end) {
  i64 sum = 0;
  for (position declaration = s.first(276); declaration < end;) {
    const position next = s.next(276, declaration + 4);
    // A gap counts in full if it opens before `end`, wherever it closes. With declarations at 0,
    // 5000, 6000 and 12000 and `end` at 10000, the sum is 5000 + 6000 = 11000, and the walk stops
    // at 12000.
    if (next - declaration > 4096) sum += *(next - declaration);
    declaration = next;
  }
  return sum;
}

bool has_dominant_statement(const rule_view& s) {
  const i64 limit = s.len - s.len / 4;
  i64 previous = 0;
  for (const i64 declaration : s.starts(276)) {
    if (declaration - previous > limit) return true;
    previous = declaration;
  }
  return text_find(s.text, "];", s.len - 2048) - previous > limit;
}

bool has_like_named_strings(const rule_view& s, position declaration) {
  const text_byte initial = s.text[declaration + 4];
  i64 alike = 0;
  for (position from = declaration + 1; from < declaration + 2048;) {
    const position next = s.next(276, from);
    alike += s.text[next + 4] == initial;
    from = next + 1;
  }
  return alike > 50 && text_count_pattern(s.text, "=?'", declaration, declaration + 2047) > 50;
}

bool has_script_written_before_link(const rule_view& s) {
  position from = 0;
  for (int trial = 0; trial < 5; ++trial) {
    const position link = s.chain(300, from, {1595, 306, 1255, 1362, 992, 1644, 53});
    if (!link || link <= 400) return false;
    if (s.chain(100, link - 400, {1238, 45, 920, 1449}) < link) return true;
    from = link + 1;
  }
  return false;
}

namespace {

// Whether a ')' follows exactly two semicolons, with no apostrophe before it.
bool is_plain_loop_head(text_span head) {
  int semicolons = 0;
  for (const u8 byte : head) {
    // A ')' before the second semicolon belongs to a call within the head, as in (i=0;i<f();i++),
    // and is passed over.
    if (byte == ')' && semicolons == 2) return true;
    if (byte == '\'' || (byte == ';' && ++semicolons == 3)) break;
  }
  return false;
}

// The name before the last '=' of the stretch; empty unless a blank stands before it there.
text_span last_assigned_name(text_span stretch) {
  const position last = text_skip_class_back(stretch, CC_BLANK, text_find_last_byte(stretch, '='));
  const text_span name = text_trailing_run(stretch.first(last + 1), CC_NAME);
  return stretch[last - name.len].is(CC_BLANK) ? name : text_span();
}

bool opens_assigned_string(text_span text, position function) {
  return text[function - 1] == '(' && text[function - 2].is_quote() &&
         (text[function - 3] == '=' || text.has_at(function - 4, "= "));
}

}  // namespace

bool has_plain_loop_before(const rule_view& s, position end) {
  position loop = s.next(1007, s.len / 2 + 1);
  for (int trial = 0; trial < 5 && loop < s.len - 40; ++trial) {
    // The first plain head settles the answer, yes or no. Only loops whose heads are not plain use
    // up the five trials.
    if (is_plain_loop_head(s.text.sub(loop, 40))) return end - 120 <= loop && loop < end;
    loop = s.next(1007, loop + 1);
  }
  return false;
}

bool has_eval_alias_used_at_end(const rule_view& s, position declaration) {
  const position eval = find_eval_word(s, declaration + 1);
  const text_span name = last_assigned_name(s.text.slice(eval - 19, eval + 1));
  const text_span tail = s.text.last(20);
  return between(name.len, 2, 10) && tail[text_find(tail, name) + name.len].is_any_of("](");
}

bool has_quoted_function_expression(const rule_view& s) {
  const position early = s.first(1651);
  return (between(early, 6, 49) && opens_assigned_string(s.text, early)) ||
         opens_assigned_string(s.text, s.next(1651, s.len - 1024));
}

// A want of memory only fails this test; the scan goes on.
bool hides_download_command(const rule_view& s, position start, position stop) {
  const text_span command = s.text.slice(start, stop);
  if (text_count_bytes(command, "^-") <= 8) return false;
  const host_array<char> buffer(s.state.host, command.len);
  // Taking out carets can just shorten the command, so a buffer of its own length is enough.
  if (!buffer) return false;
  const text_span plain = text_copy_without_carets(command, {buffer.begin(), buffer.end()});
  return s.holds_in_order(plain, {1621, 1090, 428, 481, 171});
}
