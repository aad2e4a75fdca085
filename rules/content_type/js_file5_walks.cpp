/*
 * Settles matches that keyword counts leave open, by measuring windows of bytes and by walking
 * from one keyword start to the next. The byte loops judge the text alone, through histograms,
 * samples and runs, while the walks ask the rule view for positions and feed one answer into the
 * next search. In judge_closing_functions a short function sets the helper kind, and a later long
 * function must fit that kind. No state outlives a call.
 */
#include "rules/content_type/js_file5_walks.h"

#include <algorithm>

#include "rules/keyword_walks.h"
#include "text/scanners.h"

namespace {

// A script may end in a short function of one of two kinds, and after it a long one to match.
enum class helper_kind { NONE, WITH_EXEC, WITH_REPLACE };

// The caller passes the start of the next function as end. With 3 or 4 returns both kinds can fit,
// and the exec test goes first.
helper_kind kind_of_helper(const rule_view& s, position name, position end) {
  if (!between(end - name, 200, 400)) return helper_kind::NONE;
  const i64 returns = s.count(234, name, end);
  if (between(returns, 3, 5) && between(s.count(11, name, end), 3, 5) &&
      s.has_all({318, 1532}, name, end)) {
    return helper_kind::WITH_EXEC;
  }
  // With 2 returns keyword 939 must occur exactly once, with 4 returns one to three times.
  if (between(returns, 2, 4) && between(s.count(939, name, end), 1, returns - 1) &&
      between(s.count(1362, name, end), 3, 5)) {
    return helper_kind::WITH_REPLACE;
  }
  return helper_kind::NONE;
}

bool is_function_with_switch(const rule_view& s, position name) {
  const position end = s.next(234, s.chain(200, name, {747, 1300}));
  const i64 cases = s.count(1140, name, end);
  return end - name > 500 && s.count(114, name, end) == 1 && between(cases, 2, 4) &&
         between(s.count(733, name, end), cases, cases + 2) &&
         between(s.count(1362, name, end), 4, 10);
}

bool is_function_with_scheme_tests(const rule_view& s, position name) {
  // The width of 50 limits how close the keywords lie to one another, not their distance from
  // name, so end can still lie over 1000 bytes on.
  const position end = s.chain(50, name, {234, 733, 234, 733});
  const i64 tests = s.count(63, name, end);
  return end - name > 1000 && between(s.count(733, name, end), 3, 6) && between(tests, 6, 12) &&
         between(s.count(1362, name, end), tests, 2 * tests) &&
         s.chain(80, name, {268, 1604, 268, 1449}) < end;
}

}  // namespace

// ---- Byte loops

bool string_runs_on(const rule_view& s, position start) {
  // The byte at start - 1 is looked for in 2048 bytes that begin 1000 after start, so one at start
  // + 900 does not matter.
  return !text_contains(s.text.sub(start + 1000, 2048), s.text.sub(start - 1, 1));
}

bool has_few_digits_among_punctuation(text_span window) {
  const byte_histogram bytes = stats_build_histogram(window);
  const i64 digits = stats_hist_digit_count(bytes);
  // 20 digits ask for 100 to 300 punctuation bytes. Without digits, only a window without
  // punctuation passes.
  return percent(digits, window.len) <= 4 &&
         between(stats_hist_punct_count(bytes), 5 * digits, 15 * digits);
}

bool has_long_hex_run(text_span text) {
  for (i64 start = 0; start + 2048 < text.len && start < 102400; start += 10240) {
    // The run must fill the whole sample. Samples begin 10240 bytes apart, so a run of up to 12286
    // bytes can go unseen between two of them.
    if (text_leading_run(text.sub(start, 2048), CC_HEX).len == 2048) return true;
  }
  return false;
}

i64 count_control_bytes(text_span text) {
  return std::ranges::count_if(text,
                               [](u8 byte) { return byte < ' ' && !char_is(byte, CC_BLANK); });
}

