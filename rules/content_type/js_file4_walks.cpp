/*
 * Judges the layout of a script's text by walking from one numbered keyword to the next, measuring
 * the gaps and inspecting the bytes between them. The helpers in the unnamed namespace judge one
 * bracket, declaration or eval, and the exported functions run the walks and compare tallies with
 * fixed limits. No state outlives a call: a walk carries only its last position and its counters.
 * Positions have their own not-found state, tested as a boolean, and offset 0 counts as found.
 * Many loops cap their steps, so those answers describe the first stretch of a long text, not all
 * of it.
 */
#include "rules/content_type/js_file4_walks.h"

#include "rules/keyword_walks.h"
#include "text/carets.h"
#include "text/scanners.h"

namespace {

// Whether one of the brackets at or after `bracket` and before `stop` opens a long list.
bool opens_long_list(const rule_view& s, position bracket, position stop) {
  // A whole-word search may pass many starts, so its answer is kept while it lies ahead.
  i64 declaration = -1;
  i64 exit = -1;
  for (; bracket; bracket = text_find_byte(s.text.first(stop), '[', bracket + 1)) {
    // A keyword that does not come again is put at s.len, which no later bracket passes, so the
    // failed search is not repeated.
    if (declaration < bracket) declaration = s.word(276, bracket, WORD_START).value_or(s.len);
    if (exit < bracket) exit = s.word(1300, bracket, WORD_START).value_or(s.len);
    // The nearer of the two keywords ends the list. They are equal when neither follows, and then
    // no length is accepted. In a text of 9000 bytes a length of 1500 passes alone, while 600
    // needs keyword 839 in the first half; in 30000 bytes 600 fails the floor of 1000.
    const position length = std::min(declaration, exit) - bracket;
    if (declaration != exit && length > s.len / 30 &&
        (between(length, s.len / 10, s.len / 3) ||
         (between(length, 500, 1024) && s.has(839, 0, s.len / 2)))) {
      return true;
    }
  }
  return false;
}

// The name after the first "]." that has one in the statement at `start`.
text_span read_element_member(text_span text, position start, position stop) {
  for (position at = start; at < stop && text[at] != ';'; at += 1) {
    if (!text.has_at(at, "].") || at + 2 >= stop) continue;
    const text_span name = text_read_name(text.sub(at + 2, stop - at));
    if (!name.empty()) return name;
  }
  return {};
}

// Whether the declaration has the shape `x = y[...].method(...)`, rich in punctuation.
bool is_element_call(text_span declaration, text_span method) {
  // Bytes are counted only up to the first ')', but the punctuation is compared with the whole
  // declaration, so a long tail after the call makes it fail: 100 bytes need 25 punctuation marks
  // in the call. The method may stand anywhere after the dot, not just next to it.
  const text_span call = declaration.first(text_index_of_byte(declaration, ')') + 1);
  const byte_histogram bytes = stats_build_histogram(call);
  return bytes['['] == 1 && bytes['='] == 1 && bytes['.'] == 1 && bytes['('] == 1 &&
         stats_hist_punct_count(bytes) >= declaration.len / 4 &&
         text_find(declaration, method, text_find_byte(call, '.') + 1);
}

// Running out of evals counts as success, so the answer is true when none follows `from`. An eval
// too close to the end to hold the opening and ten more bytes gives false.
bool evals_open_with(const rule_view& s, position from, text_span opening) {
  for (int step = 0; step < 10; ++step) {
    const position call = next_inner_eval(s, from, s.len);
    if (!call) break;
    if (call + opening.len + 10 >= s.len || !s.text.has_at(call + 5, opening)) return false;
    from = call + 4;
  }
  return true;
}

bool is_followed_by_call(text_span text, position statement) {
  constexpr text_span CLOSING = "}}.";
  const text_span head = text.first(statement + 30);
  position at = text_skip_class(head, CC_BLANK, text_find_byte(head, ';', statement + 6) + 1);
  // Takes as much of `}}.` as is there, with blanks allowed between the bytes, and reads the name
  // from where the match stops. After `; } } . load(` the name is `load`, which has the four bytes
  // needed, and '(' must touch it.
  for (i64 matched = 0; head[at] == CLOSING[matched]; ++matched) {
    at = text_skip_class(head, CC_BLANK, at + 1);
  }
  const text_span name = text_read_name(text.sub(at, 20));
  return at + 20 < text.len && name.len > 3 && text[at + name.len] == '(';
}

bool is_list_declaration(const rule_view& s, position start, position next) {
  const text_span head = s.text.sub(start + 4, 16);
  // The '[' must follow the '=' within the short head. The tail window leaves room for up to three
  // bytes, such as a line break, between `];` and the next keyword.
  return between(next - start, 30, 200) && !s.has(1651, start, next) &&
         text_find_byte(head, '[', text_find_byte(head, '=')) &&
         text_contains(s.text.slice(next - 5, next + 1), "];");
}

bool holds_decoding_keywords(const rule_view& s, position from, position to) {
  return s.has_all({4, 1007, 1013}, from, to) || s.has_any({664, 763, 672}, from, to) ||
         (s.has_all({943, 140, 849}, from, to) && between(to - from, 50, 200));
}

}  // namespace

