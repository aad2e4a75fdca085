/*
 * Judges the shape of a script by counting bytes, strings and distances between keywords, without
 * parsing it. The punctuation and string walks read the bytes themselves, while the declaration
 * and function walks jump between keyword offsets taken from the rule_view and look at the text
 * only near them. Nothing is stored between calls, so the functions can be called in any order.
 * Where a walk resumes after a hit decides which keywords are paired, so those restart offsets are
 * part of the result.
 */
#include "rules/content_type/js_file3_walks.h"

#include <algorithm>

#include "rules/keyword_walks.h"
#include "rules/quoted_strings.h"
#include "text/patterns.h"
#include "text/scanners.h"

namespace {

// One kind of quote must pass 200 on its own. In a window of 1024 bytes, 101 commas mean about ten
// bytes to an element.
bool is_dense_with_list_strings(text_span text) {
  return text_count_byte(text, ',') > 100 &&
         (text_count_byte(text, '\'') > 200 || text_count_byte(text, '"') > 200);
}

// Whether line comments of more than 100 bytes each fill more than the first half of the text.
bool opens_with_long_comments(text_span text) {
  // Only lines that begin in the first half are tested. The bound includes zero, so an empty text
  // enters the loop and fails for want of a comment.
  for (i64 line = 0; line <= text.len / 2;) {
    const i64 length = text_skip_line_break(text.from(line));
    if (!text.has_at(line, "//") || length <= 100) return false;
    line += length;
  }
  return true;
}

}  // namespace

// ---- Punctuation

i64 count_regular_statements(text_span text, i64 from) {
  const text_span head = text.first(500);
  i64 measure = 0;
  i64 count = 0;
  position open = text_find_byte(head, ';', from);
  while (open) {
    // Without a further semicolon the gap runs to offset 500, so a last one at 470 has a gap of 30
    // and can still count.
    const i64 close = text_find_byte(head, ';', open + 1).value_or(500);
    const i64 gap = close - *open;
    const bool is_statement = between(gap, 8, 40);
    if (is_statement) {
      // The first gap in range becomes the measure and counts itself. With a measure of 12, later
      // gaps count up to about 32, and the range test above still cuts off those under 8.
      if (measure == 0) measure = gap;
      count += between(gap, measure - 5, measure + 20);
    }
    // The semicolon that closes any other gap opens none.
    open = text_find_byte(head, ';', is_statement ? close : close + 1);
  }
  return count;
}

bool opens_with_string_members(text_span text, i64 min_colons) {
  const i64 colons = text_count_byte(text.first(1024), ':');
  // The division rounds down: 10 colons give 3, so at least 4 strings must follow.
  return between(colons, min_colons, 100) &&
         text_count_pattern(text, ":___q", 0, 1023) > colons / 3;
}

i64 count_of_commonest_symbol(const rule_view& s) {
  i64 most = 0;
  for (u8 byte = 32; byte <= 127; ++byte) {
    if (!char_is(byte, CC_LETTER | CC_DIGIT)) most = std::max(most, s.hist(byte));
  }
  return most;
}

i64 count_carets_between_letters(text_span text) {
  i64 count = 0;
  // Starting at 1 leaves a byte before each caret. Neighbouring carets share a letter, so "a^b^c"
  // counts 2.
  for (i64 at = 1; at < text.len; ++at) {
    count += text[at] == '^' && text[at - 1].is(CC_LETTER) && text[at + 1].is(CC_LETTER);
  }
  return count;
}

bool is_list_of_hex_lines(text_span text) {
  i64 digits = 0;
  i64 prefix = 0;
  i64 lines = 0;
  for (const u8 byte : text) {
    if (char_is(byte, CC_HEX)) {
      ++digits;
    } else if (digits == 0 && (byte == '/' || byte == ' ')) {
      ++prefix;
    } else if (char_is(byte, CC_LINEBREAK) && digits == 32 && prefix <= 7) {
      ++lines;
      digits = prefix = 0;
    } else {
      return false;
    }
  }
  return between(lines, 5, 10);
}