bool has_long_joined_string(text_span text, position from) {
  position start = from;
  while (start < text.len && text[start] != '\'' && !text.has_at(start, "&#")) start += 1;
  const bool has_references = text[start] == '&';
  if (has_references) start += 8;

  for (position at = start + 1; at < text.len; at += 1) {
    if (text[at].is(CC_NAME)) continue;
    const bool is_joint =
        has_references ? text[at + 7] == '+' || text[at + 6] == '+' : text[at + 2] == '+';
    // The first byte that is no name character and opens no joint ends the string and decides. A
    // string from 500 to 9000 in a text of 10000 takes 85 percent and passes; one that runs to the
    // end of the text does not.
    if (!(is_joint && at + 10 < text.len)) {
      return at > text.len / 4 && percent(at - start, text.len) > 80;
    }
    at += has_references ? 16 : 5;
  }
  return false;
}

bool is_row_of_short_calls(text_span window, i64 functions) {
  const byte_histogram bytes = stats_build_histogram(window);
  const i64 digits = stats_hist_digit_count(bytes);
  const i64 punctuation = stats_hist_punct_count(bytes);
  const i64 statements = bytes[';'];
  const i64 quotes = bytes['\''];
  const i64 rest = window.len - 8 * functions;
  if (!(between(bytes['('], rest / 20, rest / 10) && between(statements, rest / 20, rest / 10))) {
    return false;
  }
  // With 150 statements, fewer than 15 functions choose this form, 37 to 75 choose the one below,
  // and 15 to 36 fit neither.
  if (functions < statements / 10) {
    return digits < punctuation && between(percent(punctuation, rest), 35, 45) &&
           between(percent(digits, rest), 25, 35) && between(quotes, statements, 2 * statements);
  }
  return between(functions, statements / 4, statements / 2) &&
         between(percent(punctuation, rest), 25, 40) && between(percent(digits, rest), 25, 40) &&
         between(statements, quotes, 2 * quotes);
}

bool is_row_of_element_assignments(text_span window) {
  const byte_histogram bytes = stats_build_histogram(window);
  const i64 brackets = bytes['['];
  return between(brackets, 100, 200) && between(bytes[';'], brackets, brackets + 30) &&
         between(bytes['='], brackets, brackets + 30);
}

bool is_packed_with_backslashes(text_span window) {
  const byte_histogram bytes = stats_build_histogram(window);
  return between(bytes['\\'], window.len / 3, window.len / 2) && between(bytes['|'], 500, 1500) &&
         percent(stats_hist_punct_count(bytes), window.len) > 60;
}

bool has_huge_apostrophe_line(text_span text) {
  i64 start = 0;
  for (int line = 0; line < 5; ++line) {
    const i64 length = text_skip_line_break(text.from(start));
    if (text[start] == '\'' && length > text.len / 2) return true;
    start += length;
    if (start >= text.len - 1024) break;
  }
  return false;
}

// ---- Walks over the starts of keywords

bool repeats_its_head(const rule_view& s) {
  i64 previous = 0;
  for (const i64 start : s.starts(1)) {
    // The gap runs from the start before this one, or from 0, so the head cannot match itself. The
    // search for 10 bytes goes before the longer one for 300.
    if (start + 400 < s.len && start - previous > s.len / 4 &&
        text_contains(s.text.sub(start, 50), s.text.first(10)) &&
        text_contains(s.text.sub(start, 400), s.text.first(300))) {
      return true;
    }
    previous = start;
  }
  return false;
}

bool has_long_encoded_argument(const rule_view& s, i64 end) {
  position call = s.first(1287);
  for (int pass = 0; pass < 5 && call + 3 < end; ++pass) {
    if (s.text[call + 3] != '\'') {
      call = s.next(1287, call + 1);
      continue;
    }
    const text_span reach = s.text.slice(call + 3, end).first(500);
    // The argument keeps its opening quote and is cut at 500 bytes. At 400 bytes it needs more
    // than 80 digits.
    const text_span argument = reach.first(text_index_of_byte(reach, ')'));
    if (argument.len >= 300) {
      return !text_contains(argument, " ") && stats_count_digits(argument) > argument.len / 5;
    }
    call = s.next(1287, call + 4);
  }
  return false;
}

