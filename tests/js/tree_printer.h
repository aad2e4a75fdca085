// Prints a syntax tree on one line, so that a table can hold the expected shapes and spans.
//
//   f(1)   gives   (; (call f 1))   or   (;@0-4 (call@1-4 f@0-1 1@2-2))
//
// "?" is a NODE_NONE node and "_" an absent child. A chain ends with its folded runs, each as
// <text/count>.
#pragma once

#include <string>

#include "js/tree.h"

enum class spans { hidden, shown };

// The statements of the program, separated by blanks. It recurses: keep the tree shallow.
std::string print_statements(const js_collection& program, spans mode = spans::hidden);
