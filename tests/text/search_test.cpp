#include "text/search.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/support/printers.h"
#include "tests/text/random_text.h"

namespace {

TEST(TextSearch, OffsetsCountFromTheStartAndNulIsAByte) {
  const text_span text = "ab\0ab\0c";
  EXPECT_EQ(text_find(text, "b\0"), 1);
  EXPECT_EQ(text_find(text, "b\0", 2), 4);
  EXPECT_EQ(text_find(text, "ab", -5), 0);
  EXPECT_EQ(text_find_byte(text, 0, 3), 5);
  EXPECT_EQ(text_find_last_byte(text, 'a'), 3);
  EXPECT_EQ(text_find_if(
                text, [](u8 byte) { return byte > 'a'; }, 2),
            4);
}

TEST(TextSearch, FindsNothingOutsideTheSpan) {
  const text_span text = text_span("abcd").first(3);
  EXPECT_FALSE(text_find(text, "cd") || text_find(text, "") || text_find(text, "a", NOT_FOUND));
  EXPECT_FALSE(text_find_byte(text, 'd') || text_find_byte(text, 'c', 99));
  EXPECT_FALSE(text_find_last_byte({}, 0) || text_find_if(text, char_is_quote, NOT_FOUND));
}

TEST(TextSearch, FindsShortNeedlesWhereAPlainSearchDoes) {
  std::mt19937 random(2);
  for (int round = 0; round < 20000; ++round) {
    const std::string bytes = random_text(random, 40, {"/", "*", "a", "*/", "//", "\n"});
    const std::string needle = random_text(random, 3, {"/", "*", "a"});
    // The bytes after the span may complete a needle, but are not read.
    const std::string_view text = std::string_view(bytes).substr(0, random() % (bytes.size() + 1));
    const i64 from = static_cast<i64>(random() % (text.size() + 3)) - 1;
    const std::size_t expected =
        needle.empty() ? text.npos : text.find(needle, std::max<i64>(from, 0));
    ASSERT_EQ(text_find(span_of(text), span_of(needle), from).value_or(-1),
              expected == text.npos ? -1 : static_cast<i64>(expected))
        << needle << " from " << from << " in " << text;
  }
}

TEST(TextSearch, LongNeedleThatAlmostMatchesEverywhereIsLinear) {
  const std::string text = std::string(4 * MIB, 'a') + "b";
  const std::string needle = std::string(MIB, 'a') + "b";
  EXPECT_EQ(text_find(span_of(text), span_of(needle)), 3 * MIB);
}

TEST(TextSearch, EnclosedTextNeedsBothEnds) {
  EXPECT_EQ(text_enclosed(")f(a)(b)", '(', ')'), "a");
  EXPECT_EQ(text_enclosed("x'ab'c'", '\'', '\''), "ab");
  EXPECT_EQ(text_enclosed("x'ab", '\'', '\''), "");
  EXPECT_EQ(text_enclosed("ab)", '(', ')'), "");
}

TEST(TextSearch, RunsCountsAndCase) {
  EXPECT_EQ(text_longest_run("'a''b'", char_is_quote), 2);
  EXPECT_EQ(text_leading_run("12ab;3", CC_DIGIT | CC_LETTER), "12ab");
  EXPECT_EQ(text_trailing_run("1a23", CC_DIGIT), "23");
  EXPECT_EQ(text_trailing_run("123", CC_DIGIT), "123");
  EXPECT_EQ(text_count("aaaa", "aa"), 3);
  EXPECT_EQ(text_count_byte("\xff.\xff", 0xff), 2);
  EXPECT_TRUE(text_equals_nocase("Http", "hTTP"));
  EXPECT_FALSE(text_equals_nocase("[", "{") || text_equals_nocase("a", "ab"));
}

}  // namespace
