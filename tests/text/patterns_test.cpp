#include "text/patterns.h"

#include <gtest/gtest.h>

#include "tests/support/printers.h"

namespace {

TEST(Patterns, EachElementTakesItsOwnBytes) {
  EXPECT_EQ(text_count_pattern("+'a+\"b+ 'c+  'd+q", "+_q"), 3);
  EXPECT_EQ(text_count_pattern("1,f,g,-,;,", "d,"), 1);
  EXPECT_EQ(text_count_pattern("1,f,g,-,;,", "h,"), 2);
  EXPECT_EQ(text_count_pattern("1,f,g,-,;,", "n,"), 4);
  EXPECT_EQ(text_count_pattern("===", "=?"), 2);
}

TEST(Patterns, AnOptionalSpaceMayBeThereOrNot) {
  // With the space taken, the text ends before the '?'; without it, the space is the '?'.
  EXPECT_EQ(text_count_pattern("a=b= ", "=_?"), 2);
  EXPECT_TRUE(text_has_pattern_at("= ", "=_?", 0));
  EXPECT_EQ(text_find_pattern("=x= ", "=_ "), 2);
  EXPECT_EQ(text_count_pattern("= x=  x=x=   x", "=_ x"), 2);
  EXPECT_EQ(text_count_pattern(":'a: 'b:   'c:    'd", ":___q"), 3);
}

TEST(Patterns, OnlyTheStartMustLieInTheRange) {
  EXPECT_EQ(text_count_pattern("](](](](", "](", 2, 4), 2);
  EXPECT_EQ(text_count_pattern("](](](](", "](", 3, 3), 0);
  EXPECT_EQ(text_count_pattern("](](](]", "](", -500, 500), 3);
  EXPECT_EQ(text_count_pattern("](", "](", NOT_FOUND, 1), 0);
  EXPECT_FALSE(text_has_pattern_at("](", "](", NOT_FOUND));
}

}  // namespace