bool ends_with_call(text_span text) {
  // Only the last 8 bytes are searched for blanks, so a ninth blank stays in place and the test
  // fails.
  const i64 blanks = text_trailing_run(text.last(8), CC_BLANK).len;
  return text.first(text.len - blanks).ends_with(");");
}

// ---- Strings

bool has_long_string_arguments(text_span text, position from) {
  i64 long_ones = 0;
  i64 very_long_ones = 0;
  for (const text_span string : text_quoted_strings(text.from(from))) {
    const i64 start = text.offset_of(string);
    // The span excludes its quotes. For a string starting at 10, the quote is at 9, the
    // parenthesis at 8 and the letter at 7.
    if (start >= 4 && text[start - 3].is(CC_LETTER) && text[start - 2] == '(' &&
        text[start + string.len + 1] == ')') {
      long_ones += string.len > 19;
      very_long_ones += string.len > 24;
    }
  }
  // A string over 24 bytes raises both counts, so ten of those suffice, or twelve over 19.
  return very_long_ones > 9 || long_ones > 11;
}

i64 count_strings_before_commas(text_span text) {
  return count_quoted_strings(
      text, [&](text_span string) { return text[text.offset_of(string) + string.len + 1] == ','; });
}

bool has_string_array_before(const rule_view& s, position eval) {
  const i64 width = s.len * 80 / 100;
  const position start = first_gap_longer_than(s, width - 1).start;
  if (!(eval - start > width)) return false;
  const position equals = start + text_find_byte(s.text.sub(start, 20), '=');
  // Two samples of 1024 bytes, one at each end of the stretch, are tested before all its strings
  // are counted. The bound of 2048 keeps the second sample inside the text. A stretch of 9000
  // bytes then needs more than 900 strings.
  return text_has_pattern_at(s.text, "=_[", equals) &&
         is_dense_with_list_strings(s.text.sub(start, 1024)) && eval > 2048 &&
         is_dense_with_list_strings(s.text.sub(eval - 2048, 1024)) &&
         count_quoted_strings(s.text.slice(start + 1, eval), [](text_span) { return true; }) >
             (eval - start) / 10;
}

position find_declaration_of(const rule_view& s, text_span use) {
  const text_span name = text_read_identifier(use);
  // An empty name would equal the empty read of a declaration without an identifier.
  if (name.empty()) return NOT_FOUND;
  for (const i64 start : s.starts(276)) {
    if (start >= 1 && text_read_identifier(s.text.from(start + 3)) == name) return start;
  }
  return NOT_FOUND;
}

i64 count_patched_strings(const rule_view& s, keyword_id id) {
  position from = 0;
  for (i64 count = 0;; ++count) {
    const position replace = s.next(939, s.next(id, from));
    // In "ab".replace(/x/ the keyword starts at 5, the closing quote is at 3 and the "(/" at 12.
    // Requiring each hit to lie past the previous one makes the walk advance.
    if (!(replace > from && replace > 2 && s.text[replace - 2] == '"' &&
          s.text.has_at(replace + 7, "(/"))) {
      return count;
    }
    from = replace;
  }
}

// ---- Declarations

i64 count_repeating_stretches(const rule_view& s, position from) {
  i64 count = 0;
  position start = from;
  for (int step = 0; step < 10 && start; ++step) {
    const position next = s.next(276, start + 4);
    // Only the first half of the stretch is compared: for a gap of 600, 300 bytes from each
    // declaration.
    const position half = (next - start) / 2;
    count += between(next - start, 300, 1024) && s.text[start - 1].is(CC_BLANK) &&
             s.text[next - 1].is(CC_BLANK) && s.count(276, start, next - 1) == 1 &&
             s.text.sub(start, half) == s.text.sub(next, half);
    start = next;
  }
  return count;
}

