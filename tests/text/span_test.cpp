#include "text/span.h"

#include <gtest/gtest.h>

#include "tests/support/printers.h"

namespace {

TEST(Position, NotFoundSurvivesArithmetic) {
  for (const position result : {NOT_FOUND + 1, 1 - NOT_FOUND, NOT_FOUND * 0, NOT_FOUND / 2,
                                4 / NOT_FOUND, position(4) / 0, abs(NOT_FOUND)}) {
    EXPECT_FALSE(result.found());
  }
  EXPECT_EQ(NOT_FOUND.value_or(7), 7);
  EXPECT_EQ(NOT_FOUND.or_else(3), 3);
  EXPECT_EQ(position(0).or_else(3), 0);
}

TEST(Position, NotFoundPassesNoComparison) {
  for (const position other : {position(-1), position(0), position(5), NOT_FOUND}) {
    for (const auto& [a, b] : {std::pair(NOT_FOUND, other), std::pair(other, NOT_FOUND)}) {
      EXPECT_FALSE(a == b || a != b || a < b || a <= b || a > b || a >= b);
    }
  }
  EXPECT_FALSE(between(NOT_FOUND, -10, 10));
}

TEST(Position, ZeroAndNegativeNumbersAreFound) {
  EXPECT_TRUE(position(0));
  EXPECT_EQ(position(3) - 4, -1);
  EXPECT_EQ(abs(position(3) - 10), 7);
  EXPECT_EQ(position(-7) / 2, -3);
  EXPECT_TRUE(between(2, 2, 2));
}

TEST(TextSpan, ByteOutsideMatchesNothing) {
  const text_span text = text_span("abcd").sub(1, 2);
  for (const position outside : {position(-1), position(2), position(i64{1} << 32), NOT_FOUND}) {
    const text_byte byte = text[outside];
    EXPECT_FALSE(byte.exists() || byte == text[outside] || byte == '\xff' || byte == '\0');
    EXPECT_FALSE(byte.is(0xff) || byte.is_quote() || byte.is_any_of("abcd\xff"));
  }
  EXPECT_FALSE(text_span().back().exists());
}

TEST(TextSpan, HighBytesAreUnsignedAndHaveNoClass) {
  const text_span text = "\xe1\xff";
  EXPECT_EQ(text[1].value(), 255);
  EXPECT_TRUE(text[1] == '\xff');
  EXPECT_FALSE(text[0].is(0xff));
}

TEST(TextSpan, PartsAreCutToFit) {
  const text_span text = "abcdef";
  const std::pair<text_span, const char*> cases[] = {
      {text.slice(1, 3), "bc"},       {text.slice(4, 2), ""},   {text.slice(-5, 99), "abcdef"},
      {text.slice(0, NOT_FOUND), ""}, {text.sub(-2, 3), "a"},   {text.sub(4, 9), "ef"},
      {text.sub(2, -1), ""},          {text.from(7), ""},       {text.from(NOT_FOUND), ""},
      {text.last(2), "ef"},           {text.last(9), "abcdef"}, {text.last(-1), ""},
  };
  for (const auto& [part, expected] : cases) EXPECT_EQ(string_of(part), expected);
  EXPECT_EQ(text_span(text_buffer()), "");
}

TEST(TextSpan, MatchesMustLieWhollyInside) {
  const text_span text = text_span("abcdef").first(4);
  EXPECT_TRUE(text.has_at(2, "cd") && text.ends_with("cd") && text.covers(2, 2));
  EXPECT_FALSE(text.has_at(2, "cde") || text.has_at(-1, "ab") || text.has_at(NOT_FOUND, ""));
  EXPECT_FALSE(text.starts_with("abcde") || text.covers(2, 3) || text.covers(-1, 1));
}

}  // namespace