position earliest_of_each_once(const rule_view& s, keyword_list ids, position from, position to) {
  // This test comes first because it shows that each keyword starts in the range; the loop below
  // reads the positions without checking them.
  if (!s.each_once(ids, from, to)) return NOT_FOUND;
  i64 earliest = *to;
  for (const keyword_id id : ids) earliest = std::min(earliest, *s.next(id, from));
  return earliest;
}

position end_of_decoding_loops(const rule_view& s, position first_var, position second_var) {
  const position gap = second_var - first_var;
  const position second_loop = s.next(1523, s.next(1523, s.next(672, second_var)) + 1);
  // A gap between a fifth and a quarter of the text fits both forms. In 10000 bytes with a gap of
  // 2200, a second loop at 7000 is the answer; one at 5000 leaves it to the next variable, which
  // must lie at 8100 or later.
  if (gap > s.len / 5 && percent(second_loop, s.len) > 60) return second_loop;
  const position next_var = s.next(276, second_loop);
  return gap < s.len / 4 && percent(next_var, s.len) >= 81 ? next_var : NOT_FOUND;
}

bool has_function_that_opens(const rule_view& s) {
  return any_stretch(s, 637, 234, s.count(637) - 1, [&s](position start, position end) {
    return between(end - start, 250, 500) && s.each_once({357, 1013}, start, end) &&
           between(s.count(659, start, end), 1, 2);
  });
}

position next_marked_script(const rule_view& s, position from, position end) {
  for (position at = s.next(1623, from + 1); at + 200 <= end; at = s.next(1623, at + 1)) {
    if (s.begins_with(s.text.from(at), set2(99))) return at;
  }
  return NOT_FOUND;
}

verdict judge_closing_functions(const rule_view& s, position from) {
  helper_kind helper = helper_kind::NONE;
  verdict found = NO_MATCH;
  for (position start = s.next(637, from); start + 30 <= s.len; start = s.next(637, start + 9)) {
    const position name = start + 9;
    const text_span head = s.text.sub(name, 30);
    const position next_function = s.next(637, name);
    // A helper is measured up to the next function, so the last function cannot be one.
    if (next_function && (s.holds(head, set2(107)) || s.begins_with(head, set2(133)))) {
      const helper_kind kind = kind_of_helper(s, name, next_function);
      // A function of neither kind leaves the earlier helper in force.
      if (kind != helper_kind::NONE) helper = kind;
    } else if (s.begins_with(s.text.from(name), set2(4))) {
      if (helper == helper_kind::WITH_EXEC && is_function_with_switch(s, name)) {
        found = {20752, 27};
      } else if (helper == helper_kind::WITH_REPLACE && is_function_with_scheme_tests(s, name)) {
        found = {20753, 27};
      }
    }
  }
  return found;
}

position find_late_decoder(const rule_view& s) {
  position from = 0;
  for (int pass = 0; pass < 3; ++pass) {
    const position start = s.next(1706, from);
    const position eval = s.next(672, start);
    if (between(eval - start, 500, 800) && start > 16384 && s.count(1540, start, eval) == 3 &&
        s.count(268, start, eval) == 4 && s.count(1508, start, eval) == 5 &&
        s.each_once({1523, 637}, start, eval)) {
      return start;
    }
    // After a miss the search resumes behind the eval, so a start between the two is passed over.
    from = eval + 1;
  }
  return NOT_FOUND;
}

bool has_marked_declaration(const rule_view& s) {
  position name = s.first(1461);
  for (int pass = 0; pass < 3; ++pass) {
    const position next_name = s.next(1461, name + 1);
    if (name > 3 && s.has(276, name - 4, name) &&
        s.holds(s.text.slice(name, next_name), set2(135))) {
      return true;
    }
    name = next_name;
  }
  return false;
}

bool has_dominant_variable(const rule_view& s, position end) {
  for (position var = s.first(276); var <= s.len / 4 && var <= end;) {
    const position next_var = s.next(276, var + 1);
    // The share is taken of end, not of the text: before an end of 5000, a stretch of 4600 passes
    // with 92 percent.
    if (percent(next_var - var, end) > 90) return true;
    var = next_var;
  }
  return false;
}