// ---- Bytes around keywords

bool is_caret_masked_download(const rule_view& s, text_span command) {
  char room[MAX_MASKED_COMMAND];
  const text_span plain = text_copy_without_carets(command, room);
  // More than a tenth of the command but less than half must vanish with the carets: of 200 bytes,
  // 21 to 99. The keywords are then sought in the cleaned copy, since carets would split them in
  // the original.
  return plain.len > command.len / 2 && command.len - plain.len > command.len / 10 &&
         s.holds_in_order(plain, {965, 171, 1621, 456, 399, 1353, 481, 1559, 1279, 171});
}

bool ends_with_statement_and_brace(text_span text) {
  const text_span tail = text.last(50);
  // Takes the first '}' after the first ';' of the tail, so an earlier closing brace in those 50
  // bytes makes the test fail even if the text also ends with one.
  return text_find_byte(tail, '}', text_find_byte(tail, ';')) >= tail.len - 4;
}

// Only the first hit of keyword 833 is judged, and a text without one passes. The first non-blank
// byte after it decides.
bool has_no_else_block(const rule_view& s, position from) {
  const position branch = s.word(833, from);
  if (!branch) return true;
  const text_span after = s.text.sub(branch + 4, 5);
  const position body = text_skip_class(after, CC_BLANK);
  return body && after[body] != '{';
}

bool has_calls_on_literals(const rule_view& s) {
  i64 members = 0;
  i64 call_ends = 0;
  for (i64 dot = 100; dot <= 4095; ++dot) {
    if (!(s.text.has_at(dot - 1, "\".") && s.has(276, dot - 80, dot + 30))) continue;
    ++members;
    // One dot may add several call ends, and the break leaves only this inner loop. Since the
    // result compares totals, not pairs, 6 members with 5 ends pass and 4 members with 2 ends do
    // not.
    for (i64 at = dot + 1; at <= dot + 49; ++at) {
      if (s.text.has_at(at, ");") && ++call_ends > 10) break;
    }
  }
  return members >= 4 && members - call_ends <= 1;
}

// About half of the apostrophes must directly follow a line break, as when each line holds one
// quoted string: of 40, between 18 and 21. A "\r\n" pair before an apostrophe counts once, through
// its '\n'.
bool has_apostrophes_at_line_starts(text_span text) {
  const text_span head = text.first(4095);
  const i64 all = text_count_byte(head, '\'');
  return between(all, 20, 80) &&
         between(text_count(head, "\r'") + text_count(head, "\n'"), all / 2 - 2, all / 2 + 1);
}

