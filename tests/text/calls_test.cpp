#include "text/calls.h"

#include <gtest/gtest.h>

#include "keywords/database.h"
#include "tests/support/printers.h"
#include "tests/support/test_host.h"

namespace {

// Strings in brackets, names with a semicolon.
std::string arguments_of(std::string_view text) {
  const std::optional<call_args> call = text_split_call_arguments(span_of(text));
  if (!call) return "no call";
  std::string out;
  for (i64 index = 0; index < call->count; ++index) {
    const std::string argument = string_of(call->arg[index]);
    out += call->kind[index] == ARG_STRING ? "[" + argument + "]" : argument + ";";
  }
  return out;
}

TEST(CallArguments, AreTheFirstThreeNamesAndStrings) {
  const std::pair<const char*, const char*> cases[] = {
      {R"-(f(a.b, "c)", 12, d))-", "a.b;[c)]12;"},
      {R"(f("a\"b\\", "") + x)", R"([a\"b\\][])"},
      {"f(g(a), b)", "g;a;"},
      {R"(f(a"b"))", "a;b;"},
      {R"(f("a"b))", "[a]b;"},
      {"f('a')", "a;"},
      {R"(f("open\)", R"([open\])"},
      {"f(open", "open;"},
      {"f()a", ""},
      {"(a", "no call"},
      {"f a b", "no call"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(arguments_of(text), expected) << text;
}

TEST(ShortCall, IsASwitchOnAConstant) {
  test_host host;
  keyword_database database;
  ASSERT_EQ(kwidx_create_database(database, host), STATUS_OK);
  const std::string yes = string_of(kwidx_keyword(database, 1074));
  const std::string no = string_of(kwidx_keyword(database, 635));

  for (const std::string& text : std::initializer_list<std::string>{
           "switch(12){", "s....h ('a\")", "switch(" + yes + ")", "switch(" + no + ")"}) {
    EXPECT_EQ(text_count_short_calls(span_of(text), std::array{0}, database), 1) << text;
  }
  for (const std::string& text : std::initializer_list<std::string>{
           "switch", "switch()", "switch(12", "switch(a)", "switch('a'+b)", "twitch(1)",
           "switchx(1)", "switch(!" + yes + ")"}) {
    EXPECT_EQ(text_count_short_calls(span_of(text), std::array{0}, database), 0) << text;
  }
}

TEST(ShortCall, ManySwitchesShareTheSearchForADistantParenthesis) {
  const keyword_database database;
  std::string text;
  std::vector<i32> starts;
  for (int i = 0; i < 2'000'000; ++i) {
    starts.push_back(text.size());
    text += "switch(";
  }
  EXPECT_EQ(text_count_short_calls(span_of(text), starts, database), 0);
  EXPECT_EQ(text_count_short_calls(span_of(text + "12)"), starts, database), 1);
}

}  // namespace
