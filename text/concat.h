// Rebuilds the string that a script puts together with '+' from literals and variables.
//
//   concat_operand room[128];
//   char joined[1024];
//   const std::span<concat_operand> operands = text_collect_concat_operands(tail, room);
//   text_resolve_name_operands(head, operands);
//   const text_span built = text_join_string_operands(operands, joined);
#pragma once

#include <span>

#include "text/span.h"

struct concat_operand {
  text_span text;  // a name, or the contents of a string
  bool is_string = false;
};

// The names and strings on both sides of each '+', as many as fit `room`. Answers the part of
// `room` that it filled. A '+' inside a string counts like any other.
std::span<concat_operand> text_collect_concat_operands(text_span text,
                                                       std::span<concat_operand> room);

// Replaces each name by its value, if its first mention in the text assigns a string to it.
void text_resolve_name_operands(text_span text, std::span<concat_operand> operands);

// The strings joined in `out`, up to the first one that would fill it.
text_span text_join_string_operands(std::span<const concat_operand> operands, std::span<char> out);