bool has_copies_of_declaration(const rule_view& s, position limit) {
  text_span model;
  i64 copies = 0;
  position previous;
  for (const i64 start : s.starts(276)) {
    if (between(start - previous, 30, 500) && start + 500 < s.len && start + 500 < limit) {
      // The model is the first declaration that the next one repeats.
      const text_span wanted = copies > 0 ? model : s.text.slice(previous, start - 10);
      if (s.text.has_at(start, wanted)) {
        model = wanted;
        if (++copies == 20) return true;
      }
    }
    previous = start;
  }
  return false;
}

bool has_run_of_early_declarations(const rule_view& s, i64 min_gap) {
  position second = 0;
  for (int pair = 0; pair < 5; ++pair) {
    // Pairs do not overlap: the first and second declarations, then the third and fourth. The
    // first pair that fits decides the answer, and later ones are not tried.
    const position first = s.next(276, second + 1);
    second = s.next(276, first + 1);
    if (between(second - first, min_gap, 500) && second + 500 < s.len / 2) {
      return s.count(276, second + 1, s.len / 2 - 1) >= 20;
    }
  }
  return false;
}

// ---- Functions

bool has_three_string_helpers(const rule_view& s) {
  bool reads_code = false;
  bool makes_character = false;
  bool cuts_string = false;
  position function = s.first(1651);
  while (const position result = s.next(234, function)) {
    // Each function fills at most one role, the first that matches, so three separate functions
    // are needed. A keyword that occurs twice before the return does not match.
    if (s.count(590, function, result) == 1) {
      reads_code = true;
    } else if (s.count(763, function, result) == 1) {
      makes_character = true;
    } else if (s.count(490, function, result) == 1) {
      cuts_string = true;
    }
    // Two keywords may start at one offset, and the walk would then stand still.
    if (result == function) break;
    function = s.next(1651, result);
  }
  return reads_code && makes_character && cuts_string;
}

bool has_functions_declaring_before_return(const rule_view& s) {
  position result = 0;
  for (i64 count = 0; count < 10;) {
    // The search resumes at the last return, so functions that began before it are passed over.
    // Those that fail the test cost nothing, and the walk ends when no return is left.
    const position function = s.next(637, result);
    result = s.next(234, function + 1);
    if (!result) return false;
    count += between(result - function, 100, 300) && s.has(276, result - 50, result);
  }
  return true;
}

bool has_run_of_character_functions(const rule_view& s) {
  position call = s.first(1540);
  i64 count = 0;
  for (int step = 0; step < 40 && call < s.len / 2; ++step) {
    // The function keyword must stand within 50 bytes before the call and the return within 10,
    // which leaves room for little else. Ten of the 40 calls may fail.
    count += call > 50 && s.count(637, call - 50, call) == 1 &&
             s.count(234, call - 10, call) == 1 && !s.has(276, call - 50, call + 30);
    call = s.next(1540, call + 1);
  }
  return count >= 30;
}

// ---- Where the code begins and ends

position find_start_of_code(const rule_view& s) {
  for (const keyword_id id : {276, 637}) {
    const position start = s.first(id);
    // In a text of 10000 bytes, a start at 5 passes at once, one at 500 fails, and one at 1200
    // needs the comments. A declaration that fails gives way to the first function.
    if (start < 10 || (start > s.len / 10 && opens_with_long_comments(s.text.first(start)))) {
      return start;
    }
  }
  return NOT_FOUND;
}

bool is_conditional_before(const rule_view& s, keyword_id id, position handler) {
  // Only the first such keyword from the middle on is tried. If it lies too far from the handler,
  // a nearer one does not help.
  const position start = s.next(id, s.len / 2);
  return handler - start <= 2047 && between(s.count(id, start, handler), 1, 4) &&
         between(s.count(384, start, handler), 1, 4);
}

i64 count_parenthesised_conditions(const rule_view& s) {
  return std::ranges::count_if(s.starts(384),
                               [&](i64 start) { return start >= 1 && s.text[start + 3] == '('; });
}