bool has_long_list_in_branch(const rule_view& s, position from) {
  for (const keyword_id id : {1140, 833, 1161}) {
    position bracket = -1;
    for (position start = s.next(id, from); start && bracket; start = s.next(id, start + 1)) {
      if (bracket < start) bracket = text_find_byte(s.text, '[', start);
      // The first keyword with a '[' less than 500 bytes ahead settles the answer for the whole
      // function, even when it is false; later hits and ids are not tried.
      if (bracket < start + 500) return opens_long_list(s, bracket, start + 500);
    }
  }
  return false;
}

// ---- Names that come again

bool has_tested_name_before_new_function(const rule_view& s, position branch) {
  const text_span condition = s.text.sub(branch, 20);
  const position start = text_find_byte(condition, '(') + 1;
  const text_span name = condition.slice(start, text_skip_class(condition, CC_NAME, start));
  if (branch + 20 >= s.len || name.len < 3) return false;
  // Searches from the start of the text, not from the branch, and looks at no more than five hits.
  // Hits in the first 300 bytes are passed over because they lack a full window before them.
  position call = s.first(897);
  for (int step = 0; step < 5 && call; ++step, call = s.next(897, call + 1)) {
    if (call > 300 && text_contains(s.text.slice(call - 300, call), name)) return true;
  }
  return false;
}

// Works in two passes. The first goes over up to 30 declarations and keeps the last member name it
// reads; the second goes on from where the first stopped and counts calls of that name.
bool has_run_of_element_calls(const rule_view& s, position end) {
  position start = s.first(276);
  text_span method;
  for (int step = 0; step < 30; ++step) {
    const position next = s.next(276, start + 1);
    if (!next || next - start > 600) break;
    const text_span name = read_element_member(s.text, start, next);
    if (!name.empty()) method = name;
    start = next;
  }
  if (method.len <= 3) return false;

  i64 first_gap = 0;
  i64 steps = 0;
  i64 calls = 0;
  for (; steps < 20; ++steps) {
    const position next = s.next(276, start + 1);
    if (!next) break;
    const text_span declaration = s.text.slice(start, next);
    if (steps == 0) {
      // The first gap sets the scale and is never counted as a call itself. If it is 40 bytes,
      // later declarations of 20 to 4000 bytes are examined.
      first_gap = declaration.len;
    } else if (between(declaration.len, first_gap / 2, 100 * first_gap) && next < end) {
      calls += is_element_call(declaration, method);
    }
    start = next;
  }
  // The uncounted first step is part of `steps`, so a full run of 20 needs 11 calls.
  return calls > steps / 2;
}

bool has_evals_with_same_opening(const rule_view& s) {
  position from = 0;
  for (int step = 0; step < 3; ++step) {
    const position call = next_inner_eval(s, from, s.len - 10);
    if (!call) break;
    const position quote = text_find_byte(s.text.first(call + 20), '"', call + 6);
    const text_span opening = s.text.slice(call + 5, quote);
    // Picks the first eval whose argument starts with something other than a quote. For
    // `eval(ab("` the opening is `ab(`, and the later evals must start with the same bytes. The
    // first eval that qualifies decides the result.
    if (s.text[call + 4] == '(' && s.text[call + 5] != '"' && call < s.len / 2 &&
        opening.len >= 2) {
      return evals_open_with(s, call, opening);
    }
    from = call + 4;
  }
  return false;
}

i64 count_calls_after_returns(const rule_view& s) {
  i64 calls = 0;
  position from = 0;
  for (int step = 0; step < 50; ++step) {
    const position statement = s.next(234, from);
    // Only statements at least 1024 bytes before the middle count, so a text under 2048 bytes
    // gives 0. A gap of more than 1024 bytes also ends the run.
    if (!statement || statement + 1024 > s.len / 2 || statement - from > 1024) break;
    calls += is_followed_by_call(s.text, statement);
    from = statement + 1;
  }
  return calls;
}

