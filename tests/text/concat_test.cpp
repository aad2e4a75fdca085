#include "text/concat.h"

#include <gtest/gtest.h>

#include "tests/support/printers.h"
#include "tests/text/random_text.h"

namespace {

// Strings in brackets, names with a semicolon.
std::string describe(std::span<const concat_operand> operands) {
  std::string out;
  for (const auto& [text, is_string] : operands) {
    out += is_string ? "[" + string_of(text) + "]" : string_of(text) + ";";
  }
  return out;
}

std::string collected(std::string_view text) {
  concat_operand room[5];
  return describe(text_collect_concat_operands(span_of(text), room));
}

std::string resolved(std::string_view text, std::string_view name) {
  concat_operand operand{span_of(name)};
  text_resolve_name_operands(span_of(text), {&operand, 1});
  return describe({&operand, 1});
}

TEST(Concatenation, CollectsEachOperandOfAChainOnce) {
  const std::pair<const char*, const char*> cases[] = {
      {"x=a + 'b' +\n\"\"+_c;", "a;[b][]_c;"},
      {"x=a+b;y=c+d;", "a;b;c;d;"},
      {"x=a+b\ny=c+d;", "a;b;c;d;"},
      {"x=a+b\n+c;", "a;b;c;"},
      {"x=a+b,c+d;", "a;b;d;"},
      {"x=a+'b'.c+d;", "a;[b].c;d;"},
      {"x=f()+a+1,b+c;", "a;b;c;"},
      {"x='a'+'b+c'+d;", "[a][b+c]c;d;"},
      {"x=a+b+c+d+e+f;", "a;b;c;d;e;"},
      {"x=a+b+c+d;e+f;", "a;b;c;d;e;"},
      {"x=12+a;", ""},
      {"a+b;", ""},
      {"a'+b;", ""},
      {"x=a+b", "a;"},
      {"x=a+'b'", "a;[b]"},
      {"x=a+'b+c;", "a;"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(collected(text), expected) << text;
}

TEST(Concatenation, ResolvesANameByItsFirstMention) {
  const std::pair<const char*, const char*> cases[] = {
      {"ab='x'", "[x]"},      {"cab='1';ab.c='2';ab = ((\"y'\"))", "[y']"},
      {"ab='';", "[]"},       {"f(ab);ab='x';", "ab;"},
      {"ab='open", "ab;"},    {"ab=1;", "ab;"},
      {"abab='x';ab", "ab;"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(resolved(text, "ab"), expected) << text;
}

TEST(Concatenation, JoiningEndsAtTheFirstStringThatWouldFillTheBuffer) {
  const concat_operand operands[] = {
      {"ab", true}, {"name"}, {"c", true}, {"de", true}, {"f", true}};
  char out[7];
  EXPECT_EQ(text_join_string_operands(operands, out), "abcdef");
  EXPECT_EQ(text_join_string_operands(operands, {out, 5}), "abc");
}

TEST(Concatenation, HostileTextIsLinear) {
  EXPECT_EQ(collected("'" + repeated("+", MIB) + repeated(" 1+", MIB)), "");
  const std::string name(MIB, 'a');
  EXPECT_EQ(resolved(repeated(name, 3) + " " + name + "='x'", name), "[x]");
}

}  // namespace
