#include "text/quote_stats.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/printers.h"
#include "tests/text/random_text.h"

namespace {

// Q is a quote, D a digit, N no digit, O an operator, X no '=', A no '&', B no '|', and _ a space
// that may be absent. The patterns are in the order of their counters.
const std::vector<std::string_view> PATTERNS[QUOTE_COUNTER_COUNT] = {
    {"+_Q"},
    {"QQ"},
    {";Q"},
    {")Q"},
    {"+=_Q"},
    {"]("},
    {"[Q"},
    {",_Q"},
    {")_+"},
    {")]"},
    {"]_+"},
    {"))"},
    {"()"},
    {"(Q"},
    {")_,"},
    {"Q."},
    {")."},
    {"=_["},
    {"=_Q"},
    {"Q_,"},
    {"&_Q"},
    {"Q_&"},
    {")_&"},
    {"Q_:"},
    {":_Q"},
    {"(function"},
    {"\\Q"},
    {"+_["},
    {"]["},
    {"\\\\"},
    {")_="},
    {"Q_+"},
    {"==_Q"},
    {"X=_D"},
    {"==_D"},
    {"QD"},
    {"D."},
    {")_=="},
    {"D_O"},
    {"O_D"},
    {"^", "~", "<<", ">>", "A&A", "B|B"},
    {"D,"},
    {")("},
    {"D.D"},
    {"NDDDDD"},
    {"==="},
    {")["},
    {"(new "},
    {"]_,"},
    {"+_("},
    {"];"},
    {"new_["},
    {")_{"},
};

bool fits(char symbol, char byte) {
  switch (symbol) {
    case 'Q': return byte == '"' || byte == '\'';
    case 'D': return byte >= '0' && byte <= '9';
    case 'N': return !fits('D', byte);
    case 'O': return std::string_view("%*+-/").find(byte) != std::string_view::npos;
    case 'X': return byte != '=';
    case 'A': return byte != '&';
    case 'B': return byte != '|';
    default: return byte == symbol;
  }
}

bool matches(std::string_view pattern, std::string_view text) {
  for (const char symbol : pattern) {
    if (symbol == '_' && !text.starts_with(' ')) continue;
    if (symbol != '_' && (text.empty() || !fits(symbol, text[0]))) return false;
    text.remove_prefix(1);
  }
  return true;
}

quote_stats count_naively(std::string_view text) {
  quote_stats stats;
  for (; !text.empty(); text.remove_prefix(1)) {
    for (int counter = 0; counter < QUOTE_COUNTER_COUNT; ++counter) {
      for (const auto pattern : PATTERNS[counter]) stats.counts[counter] += matches(pattern, text);
    }
  }
  return stats;
}

TEST(QuoteStats, AgreeWithTryingEveryPatternEverywhere) {
  std::mt19937 random(1);
  std::array<bool, QUOTE_COUNTER_COUNT> seen{};
  for (int round = 0; round < 5000; ++round) {
    const std::string text = random_text(random, round % 100 == 0 ? 3000 : 8,
                                         {"'",
                                          "\"",
                                          " ",
                                          " ",
                                          " ",
                                          "+",
                                          "-",
                                          "*",
                                          "/",
                                          "%",
                                          "=",
                                          "==",
                                          "&",
                                          "|",
                                          "^",
                                          "~",
                                          "<",
                                          ">",
                                          "(",
                                          ")",
                                          "[",
                                          "]",
                                          "{",
                                          ",",
                                          ".",
                                          ":",
                                          ";",
                                          "\\",
                                          "0",
                                          "9",
                                          "1234",
                                          "new",
                                          "new ",
                                          "function",
                                          "x",
                                          "\xb1",
                                          std::string_view("", 1)});
    const quote_stats expected = count_naively(text);
    ASSERT_EQ(stats_compute_quote_stats(span_of(text)).counts, expected.counts) << text;
    for (int counter = 0; counter < QUOTE_COUNTER_COUNT; ++counter) {
      seen[counter] |= expected.counts[counter] > 0;
    }
  }
  EXPECT_EQ(std::ranges::count(seen, false), 0);
}

TEST(QuoteStats, DoNotDependOnWhereAPatternLies) {
  const std::string script = "(function new [x=1|12345";
  const quote_stats expected = count_naively(script);
  for (std::size_t offset = 0; offset < 2100; ++offset) {
    const std::string text = std::string(offset, 'x') + script;
    ASSERT_EQ(stats_compute_quote_stats(span_of(text)).counts, expected.counts) << offset;
  }
}

}  // namespace
