/*
 * Steps from one occurrence of a keyword to the next and judges the distances between them, the
 * text around them or the string assigned behind them. The functions keep no state between calls.
 * declares_long_string_early finds declarations through the view and passes each to
 * declared_string, which parses the text behind it.
 */
#include "rules/keyword_walks.h"

#include <algorithm>

#include "text/patterns.h"
#include "text/scanners.h"

declaration_gap first_gap_longer_than(const rule_view& s, i64 length) {
  position previous;
  for (const i64 start : s.starts(276)) {
    // With starts at 40 and 500 and a length of 300, the gap of 460 gives {40, 500}.
    if (start - previous > length) return {previous, start};
    previous = start;
  }
  return {previous, NOT_FOUND};
}

bool declares_long_string_early(const rule_view& s) {
  for (position at = s.first(276); at <= 1023; at = s.next(276, at + 1)) {
    if (declared_string(s.text, at).len > 1024) return true;
  }
  return false;
}

text_span declared_string(text_span text, position declaration) {
  const std::optional<string_assignment> assignment =
      text_parse_assignment(text.from(declaration + 4));
  return assignment ? assignment->value : text_span();
}

bool opens_string_list(text_span head) {
  return text_find_if(head, char_is_quote) && text_count_byte(head, '=') == 1 &&
         text_count_byte(head, '[') == 1;
}

i64 count_name_before(text_span text, text_span part, text_span name, std::string_view pattern) {
  i64 count = 0;
  for (position at = text_find(part, name, 1); at; at = text_find(part, name, at + 1)) {
    // An offset found in part is used in text, so part must begin where text begins.
    count += text_has_pattern_at(text, pattern, at + name.len);
  }
  return count;
}

position find_eval_word(const rule_view& s, position from) {
  return s.word(672, from).or_else(s.word(525, from));
}

position next_inner_eval(const rule_view& s, position from, i64 limit) {
  const position outer = s.next(672, from);
  const position following = s.next(672, outer + 4);
  if (!(following <= limit)) return NOT_FOUND;
  // An occurrence at 100 followed by one at 120 gives 120; followed by one at 140, it gives 100.
  return following - outer <= 29 ? following : outer;
}

bool has_marked_call_after_unescape(const rule_view& s) {
  position call = s.first(828);
  // Requiring more than 99 keeps the look back of 100 bytes inside the text.
  for (int tries = 0; tries < 3 && call > 99; ++tries, call = s.next(828, call + 4)) {
    if (s.has(616, call - 50, call) && s.has(1151, call - 100, call) &&
        s.has(572, call - 20, call) &&
        s.holds_any(s.text.slice(call - 50, call), {set2(53), set2(124)})) {
      return true;
    }
  }
  return false;
}

bool has_marked_launch(const rule_view& s) {
  return std::ranges::any_of(s.starts(1419), [&](i64 start) {
    return between(start, 1, s.len - 30) && s.holds(s.text.sub(start, 30), set2(168));
  });
}

bool are_randoms_marked(const rule_view& s, position from, i64 count) {
  for (i64 i = 0; i < count; ++i) {
    const position random = s.next(849, from);
    if (!s.begins_with(s.text.sub(random, 16), set2(95))) return false;
    from = random + 1;
  }
  return true;
}
