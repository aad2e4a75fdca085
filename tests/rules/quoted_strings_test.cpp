/*
 * Calls the recogniser for base64 string declarations directly on a text, without a scan.
 */
#include "rules/quoted_strings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

bool declares_base64(const std::string& statement) {
  // The declaration starts at offset 2, so the offset passed in matters.
  const std::string text = "x;" + statement;
  return declares_base64_string(text_span(text), 2, std::ssize(text));
}

TEST(QuotedStrings, Base64DigitsMakeUpAllButFiftyBytesOfTheDeclaration) {
  // The string holds 604 base64 digits. With 42 signs the declaration has 654 bytes, 50 more than
  // that; with 43 it is 51. Letters behind the closing quote do not count as digits.
  const std::string opening = "var a=\"" + std::string(600, 'k') + "+/09";
  EXPECT_TRUE(declares_base64(opening + std::string(42, '=') + '"'));
  EXPECT_FALSE(declares_base64(opening + std::string(43, '=') + '"'));
  EXPECT_FALSE(declares_base64(opening + '"' + std::string(43, 'k')));
  EXPECT_FALSE(declares_base64("var a='" + std::string(600, 'k') + '\''));
}

}  // namespace
