#include "text/switches.h"

#include <gtest/gtest.h>

#include "keywords/tables.h"
#include "tests/support/printers.h"

namespace {

// These set-2 keywords, each followed by a space.
std::string words(keyword_list ids) {
  std::string line;
  for (const keyword_id id : ids) line += string_of(kwtab_decipher(KEYWORD_SET_2, id).span()) + " ";
  return line;
}

TEST(Switches, AreReadUpToTheEncodedCommand) {
  const std::string line = "shell " + words({294, 232, 327, 266, 370, 259, 167}) + "\n AAAA -x";
  const std::optional<switch_scan> scan = text_scan_switches(span_of(line));
  ASSERT_TRUE(scan);
  EXPECT_TRUE(scan->no_profile && scan->non_interactive && scan->hidden_window);
  EXPECT_EQ(scan->policy, POLICY_BYPASS);
  EXPECT_EQ(scan->arg, "AAAA");
  EXPECT_EQ(scan->count, 5);
}

TEST(Switches, HaveShortFormsAndTheCommandMayBeEmpty) {
  const std::string line = words({201, 266, 161, 153, 172});
  const std::optional<switch_scan> scan = text_scan_switches(span_of(line));
  ASSERT_TRUE(scan);
  EXPECT_FALSE(scan->no_profile || scan->non_interactive);
  EXPECT_EQ(scan->policy, POLICY_UNRESTRICTED);
  EXPECT_EQ(scan->arg, "");
  EXPECT_EQ(scan->count, 3);
  EXPECT_TRUE(text_scan_switches(span_of(words({314}) + "12345678")));
}

TEST(Switches, EndTheirWordsAndTheCommandAtALineBreak) {
  std::string line = words({294}) + words({167});
  line.back() = '\n';
  line += "AAAA\nnext line";
  const std::optional<switch_scan> scan = text_scan_switches(span_of(line));
  ASSERT_TRUE(scan);
  EXPECT_TRUE(scan->no_profile);
  EXPECT_EQ(scan->arg, "AAAA");
  std::string short_form = words({314});
  short_form.back() = '\n';
  EXPECT_TRUE(text_scan_switches(span_of(short_form + "12345678")));
}

TEST(Switches, GiveNothingWithoutACommandOrAfterSomethingUnknown) {
  const std::string command = words({167}) + "AAAA";
  for (const std::string& line :
       {words({294}), "a-b " + command, words({327}) + "normal " + command,
        words({370}) + "signed " + command, words({314}) + "1234567"}) {
    EXPECT_FALSE(text_scan_switches(span_of(line))) << line;
  }
}

}  // namespace
