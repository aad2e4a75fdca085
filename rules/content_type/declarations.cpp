/*
 * Finds the name before an assignment and compares the spacing of declarations.
 */
#include "rules/content_type/declarations.h"

#include "text/scanners.h"

text_span name_assigned_at(text_span text, position value) {
  const text_span window = text.slice(value - 9, value + 1);
  const position equals = text_find_last_byte(window, '=');
  return window.slice(text_skip_class_back(window, CC_NAME, equals) + 1, equals);
}

bool has_repeated_declaration_gap(const rule_view& s, position from, i64 min_gap, i64 tolerance,
                                  position limit) {
  position first = s.next(276, from);
  position second = s.next(276, first + 4);
  const position gap = second - first;
  if (!(gap > min_gap)) return false;
  // Each pair starts after the last one. If the first two lie 500 apart, a later pair 510 apart
  // passes with a tolerance of 20, but not with 10.
  for (int pair = 0; pair < 3; ++pair) {
    first = s.next(276, second + 4);
    second = s.next(276, first + 4);
    if (second < limit && abs(second - first - gap) < tolerance) return true;
  }
  return false;
}
