/*
 * Tests over script text that take positions a caller has already found and answer with a yes or
 * no, a count or a verdict. They mix byte loops with keyword searches, in which a number such as
 * 276 or 1651 stands for one keyword. The helpers in the unnamed namespace find a name, a block or
 * a call, and the exported functions build on them, most often by starting one search where the
 * last one ended. Nothing is kept between calls: what a test knows comes in through the view and
 * the positions it is given.
 */
#include "rules/content_type/js_file1_walks.h"

#include <algorithm>

#include "rules/content_type/declarations.h"
#include "rules/keyword_walks.h"
#include "text/scanners.h"

namespace {

// Lets has_open_write_save refuse a keyword that is the tail of a longer word.
bool follows_letter(const rule_view& s, position at) { return s.text[at - 1].is(CC_LETTER); }

// Every second byte up to an apostrophe, with runs of spaces folded.
text_span take_every_second_byte(text_span text, std::span<char> out) {
  i64 taken = 0;
  // An apostrophe ends the walk when it falls on a byte that would be taken; on a skipped byte it
  // goes unseen. From "f-u-n" the bytes at 0, 2 and 4 give "fun". A full buffer ends the walk too,
  // so 1024 places cover some 2048 bytes of text, or more where spaces are folded.
  for (i64 at = 0; at < text.len && text[at] != '\'' && taken < std::ssize(out); at += 2) {
    // Folding starts at the third byte taken: of three spaces at the start, two are kept and the
    // third is dropped.
    if (text[at] == ' ' && taken >= 2 && out[taken - 1] == ' ') continue;
    out[taken++] = text.data[at];
  }
  // The span points into the caller's buffer, so it must not outlive it.
  return {out.data(), taken};
}

// From the first '{' to the first '}' that is in no string in apostrophes; 0 without them.
i64 first_block_length(text_span text) {
  const position opening = text_find_byte(text, '{');
  bool in_string = false;
  for (position at = opening; at < text.len; at += 1) {
    // The byte at `opening` is '{', so the look back at the byte before an apostrophe stays inside
    // the block. An apostrophe after a backslash leaves the string open.
    if (text[at] == '\'' && text[at - 1] != '\\') in_string = !in_string;
    // Nesting is not followed: "{a{b}c}" gives 4, the distance from the first '{' to the inner
    // '}'.
    if (text[at] == '}' && !in_string) return *(at - opening);
  }
  return 0;
}

// The last of the nine bytes before `stop` that is no space.
position last_mark_before(text_span text, position stop) {
  for (position at = stop - 1; at >= stop - 9; at -= 1) {
    if (text[at] != ' ') return at;
  }
  return NOT_FOUND;
}

// True when the name is the whole index: in "[ab]" a start of 1 and a length of 2 test the bytes
// at 0 and 3.
bool is_in_brackets(text_span text, position start, i64 length) {
  return text[start - 1] == '[' && text[start + length] == ']';
}

constexpr i64 PREFIXED_NAME_LENGTH = 9;

// The name that begins with 'a' and ends before `stop`; empty if there is none.
text_span prefixed_name_before(text_span text, position stop) {
  // With `stop` at 50 the name is the nine bytes from 41 to 49. The first of them is tested for
  // 'a'; the other eight are taken as they are.
  const position start = stop - PREFIXED_NAME_LENGTH;
  return text[start] == 'a' ? text.slice(start, stop) : text_span();
}

text_span last_assigned_prefixed_name(text_span text, position limit) {
  // Walks back to the nearest '=' with such a name directly before it. The lower limit of 10 keeps
  // the start of the name at 1 or later.
  for (position at = limit; at >= 10; at -= 1) {
    if (text[at] != '=') continue;
    if (const text_span name = prefixed_name_before(text, at); !name.empty()) return name;
  }
  return {};
}

// The '[' of the first prefixed name that is indexed by a string, in the 1024 bytes at `from`.
position first_index_of_prefixed_name(text_span text, position from) {
  for (position at = from; at < from + 1024; at += 1) {
    if (text.has_at(at, "['") && !prefixed_name_before(text, at).empty()) return at;
  }
  return NOT_FOUND;
}

// The first try in the last fifth of the text that begins a statement.
position late_try(const rule_view& s) {
  for (position at = s.next(576, s.len - s.len / 5 + 1); at; at = s.next(576, at + 1)) {
    // Values below '!' are the blank and the control characters, so a line break or a tab before
    // the word serves as well as a semicolon.
    const text_byte before = s.text[at - 1];
    if ((before.value() < '!' || before == ';') && between(s.text[at + 3].value(), 0, '{')) {
      return at;
    }
  }
  return NOT_FOUND;
}

// The first function that follows '(' or '!' and is 11 to 39 declarations away from `end`.
position function_expression_before(const rule_view& s, position end) {
  // The choice hangs on `end`, not on the length of the text. With `end` at 5000 in a text of 5200
  // bytes the search starts at 2208; the 8 added below leaves room for the two bytes read before a
  // hit.
  const i64 from = end <= 4096 ? 0 : s.len - 3000;
  for (position at = s.next(1651, from + 8); at; at = s.next(1651, at + 8)) {
    // A letter before the bracket means a call that takes the function as its argument, and a
    // letter after the eight bytes of the keyword means a longer word. Both are passed over.
    if (s.text[at - 2].is(CC_LETTER) || s.text[at + 8].is(CC_LETTER)) continue;
    if (s.text[at - 1].is_any_of("(!") && between(s.count(276, at, end), 11, 39)) return at;
  }
  return NOT_FOUND;
}

// Whether, after any spaces, a byte is followed by its successor, as in "()". "{|" does not count.
bool begins_with_successive_bytes(text_span text) {
  for (i64 at = 0; at < 12 && text[at] != '{'; ++at) {
    // ')' is the byte value after '(', so an empty parameter list passes and "(a" fails.
    if (text[at + 1] == text[at].value() + 1) return true;
    if (text[at] != ' ') break;
  }
  return false;
}

bool calls_open_then_send(const rule_view& s, position from, position end) {
  position at = from;
  for (int pass = 0; pass < 3; ++pass) {
    at = s.next(357, at + 1);
    // A hit without a dot before it uses up one of the three passes. After a hit with a dot, the
    // next pass goes on from the 238 that was found, not from the 357.
    if (s.text[at - 1] != '.') continue;
    at = s.next(238, at);
    if (s.text[at - 1] == '.' && at < end) return true;
  }
  return false;
}

verdict judge_declarations(text_span code, i64 declarations) {
  const byte_histogram bytes = stats_build_histogram(code);
  const i64 digits = stats_hist_digit_count(bytes);
  // Brackets must pair up, both kinds of quotes must be equally frequent, and there must be about
  // one semicolon for each '(' and each declaration. With 12 of both, 9 to 15 semicolons pass.
  if (bytes['['] == bytes[']'] && bytes['\''] == bytes['"'] &&
      between(bytes[';'], bytes['('] - 3, bytes['('] + 5) &&
      between(bytes[';'], declarations - 3, declarations + 3)) {
    // Asked first, so it wins where both ranges of digits fit: 120 digits in 500 bytes would suit
    // the second test too, which takes 100 to 250.
    if (between(digits, 20, 150) && between(bytes['='], declarations, 3 * declarations)) {
      return {20186, 27};
    }
    if (between(digits, code.len / 5, code.len / 2) &&
        between(bytes['='], declarations - 2, declarations + 3)) {
      return {20187, 27};
    }
  }
  // Code that fits neither shape still gets a verdict, so this function does not return NO_MATCH.
  return {20174, 2};
}

}  // namespace

