#include "text/patterns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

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

TEST(Patterns, AllowUpToSixtyThreeSpaces) {
  const std::string pattern = "=" + std::string(63, '_') + "x";
  EXPECT_EQ(text_count_pattern(span_of("=" + std::string(63, ' ') + "x=x"), pattern), 2);
}

// Every pattern that the rules look for, and a few that mix spaces with bytes that a space fits.
constexpr std::string_view PATTERNS[] = {
    "\"))?;", "\"+(\"", "\", \"", "\",\"",  "\".n", "%",   "',",   "(",    "(\"",   "()",
    "() +",   "();",    "()]",    "()](",   ")()",  "(q",  ")(q",  ").",   ")?)",   ")]",
    ")](",    ")_+",    ")q",     ")}",     "+",    "+=",  "+=_q", "+=q",  "+=qh",  "+_q",
    ",\"",    ",_q",    "/g",     ":___q",  ":_q",  ";q",  "=",    "=?'",  "=?d",   "=_[",
    "=_[q",   "=_q",    "=_q(",   "=_qd",   "=_{q", "[d",  "[q",   "](",   "].",    "]_+",
    "_(q",    "d,",     "d] = '", "d] = q", "d]);", "d],", "d];",  "d]='", "d]=q",  "h",
    "q",      "q)",     "q);",    "q+",     "q,",   "q.",  "q0d",  "q]",   "q_+_(", "q_,",
    "q_,_q",  "qaq",    "qe",     "qq",     "})",   "=_?", "=_ ",  "_",    "__?",   "?_?",
    "n_ _n",  "_?q,",   "=__?+",  "",
};

bool fits_plainly(char byte, char element) {
  const auto is_one_of = [byte](std::string_view bytes) {
    return bytes.find(byte) != std::string_view::npos;
  };
  const std::string_view digits = "0123456789";
  switch (element) {
    case 'q': return is_one_of("'\"");
    case 'd': return is_one_of(digits);
    case 'h': return is_one_of(digits) || is_one_of("abcdefABCDEF");
    case 'n':
      return is_one_of(digits) || is_one_of("-.:_") || (byte >= 'a' && byte <= 'z') ||
             (byte >= 'A' && byte <= 'Z');
    case '?': return true;
    default: return byte == element;
  }
}

// The header's words taken as they stand: every way of taking or leaving each space is tried, and
// a start counts when one of them fits with all its bytes inside the text.
bool begins_plainly(std::string_view text, std::string_view pattern, i64 start) {
  const int spaces = static_cast<int>(std::ranges::count(pattern, '_'));
  for (unsigned taken = 0; taken < 1u << spaces; ++taken) {
    i64 at = start;
    int space = 0;
    bool fits = true;
    for (const char element : pattern) {
      if (element == '_' && !(taken >> space++ & 1)) continue;
      const bool inside = at >= 0 && at < std::ssize(text);
      fits = fits && inside && fits_plainly(text[at], element == '_' ? ' ' : element);
      ++at;
    }
    if (fits) return true;
  }
  return false;
}

// Each pattern with its classes and spaces filled in at random, between bytes that take part in
// them, so that matches and near misses are dense.
std::string random_pattern_text(std::mt19937& random) {
  constexpr std::string_view FILLERS[] = {
      " ", "  ", "'", "\"", "7", "b", "G", "_", ".", "\xe0", std::string_view("\0", 1),
      "=", "+",  ",", ")",  "]", "\n"};
  const auto pick = [&random](std::string_view from) { return from[random() % from.size()]; };
  std::string text;
  for (auto pieces = random() % 24; pieces > 0; --pieces) {
    if (random() % 3 == 0) {
      text += FILLERS[random() % std::size(FILLERS)];
      continue;
    }
    for (const char element : PATTERNS[random() % std::size(PATTERNS)]) {
      switch (element) {
        case 'q': text += pick("'\""); break;
        case 'd': text += pick("0479"); break;
        case 'h': text += pick("09afAF"); break;
        case 'n': text += pick("aZ0_-.:"); break;
        case '?': text += pick(" x'="); break;
        case '_': text += random() % 2 ? " " : ""; break;
        default: text += element;
      }
    }
  }
  return text;
}

TEST(Patterns, AgreeWithAPlainReadingOfEveryPattern) {
  std::mt19937 random(3);
  for (int round = 0; round < 1500; ++round) {
    // The bytes after the span would complete matches, were they read.
    const std::string bytes = random_pattern_text(random) + random_pattern_text(random);
    const std::string_view text = std::string_view(bytes).substr(0, random() % (bytes.size() + 1));
    const i64 length = std::ssize(text);
    const i64 first = static_cast<i64>(random() % (length + 6)) - 3;
    const i64 last = first + static_cast<i64>(random() % (length + 6)) - 2;
    for (const std::string_view pattern : PATTERNS) {
      std::vector<i64> starts;
      for (i64 at = -2; at < length + 2; ++at) {
        const bool begins = begins_plainly(text, pattern, at);
        ASSERT_EQ(text_has_pattern_at(span_of(text), pattern, at), begins)
            << pattern << " at " << at << " in " << text;
        if (begins && at >= std::max<i64>(first, 0) && at <= std::min(last, length - 1)) {
          starts.push_back(at);
        }
      }
      ASSERT_EQ(text_count_pattern(span_of(text), pattern, first, last), std::ssize(starts))
          << pattern << " from " << first << " to " << last << " in " << text;
      // Not found is -1 here, since it equals nothing.
      ASSERT_EQ(text_find_pattern(span_of(text), pattern, first, last).value_or(-1),
                starts.empty() ? -1 : starts.front())
          << pattern << " from " << first << " to " << last << " in " << text;
    }
  }
}

}  // namespace
