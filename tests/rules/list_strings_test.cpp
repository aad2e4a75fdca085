/*
 * Feeds short scripts to the collector and compares both its return value, whether the last list
 * was closed, and the text it gathered. Pieces of one list are joined directly, and a blank
 * follows each closed list.
 */
#include "rules/content_type/list_strings.h"

#include <gtest/gtest.h>

#include "tests/support/printers.h"
#include "tests/support/samples.h"

namespace {

TEST(ListStrings, CollectsThePiecesBetweenBrackets) {
  const struct {
    const char* text;
    const char* collected;
    bool closed;
  } cases[] = {
      {"\n x['op' + \"en\"]\ny['se' + 'nd']", "open send ", true},
      {"x['first line']\n//y['no']\n(z['no'])\nw['yes']", "yes ", true},
      {"\nx['one']['rest of the line']", "one ", true},
      {"\nx = 'outside';\n(['in]side'])", "in]side ", true},
      {"\nx['twelve bytes', 'thirteen byte']", "twelve bytes ", true},
      {"\nx[f('no', 'the last of any length') + g() + h('a', '')]", "the last of any length ",
       true},
      {"\nx[f('a', 1, 'b')]", "ab ", true},
      {"\nx['a'('b', 'c')]", "abc ", true},
      {"\nx, never opened]", " ", true},
      {"\nx['not', f('closed", "notclosed", false},
      {"\nx['abcd']", "", false},
  };
  for (const auto& [text, collected, closed] : cases) {
    list_strings strings;
    EXPECT_EQ(ruleset_js_collect_list_strings(span_of(text), strings), closed) << text;
    EXPECT_EQ(string_of(strings.text()), collected) << text;
  }
}

// The limit behaves as 1024 bytes. The first call leaves 1020 and a blank, 1021 in all. Adding abc
// would give 1024 and is skipped, de gives 1023 and is kept, and the closing blank no longer fits.
TEST(ListStrings, AppendsOnlyWhatLeavesItBelowItsCapacity) {
  list_strings strings;
  const std::string long_call = "\nx[f('" + filler(1020) + "')]";
  ASSERT_TRUE(ruleset_js_collect_list_strings(span_of(long_call), strings));
  ASSERT_TRUE(ruleset_js_collect_list_strings("\nx['abc', 'de']", strings));
  EXPECT_EQ(string_of(strings.text()), filler(1020) + " de");
}

}  // namespace