bool has_zeros_of_unicode_escapes(text_span text) {
  const i64 zeros = text_count_byte(text, '0');
  const i64 escapes = text_count_byte(text, 'u');
  return zeros > 30 && between(zeros, 2 * escapes, 3 * escapes);
}

bool has_each_syntax_byte(const rule_view& s, i64 min_count) {
  // Asks the same limit of each listed byte on its own, so listing a byte twice does not raise
  // what is asked of it.
  return std::ranges::all_of(FUNCTION_SYNTAX_BYTES,
                             [&](u8 byte) { return s.hist(byte) >= min_count; });
}

i64 count_frequent_letters(const rule_view& s) {
  i64 count = 0;
  for (u8 letter = 'a'; letter <= 'z'; ++letter) count += s.hist(letter) > 100;
  return count;
}

bool has_repeating_stretch(text_span text, position start) {
  for (position at = start; at <= start + 3000; at += 1000) {
    // Three single bytes are compared before the 100 bytes are. They also narrow the result: a
    // stretch whose first two bytes differ is not reported, even if it does come again.
    if (text[at] == text[at + 100] && text[at] == text[at + 1] &&
        text.has_at(at + 1000, text.sub(at, 100))) {
      return true;
    }
  }
  return false;
}

bool has_interleaved_function(const rule_view& s, position declaration) {
  const position quote = text_find(s.text.first(21), "'f", declaration + 4);
  char room[1024];
  // Starts at the 'f' after the apostrophe, so that the letters of the hidden code fall on the
  // even offsets.
  const text_span hidden = take_every_second_byte(s.text.from(quote + 1), room);
  return hidden.len > 80 && s.holds_in_order(hidden, {1651, 909, 926, 1012});
}

