/*
 * Prints a position as its number or "not found", and a span as a quoted string.
 */
#include "tests/support/printers.h"

#include <gtest/gtest.h>

std::ostream& operator<<(std::ostream& out, position at) {
  return at ? out << *at : out << "not found";
}

void PrintTo(text_span text, std::ostream* out) { *out << testing::PrintToString(text.view()); }
