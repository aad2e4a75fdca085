#include "text/stats.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/printers.h"
#include "tests/text/random_text.h"
#include "text/entropy.h"

namespace {

byte_histogram histogram_of(const std::string& text) {
  return stats_build_histogram(span_of(text));
}

std::string all_bytes() {
  std::string text;
  for (int byte = 0; byte < 256; ++byte) text += static_cast<char>(byte);
  return text;
}

i64 entropy_of(const std::string& text) { return entropy_of_bytes(span_of(text)); }

TEST(Histogram, CountsEveryByteAtAnyLength) {
  std::mt19937 random(1);
  for (const std::size_t length : {0, 1, 1023, 1024, 1025, 1026, 1027, 70001}) {
    std::string text(length, 0);
    std::array<u32, 256> expected{};
    for (char& byte : text) ++expected[static_cast<u8>(byte = static_cast<char>(random()))];
    EXPECT_EQ(histogram_of(text).counts, expected) << length;
  }
}

TEST(Histogram, ClassesHaveTheirSizes) {
  const std::string text = all_bytes();
  const byte_histogram histogram = histogram_of(text);
  EXPECT_EQ(stats_hist_control_count(histogram), 32);
  EXPECT_EQ(stats_hist_digit_count(histogram), 10);
  EXPECT_EQ(stats_hist_letter_count(histogram), 52);
  EXPECT_EQ(stats_hist_punct_count(histogram), 32);
  EXPECT_EQ(stats_hist_range_sum(histogram, 0, 255), 256);
  EXPECT_EQ(stats_hist_range_sum(histogram, 'b', 'a'), 0);
  EXPECT_EQ(stats_count_digits(span_of(text)), 10);
  EXPECT_EQ(stats_count_letters(span_of(text)), 52);
  EXPECT_EQ(stats_count_others(span_of(text)), 194);
}

TEST(Histogram, LowestByteWinsATieAndRepeatsWeighOnce) {
  EXPECT_EQ(stats_hist_most_frequent(histogram_of("bbaac")), 'a');
  EXPECT_EQ(stats_hist_most_frequent(histogram_of("a\xff\xff")), 0xff);
  EXPECT_EQ(stats_hist_most_frequent({}), 0);
  EXPECT_EQ(stats_hist_max_count(histogram_of("abbbc")), 3);
  EXPECT_EQ(stats_hist_weight_of_bytes(histogram_of("aabbbc"), "babz"), 5);
}

TEST(Histogram, ComparisonsWithETurnAtTheirThresholds) {
  const struct {
    bool (*test)(const byte_histogram&);
    const char* fails;
    const char* passes;
  } cases[] = {
      {stats_digits_exceed_ten_e, "e0123456789", "e01234567890"},
      {stats_some_digit_ten_e, "e9999999990", "e9999999999"},
      {stats_some_digit_ten_e, "e", "x"},
      {stats_e_ten_spaces, " eeeeeeeee", " eeeeeeeeee"},
      {stats_punct_exceeds_six_e, "e+=;'\"(,.", "e+=;'\"()"},
      {stats_some_punct_ten_e, "e)))))))))+,,,,,,,,,,", "e))))))))))"},
  };
  for (const auto& [test, fails, passes] : cases) {
    EXPECT_FALSE(test(histogram_of(fails))) << fails;
    EXPECT_TRUE(test(histogram_of(passes))) << passes;
  }
}

TEST(Percentage, IsZeroUnlessThePartFitsTheWhole) {
  EXPECT_EQ(stats_percent_of(1, 3), 33);
  EXPECT_EQ(stats_percent_of(100 * MIB, 100 * MIB), 100);
  for (const auto& [part, whole] : std::initializer_list<std::pair<position, position>>{
           {5, 0}, {0, 0}, {6, 5}, {-1, 5}, {-5, -1}, {NOT_FOUND, 5}, {5, NOT_FOUND}}) {
    EXPECT_EQ(stats_percent_of(part, whole), 0);
  }
}

TEST(Entropy, LogarithmAgreesWithTheMathLibrary) {
  for (u32 n = 1; n < 10000; ++n) {
    const long double exact = 1000 * std::log10(static_cast<long double>(n)) - 3000;
    ASSERT_EQ(entropy_log10_permille(n), static_cast<i64>(exact + std::copysign(1e-10L, exact)))
        << n;
  }
  EXPECT_EQ(entropy_log10_permille(0), -8000);
  EXPECT_EQ(entropy_log10_permille(12345), 1091);
}

TEST(Entropy, KeepsItsRounding) {
  EXPECT_EQ(entropy_of(""), 0);
  EXPECT_EQ(entropy_of("aaaa"), 0);
  EXPECT_EQ(entropy_of("abab"), 10000);
  EXPECT_EQ(entropy_of(repeated(all_bytes(), 1000)), 64256);
  EXPECT_EQ(entropy_of(repeated("a", 999) + "b"), 99);
  EXPECT_EQ(entropy_of(repeated("a", 1000) + "b"), 0);

  byte_histogram huge;
  huge.counts['a'] = huge.counts['b'] = 50 * MIB;
  EXPECT_EQ(entropy_of_histogram(huge, 100 * MIB), 10000);
}

}  // namespace