bool has_raw_string_up_to_tail(const rule_view& s, position from) {
  // Both searches run over the raw bytes, so `from` has to be a position in them too.
  const position opening = text_find_byte(s.raw, '\'', from);
  return text_find_byte(s.raw, '\'', opening + 1) > s.raw.len - 500;
}

bool has_hex_string_before_loop(const rule_view& s, position loop, position eval) {
  // The closing quote must be one of the five bytes before the loop.
  const position closing = text_find_byte(s.text.first(loop), '"', loop - 5);
  if (!(closing > 1024)) return false;
  const text_span window = s.text.first(closing).last(3000);
  // Walks back over hex digits from the closing quote and turns the place in the window into one
  // in the whole text. The byte that stopped the walk has to be the opening quote.
  const position opening =
      text_skip_class_back(window, CC_HEX, window.len) + s.text.offset_of(window);
  if (s.text[opening] != '"') return false;
  const i64 head = std::max<i64>(*opening - 50, 0);
  return between(eval - head, 2000, 3000) && s.chain(40, head, {837, 276, 276});
}

bool has_loop_over_early_name(const rule_view& s) {
  const position bound = s.chain(40, 0, {1007, 1254});
  const position body = s.chain(20, bound, {591, 113});
  const position execute = s.next(425, bound);
  // The body must begin within 500 bytes of the bound and before the first 425, which itself must
  // lie at 7001 or later.
  if (!(body < execute && execute >= 7001 && body < bound + 500)) return false;
  const text_span head = s.text.first(bound + 20);
  const position opening = text_find_byte(head, '(', bound + 3);
  const position closing = text_find_byte(head, ')', opening);
  const text_span name = head.slice(opening + 1, closing);
  // A name of 6 bytes must occur in the first 356 bytes of the text, and again in the 12 bytes
  // from `body` on.
  return name.len > 3 && closing < execute && text_contains(s.text.first(name.len + 350), name) &&
         text_contains(s.text.sub(body, 2 * name.len), name);
}

bool has_head_function_at_listener(const rule_view& s) {
  if (!(s.first(1651) == 0)) return false;
  const position listener = s.next(375, s.len - 100);
  // The name starts at 9, behind the eight bytes of the keyword and one more. Its '(' must come
  // within the first 26 bytes.
  const text_span name = s.text.slice(9, text_find_byte(s.text.first(26), '(', 9));
  // The comparison with `listener` has to stay ahead of the slice, whose start would otherwise
  // fall before the text.
  return text_contains(s.text.from(listener), name) && name.len + 30 < listener &&
         text_contains(s.text.slice(listener - name.len - 30, listener), name);
}

