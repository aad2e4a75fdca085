// Questions about the declarations and assignments of a script that several JavaScript rule files
// ask.
#pragma once

#include "rules/view.h"

// The name of the last assignment in the ten bytes that end at `value`; empty if it begins earlier.
text_span name_assigned_at(text_span text, position value);

// The first two declarations from `from` on are more than `min_gap` apart, and one of the next
// three pairs, which must end before `limit`, is as far apart within the tolerance.
bool has_repeated_declaration_gap(const rule_view& s, position from, i64 min_gap, i64 tolerance,
                                  position limit);
