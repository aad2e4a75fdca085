#include "text/patterns.h"

#include <gtest/gtest.h>

namespace {

TEST(Patterns, EachElementTakesItsOwnBytes) {
  EXPECT_EQ(text_count_pattern("+'a+\"b+ 'c+  'd+q", "+_q"), 3);
  EXPECT_EQ(text_count_pattern("1,f,g,-,;,", "d,"), 1);
  EXPECT_EQ(text_count_pattern("1,f,g,-,;,", "h,"), 2);
  EXPECT_EQ(text_count_pattern("1,f,g,-,;,", "n,"), 4);
  EXPECT_EQ(text_count_pattern("===", "=?"), 2);
}

TEST(Patterns, OnlyTheStartMustLieInTheRange) {
  EXPECT_EQ(text_count_pattern("](](](](", "](", 2, 4), 2);
  EXPECT_EQ(text_count_pattern("](](](](", "](", 3, 3), 0);
  EXPECT_EQ(text_count_pattern("](](](]", "](", -500, 500), 3);
  EXPECT_EQ(text_count_pattern("](", "](", NOT_FOUND, 1), 0);
  EXPECT_FALSE(text_has_pattern_at("](", "](", NOT_FOUND));
}

}  // namespace