bool has_hundred_functions_testing(const rule_view& s, text_span name) {
  position function = 0;
  for (int step = 0; step < 100; ++step) {
    function = s.next(637, function + 1);
    const position test = s.word(436, function, WORD_START);
    // The second keyword must come within 100 bytes, with exactly one 276 between, and lie in the
    // first half of the text. One failure among the hundred rejects the text.
    if (!(test - function <= 100 && s.count(276, function, test) == 1 &&
          s.len - test >= s.len / 2 && text_contains(s.text.sub(test, 100), name))) {
      return false;
    }
  }
  return true;
}

bool has_unused_string_variables(const rule_view& s) {
  i64 names = 0;
  i64 unused = 0;
  i64 strings = 0;
  i64 replaced = 0;
  position at = 0;
  for (int step = 0; step < 100; ++step) {
    // The search is for plain bytes, so `abc` counts as used when `abcd` follows. Only the next
    // 1024 bytes are searched.
    at = s.next(276, at) + 4;
    if (!at) break;
    const text_span name = text_read_name(s.text.sub(at, 10));
    if (name.len <= 2) continue;
    ++names;
    at += name.len;
    unused += !text_contains(s.text.sub(at, 1024), name);
    if (text_find_byte(s.text.sub(at, 10), '"')) {
      ++strings;
    } else if (s.has(939, at, at + 50)) {
      ++replaced;
    }
  }
  // With 60 names, 40 unused, 33 strings and 12 replaced, the test passes: 40 > 30, 33 < 40 and
  // the difference is 7.
  return unused > names / 2 && strings < unused && unused - strings <= 9 &&
         between(replaced, 8, 20);
}

// The last byte of a name is free, so `o0o0x` passes while `o0x0` fails. A text without keyword
// 637 passes too, since all_of is true for an empty range.
bool has_only_zero_names(const rule_view& s) {
  return std::ranges::all_of(s.starts(637), [&s](i32 function) {
    const text_span name = text_read_name(s.text.sub(function + 8, 20));
    return name.len > 3 && !text_find_if(name.first(name.len - 1),
                                         [](u8 byte) { return byte != '0' && byte != 'o'; });
  });
}

// ---- Keywords at regular distances

bool has_repeated_declaration_text(const rule_view& s) {
  text_span model;
  i64 repeats = 0;
  i64 misses = 0;
  position start = s.first(276);
  while (repeats + misses < 100) {
    const position next = s.next(276, start + 1);
    if (!next) break;
    if (between(next - start, 20, 500) && next + 500 < s.len) {
      // The model is replaced at each suitable gap until one repeats, and is fixed from then on.
      // Dropping its last ten bytes lets the declarations differ at their ends. Misses count only
      // after the first repeat.
      if (repeats == 0) model = s.text.slice(start, next - 10);
      if (s.text.has_at(next, model)) {
        ++repeats;
      } else if (repeats > 0) {
        ++misses;
      }
    }
    start = next;
  }
  // The model must also account for a third of the text: in 9000 bytes, a 50-byte model needs at
  // least 61 hits of the keyword.
  return repeats > 40 && model.len * s.count(276) > s.len / 3;
}

bool is_filled_by_letter_declarations(const rule_view& s, position first, position end) {
  i64 filled = 0;
  position start = first;
  for (int step = 0; step < 10 && start + 1 < end; ++step) {
    const position next = s.next(276, start + 1);
    if (!next || s.has(1651, start, next)) break;
    const text_span declaration = s.text.slice(start, next);
    // Declarations up to a tenth of the text are passed over and add nothing. A larger one must
    // consist mainly of letters, or the whole test fails; the large ones together must cover all
    // but less than 1024 bytes.
    if (declaration.len > s.len / 10) {
      if (!(declaration.len > 300 && stats_count_digits(declaration) < declaration.len / 10 &&
            stats_count_letters(declaration) > declaration.len / 2)) {
        return false;
      }
      filled += declaration.len;
    }
    start = next;
  }
  return filled > s.len - 1024;
}

