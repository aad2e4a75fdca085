#include "text/scanners.h"

#include <gtest/gtest.h>

#include "tests/support/printers.h"
#include "tests/text/random_text.h"

namespace {

TEST(Scanners, NumberIsItsLeadingDigitsAndWraps) {
  EXPECT_EQ(text_parse_number("12a3", 10), 12u);
  EXPECT_EQ(text_parse_number("fFg", 16), 255u);
  EXPECT_EQ(text_parse_number("4294967297", 10), 1u);
  EXPECT_EQ(text_parse_number("-5", 10) + text_parse_number("0x5", 16), 0u);
  EXPECT_EQ(text_parse_number("7", 8), 0u);
}

TEST(Scanners, NumberOfAnyRadixSaturates) {
  EXPECT_EQ(text_parse_saturating("0x6g", 16), 6);
  EXPECT_EQ(text_parse_saturating("0x6", 15), 0);
  EXPECT_EQ(text_parse_saturating("178", 8), 15);
  EXPECT_EQ(text_parse_saturating("zz", 36), 1295);
  EXPECT_EQ(text_parse_saturating("4294967400", 10), 0x7FFFFFFF);
}

TEST(Scanners, RunsAndLinesStopAtTheEndOfTheText) {
  EXPECT_TRUE(text_all_digits("") && text_all_digits("09") && !text_all_digits("0a"));
  EXPECT_EQ(text_index_of_byte("abc", 'x'), 3);
  EXPECT_EQ(text_count_leading_blanks(" \n\x01\xa0"), 3);
  EXPECT_EQ(text_skip_line_break("a\fb\r\n\nc\nd"), 6);
  EXPECT_EQ(text_skip_line_break("ab\n\n"), 4);
  EXPECT_EQ(text_skip_line_break("ab"), 2);
  EXPECT_EQ(text_skip_class("a \n b", CC_BLANK, 1), 4);
  EXPECT_EQ(text_skip_class_back("a \n b", CC_BLANK, 4), 0);
  EXPECT_FALSE(text_skip_class("a  ", CC_BLANK, 1) || text_skip_class_back("  a", CC_BLANK, 2));
}

TEST(Scanners, NamesFollowSpacesOnly) {
  EXPECT_EQ(text_read_name("  a.b-c:_1$"), "a.b-c:_1");
  EXPECT_EQ(text_read_identifier("  1a_b.c"), "1a_b");
  for (const text_span none : {text_span("  "), text_span("\na"), text_span("$a")}) {
    EXPECT_TRUE(text_read_name(none).empty() && text_read_identifier(none).empty());
  }
}

TEST(Scanners, ReverseCopyKeepsTheEndOfALongText) {
  char out[3];
  EXPECT_EQ(text_reverse_copy("ab", out), "ba");
  EXPECT_EQ(text_reverse_copy("abcde", out), "edc");
}

TEST(Scanners, CountsOperatorsBetweenNumbers) {
  const std::pair<const char*, i64> cases[] = {
      {"x = 12 + 3", 1}, {"x=1*2/3+4-5", 4}, {"x=1-2+3", 1}, {"12+3", 0},   {"=12+3", 0},
      {"x=a1+3", 0},     {"x=1+a", 0},       {"x=1+  ", 0},  {"x= + 3", 0}, {"x=1%2", 0},
  };
  for (const auto& [text, count] : cases) {
    EXPECT_EQ(text_count_numeric_ops(span_of(text)), count) << text;
  }
}

TEST(Scanners, WalksQuotedStrings) {
  const std::pair<const char*, const char*> cases[] = {
      {R"(a'b"c' + "" + "d")", R"([b"c][][d])"},
      {R"("a\"b" "c\\" "\\\"")", R"([a\"b][c\\][\\\"])"},
      {R"(\"a")", "[a]"},
      {R"('a' "open 'b')", "[a]"},
      {"none", ""},
  };
  for (const auto& [text, expected] : cases) {
    std::string found;
    for (const text_span string : text_quoted_strings(span_of(text)))
      found += "[" + string_of(string) + "]";
    EXPECT_EQ(found, expected);
  }
}

TEST(Scanners, AssignedStringLiesAfterItsBound) {
  EXPECT_TRUE(text_is_assigned_string("a= 'b'", 4, 0));
  EXPECT_FALSE(text_is_assigned_string("a= 'b'", 4, 1));
  EXPECT_FALSE(text_is_assigned_string("a+ 'b'", 4, 0));
  EXPECT_FALSE(text_is_assigned_string("a= (b)", 4, 0));
}

TEST(Scanners, ParsesAnAssignment) {
  const auto assignment = text_parse_assignment(R"(_a.b = 'c"\\'d')");
  ASSERT_TRUE(assignment);
  EXPECT_EQ(assignment->name, "_a.b");
  EXPECT_EQ(assignment->value, R"(c"\\'d)");
  for (const char* other :
       {"", "a", "a=", "a=b", "a=''+'b'", "a='b", "1a='b'", " a='b'", "a=='b'"}) {
    EXPECT_FALSE(text_parse_assignment(span_of(other))) << other;
  }
}

TEST(Scanners, RunsOfEscapesAreLinear) {
  const std::string text = "a='" + repeated("\\", 2 * MIB) + repeated("\\'", MIB);
  EXPECT_FALSE(text_find_quoted(span_of(text)));
  EXPECT_FALSE(text_parse_assignment(span_of(text)));
}

}  // namespace