bool has_reversals_after_function_name(const rule_view& s, position function) {
  const text_span head = s.text.first(30);
  const position start = text_find_class(head, CC_LETTER, function + 8);
  const text_span name = head.slice(start, text_skip_class(head, CC_NAME, start));
  if (name.len < 5) return false;
  position at = text_find(s.text, name, s.len - 2048);
  // Goes on ten bytes past the last find, so that one reversal is not counted twice.
  for (int reversal = 0; reversal < 8; ++reversal) at = s.chain(30, at + 10, {283, 1288, 846});
  return at.found();
}

verdict judge_eval_alias(const rule_view& s, position declaration) {
  const text_span text = s.text;
  const position eval = find_eval_word(s, declaration + 1);
  const text_span name = name_assigned_at(text, eval);
  if (!between(name.len, 2, 5)) return NO_MATCH;

  // The order of the tests decides the verdict. A name near the end wins over an index at its
  // first use, that one over a call in the last 1024 bytes, and an index at a later use comes
  // last.
  if (text_contains(text.last(20), name) &&
      (between(s.len, 1024, 4096) || between(s.len, 7000, 12000))) {
    return {20159, 27};
  }
  // Four bytes past the start of the assigned name, to get beyond the assignment itself.
  const position first_use = text_find(text.first(s.len - 6), name, text.offset_of(name) + 4);
  if (is_in_brackets(text, first_use, name.len)) return {20178, 27};
  if (s.len > 1024 && text[text_find(text, name, s.len - 1024) + name.len] == '(') {
    return {20207, 27};
  }
  const text_span body = text.slice(eval + 4, s.len - 1);
  for (position use = text_find(body, name); use; use = text_find(body, name, use + 1)) {
    if (is_in_brackets(body, use, name.len)) return {20178, 27};
  }
  return NO_MATCH;
}

bool has_prefixed_aliases(const rule_view& s, position self, position handler) {
  const text_span alias = last_assigned_prefixed_name(s.text, self);
  position creation = self;
  for (int pass = 0; pass < 3; ++pass) {
    creation = s.next(1525, creation + 4);
    // Each of the three creations must name the alias within 20 bytes and lie more than 20 bytes
    // before the handler.
    if (!(creation + 20 < handler && text_contains(s.text.sub(creation, 20), alias))) return false;
  }
  if (creation < 1025) return false;

  const position bracket = first_index_of_prefixed_name(s.text, creation);
  if (!(s.len - bracket >= 1025)) return false;
  const text_span object = prefixed_name_before(s.text, bracket);
  position use = bracket;
  for (int pass = 0; pass < 4; ++pass) {
    use = text_find(s.text, object, use + object.len);
    // It is the very next occurrence of the name that must be indexed; one plain use among the
    // four ends the test.
    if (!(s.text[use + object.len] == '[' && s.len - use >= 21)) return false;
  }
  return true;
}

bool has_late_call_of_method(const rule_view& s, position method, position result) {
  const position attempt = late_try(s);
  const position statement = text_find_class(s.text.first(attempt + 50), CC_LETTER, attempt + 3);
  const text_span call = s.text.sub(statement, 100);
  if (text_count_bytes(call, "[]") <= 1 || text_count_bytes(call, "()") <= 1) {
    return false;
  }
  const text_span head_name = text_leading_run(s.text, CC_LETTER);
  if (!between(head_name.len, 4, 29)) return false;

  const position parenthesis = text_find_byte(s.text.first(result), '(', method + 11);
  const text_span method_call = s.text.slice(method + 10, parenthesis + 1);
  const position use = text_find(s.text, head_name, method);
  // The slice holds the method's name with its '(', so the late code must call it and not just
  // mention it. The text's opening word must also come again after `method`, with a '+' at most
  // three bytes away; `use > 3` keeps that slice inside the text.
  return text_contains(s.text.from(attempt), method_call) && use > 3 &&
         text_find_byte(s.text.slice(use - 3, use + head_name.len + 3), '+');
}