bool has_medium_declaration_gaps(const rule_view& s) {
  i64 misses = 0;
  position start = s.next(276, 1024);
  for (int step = 0; step < 20; ++step) {
    const position next = s.next(276, start + 1);
    // Running out of keywords ends the walk without a miss, so a short run is judged only by the
    // gaps it has.
    if (!next) break;
    misses += !(between(next - start, 100, 1024) && s.count(1651, start, next) < 2);
    start = next;
  }
  return misses <= 4;
}

bool has_run_of_list_declarations(const rule_view& s) {
  i64 steps = 0;
  i64 lists = 0;
  for (position start = s.first(276); steps < 100; ++steps) {
    const position next = s.next(276, start + 4);
    if (!next) break;
    lists += is_list_declaration(s, start, next);
    start = next;
  }
  // A full walk of 100 steps needs at least 91 lists.
  return steps >= 1 && steps - lists <= 9;
}

bool has_run_of_function_declarations(const rule_view& s) {
  i64 functions = 0;
  position start = s.first(276);
  for (int step = 0; step < 50; ++step) {
    const position next = s.next(276, start + 1);
    // Fifty gaps are required, so fewer than 51 hits of the keyword fail at once. Two of the gaps
    // may break the pattern.
    if (!next) return false;
    functions += between(next - start, 50, 150) && s.count(1651, start, next) == 1 &&
                 s.count(234, start, next) == 1;
    start = next;
  }
  return 50 - functions <= 2;
}

bool has_long_blank_free_declaration(const rule_view& s) {
  // Offset 0 counts as found, so the first gap is measured from the start of the text, whether or
  // not a keyword stands there.
  position start = 0;
  for (int step = 0; step < 5 && start; ++step) {
    const position next = s.next(276, start + 4);
    if (between(next - start, s.len / 4, s.len / 2) && !s.has(637, start, next) &&
        !text_find_class(s.text.slice(start + 100, start + 1024), CC_BLANK)) {
      return true;
    }
    start = next;
  }
  return false;
}

// The number of 897 hits chooses the rule. With one or two, a single span of fitting length and
// content is enough; with a middling number, three spans must score. A total of 3 fits neither
// rule and gives false.
bool has_decoding_after_new_function(const rule_view& s) {
  const i64 total = s.count(897);
  i64 score = 0;
  position previous_end = 0;
  for (position start = s.next(897, 1); start; start = s.next(897, start + 1)) {
    // Keyword 672 ends the span if there is one ahead; 1141 serves only when there is none, even
    // if it lies nearer.
    const position end = s.next(672, start).or_else(s.next(1141, start));
    if (total <= 2 && between(end - start, 100, 700) && s.has_any({1523, 606, 664}, start, end)) {
      return true;
    }
    if (end && between(total, 4, 9)) {
      score += holds_decoding_keywords(s, start, end) ||
               (previous_end > 0 && start - previous_end > s.len / 2 &&
                s.count(234, previous_end, start) == 2);
      if (score > 2) return true;
    }
    previous_end = end;
  }
  return false;
}

i64 count_early_short_functions(const rule_view& s) {
  i64 functions = 0;
  // The quarter limit is tested before each search, so the last chain counted may end beyond it. A
  // failed chain adds 0.
  for (position from = 0; from < s.len / 4; functions += from.found()) {
    from = s.chain(50, from, {637, 234}) + 1;
  }
  return functions;
}

bool has_chain_repeatedly(const rule_view& s, i64 times, i64 window, keyword_list ids) {
  position end = 0;
  // Each chain starts where the previous one ended, and the first failure stops the loop. Zero
  // times gives true, because the starting offset counts as found.
  for (i64 step = 0; step < times && end; ++step) end = s.chain(window, end, ids);
  return end.found();
}

// Counting stops at 3, so a result of 3 means three or more.
i64 count_open_words(const rule_view& s) {
  i64 words = 0;
  for (position word = s.word(357, 0); word && words < 3; word = s.word(357, word + 4)) ++words;
  return words;
}
