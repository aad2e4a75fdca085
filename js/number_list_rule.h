// The tree rule that looks into a script's first long string, array or `new` expression for an
// encoded text: a few known encodings first, and then any list of numbers that hides a web address.
#pragma once

#include "js/rule_view.h"

// The answer of a rule that picks its detection id at run time and may run out of memory.
struct js_rule_answer {
  u32 id = 0;  // 0 when it does not hold
  status result = STATUS_OK;
};

js_rule_answer js_rules_check_number_list_url(const js_rule_view& s);
