#include "text/normalise.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/support/printers.h"

namespace {

using namespace std::string_literals;

std::string normalised(const std::string& text) {
  std::string out(text.size() + 1, '?');
  const text_buffer result = text_normalise(span_of(text), out.data());
  EXPECT_EQ(result.data[result.len], '\0');
  return string_of(result);
}

std::string normalised_slowly(const std::string& text) {
  std::string out;
  char previous = 0;
  for (const u8 byte : text) {
    char normal = static_cast<char>(byte);
    if (byte >= 'A' && byte <= 'Z') normal += 'a' - 'A';
    if (byte < ' ') normal = byte == '\r' || byte == '\n' ? '\n' : 0;
    if (byte == '\t' || byte >= 0x7F) normal = ' ';
    const bool folded = (normal == ' ' && (previous == ' ' || previous == '\n')) ||
                        (normal == '\n' && previous == '\n');
    if (normal != 0 && !folded) out += normal;
    previous = normal;
  }
  return out;
}

TEST(normalise, folds_case_and_runs) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"A\tB\r\n\r\nC", "a b\nc"},
      {"@AZ[`az{", "@az[`az{"},
      {"a\x7F\x80\xFF z", "a z"},
      {"V\0a\0r\0\x0B\x0C\x1F"s, "var"},
      {"x\n \ny", "x\n\ny"},
      {"x \0 y\n\x01\nz"s, "x  y\n\nz"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(normalised(text), expected);
}

// Long texts go block by block, so runs must be carried over every kind of border.
TEST(normalise, agrees_with_a_plain_loop_at_every_length_and_in_place) {
  const std::string often = "  \n\n\r\tAz\0"s;
  std::mt19937 random(1);
  for (int round = 0; round < 5000; ++round) {
    std::string text(round % 100, 'x');
    for (char& byte : text) {
      if (random() % 8 > round % 8u) continue;
      byte = random() % 3 ? often[random() % often.size()] : static_cast<char>(random());
    }
    const std::string expected = normalised_slowly(text);
    ASSERT_EQ(normalised(text), expected);
    ASSERT_EQ(string_of(text_normalise(span_of(text), text.data())), expected);
  }
}

}  // namespace
