// Lets GoogleTest show spans and positions, and tests turn strings into spans and back.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "text/span.h"

inline text_span span_of(std::string_view text) { return text_span(text); }
inline std::string string_of(text_span text) { return std::string(text.view()); }

// For EXPECT_EQ(span, "literal"), inside which the literal is no longer a constant.
template <std::size_t N>
constexpr bool operator==(text_span text, const char (&literal)[N]) {
  return text == text_span(literal, N - 1);
}

std::ostream& operator<<(std::ostream& out, position at);
void PrintTo(text_span text, std::ostream* out);