bool has_run_of_like_functions(const rule_view& s, position declaration) {
  int good = 0;
  int bad = 0;
  i64 reference = 0;
  position end = declaration;
  for (int pass = 0; pass < 50; ++pass) {
    const position start = end;
    end = s.next(637, start + 8);
    if (!end) break;
    if (end - start > 200) ++bad;
    const i64 length = first_block_length(s.text.slice(start, end));
    // The first block found sets the measure and scores nothing, which leaves at most 49 of the 50
    // passes to score.
    if (reference == 0) {
      reference = length;
      continue;
    }
    // With a reference of 100, lengths from 51 to 139 pass.
    if (length <= reference / 2 || length >= reference + 40) {
      ++bad;
    } else if (const position mark = last_mark_before(s.text, end)) {
      ++(s.text[mark] == ';' || s.text.has_at(mark - 1, "*/") ? good : bad);
    }
    // A pass that adds two can step over this limit.
    if (bad == 10) return false;
  }
  return good > 40;
}

i64 count_close_declaration_pairs(const rule_view& s) {
  i64 count = 0;
  position second = 200;
  for (int pair = 0; pair < 50 && second; ++pair) {
    const position first = s.next(276, second + 4);
    second = s.next(276, first + 4);
    // Measures within a pair, 11 to 19 bytes, and not from one pair to the next.
    count += 10 < second - first && second - first < 20;
  }
  return count;
}

bool has_open_write_save(const rule_view& s, position from, position end) {
  position open = from;
  for (int pass = 0; pass < 3; ++pass) {
    open = s.next(357, open + 1);
    const position write = s.next(45, open);
    const position save = s.next(1469, write);
    // The whole run from open to save must take 80 to 300 bytes. If it fails, the next pass looks
    // for a later 357 and finds its own write and save.
    if (save < end && between(save - open, 80, 300) && !follows_letter(s, open) &&
        !follows_letter(s, write) && !follows_letter(s, save)) {
      return true;
    }
  }
  return false;
}

i64 count_declarations_at_line_start(const rule_view& s, position end) {
  i64 count = 0;
  for (const i32 start : s.starts(276)) {
    count += s.text[start - 1].is_any_of("\n\r");
    if (start + 1 >= end) break;
  }
  return count;
}

bool has_try_that_sends_and_closes(const rule_view& s, position handler) {
  for (position at = s.next(576, s.len - 1024); at < handler; at = s.next(576, at + 1)) {
    // No other 1141 may stand between the two, so the handler belongs to this try. The count stops
    // 10 bytes short of the handler.
    if (between(handler - at, 200, 1024) && s.count(1141, at, handler - 10) == 0 &&
        s.count(626, at, handler) == 1 && s.count(238, at, handler) == 1) {
      return true;
    }
  }
  return false;
}

verdict judge_requesting_function(const rule_view& s, position end) {
  const position function = function_expression_before(s, end);
  if (!begins_with_successive_bytes(s.text.from(function + 8))) return NO_MATCH;
  const position loop = s.chain(130, function, {1007, 1013, 576, 276});
  const i64 declarations = s.count(276, function, loop);
  // With the function at 1000, the loop at 2500 and `end` at 3200 the distances are 1500 and 700,
  // and both pass.
  if (!(between(end - loop, 400, 2048) && between(declarations, 9, 39) &&
        between(loop - function, 500, 3000) && calls_open_then_send(s, loop, end))) {
    return NO_MATCH;
  }
  // What is judged ends at the loop, so the bytes of the request itself do not shift the counts.
  return judge_declarations(s.text.slice(function, loop), declarations);
}
