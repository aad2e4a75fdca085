/*
 * Checks rules 60001 and 60023 at their limits. The first test builds a page that fires and a list
 * of edits, each of which must silence the rule by itself. The second turns text into character
 * codes, wraps them in a script and asks whether the rule fires, so that an expectation shows only
 * the text and the number of codes.
 */
#include <gtest/gtest.h>

#include "tests/support/rule_cases.h"

namespace {

TEST(GeneralPreRules, OnePrefixMustRunThroughDeclarationStyleAndShape) {
  // The text of a tag has lost its own punctuation, so the declaration stands in a value.
  const std::string page = "<html title='" + kw2(354) + "v" + kw2(267) + "'><style>v" + kw2(356) +
                           kws({230, 60}) + "</style><body onload=go()>v:~" + kw2(345) +
                           "<div></div><script>" + kws({1651, 1495, 606, 763, 234, 1215}) +
                           filler(11000) + "</script></body></html>";
  const std::vector<edit> misses = {
      {kw2(354) + "v", kw2(354) + "vv"},
      {"<style>v", "<style>w"},
      {"<style>v", "<style>"},
      {"</style>", filler(100) + "</style>"},
      {kws({230, 60}), kws({60, 230})},
      {"onload", "onclick"},
      {"v:~", "w:~"},
      {"v:~", "v:" + filler(9)},
      {"v:~", filler(98 - std::ssize(kw2(345))) + "v:~"},
      {"<div></div>", ""},
  };
  expect_hit_and_misses(60001, page, misses);
  const std::string early_div = edited(page, {"<style>", "<div></div><style>"});
  EXPECT_TRUE(fires(60001, as_page(early_div)));
}

std::string chr_codes(const std::string& text) {
  std::string codes;
  // to_string takes the byte as a number, so a space adds keyword 1348, then 32 and a closing
  // parenthesis.
  for (const char byte : text) codes += kw(1348) + std::to_string(byte) + ")";
  return codes;
}

TEST(GeneralPreRules, ChrCodesMustSpellTheFirstOccurrencesInOrder) {
  const auto spells = [](const std::string& text, i64 codes) {
    const std::string script =
        kws({1513, 260, 1393}) + chr_codes(padded(text, codes, ' ')) + kw(948);
    return fires(60023, as_javascript(padded(script, 32768)));
  };
  const std::string words = kws({601, 302, 288, 133, 1704});
  EXPECT_TRUE(spells(words, 157));
  EXPECT_FALSE(spells(words, 156));
  // All the words still follow in order, but the copy of keyword 288 in front moves its first
  // occurrence ahead of 601 and 302.
  EXPECT_FALSE(spells(kws({288}) + words, 157));
  // Only 256 codes are read, so the separator after the last word may be lost but no more.
  EXPECT_TRUE(spells(filler(257 - std::ssize(words), ' ') + words, 258));
  EXPECT_FALSE(spells(filler(258 - std::ssize(words), ' ') + words, 258));
}

}  // namespace
