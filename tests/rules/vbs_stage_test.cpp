/*
 * Checks how a VBScript object is prepared before its rules run and which feature counts the
 * preparation leaves behind. One keyword that is a detection by itself serves as a probe: hidden
 * in a comment, a split string or an escape, it fires only if the preparation keeps or restores
 * it. Other tests read the feature values through a callback and compare them with counts worked
 * out by hand. Pages, XML parts and JavaScript objects show where this treatment does not apply.
 */
#include <gtest/gtest.h>

#include "tests/support/samples.h"
#include "tests/support/scanning.h"

namespace {

// Keyword 696 alone is a final detection.
constexpr u32 LONE_KEYWORD_ID = 488;

// A comment is removed with the blanks before it if it fills its line, even on a last line without
// a line break. Behind code on the same line it stays, and the keyword in it is found.
TEST(VbsStage, StripsOnlyWholeCommentLines) {
  const std::string code = "x = 1234567890";
  EXPECT_FALSE(fires(LONE_KEYWORD_ID, as_vbscript(code + "\r\n\t '" + kw(696) + "\r\n" + code)));
  EXPECT_FALSE(fires(LONE_KEYWORD_ID, as_vbscript(code + "\n'" + kw(696))));
  EXPECT_TRUE(fires(LONE_KEYWORD_ID, as_vbscript(code + " '" + kw(696))));
  EXPECT_TRUE(fires(LONE_KEYWORD_ID, as_vbscript("' a comment\n" + kw(696))));
}

TEST(VbsStage, PreparesAsMuchAsTheProfileSays) {
  const std::string word = kw(696);
  // The keyword is cut after its second byte, so it exists only once the two literals have been
  // joined.
  const std::string joined = "x = \"" + word.substr(0, 2) + "\" & \"" + word.substr(2) + "\"";
  // The first byte is written as a percent sign and two hex digits, high half first, as "a" would
  // become "%61". Indexing by the shifted char needs an ASCII keyword, since a negative value
  // would fall outside the digit string.
  const std::string escaped = "x = 1 : %" + std::string(1, "0123456789abcdef"[word[0] >> 4]) +
                              "0123456789abcdef"[word[0] & 15] + word.substr(1);
  const std::string comment = "' a comment: " + word;
  const auto found = [](const std::string& text, i32 profile) {
    scan_request request = as_vbscript(text);
    request.profile = profile;
    return fires(LONE_KEYWORD_ID, request);
  };
  EXPECT_TRUE(found(joined, PROFILE_FULL) && found(escaped, PROFILE_FULL));
  // The fast profile joins strings but leaves comments in place, so the keyword in a whole comment
  // line is found.
  EXPECT_TRUE(found(joined, PROFILE_FAST) && found(comment, PROFILE_FAST));
  EXPECT_FALSE(found(escaped, PROFILE_FAST));
  EXPECT_FALSE(found(joined, PROFILE_FASTER));
}

TEST(VbsStage, CountsBytesAfterStrippingAndBeforeDecoding) {
  // What remains is the assignment with its newline, 16 bytes: the letters x and b, the digits 4
  // and 1, and seven signs. The share of digits is 200 / 16 = 12 in whole numbers. Decoding "%41"
  // first would have given three letters and no digits.
  with_features(as_vbscript("' abc 123\n\nx = \"%41\" & \"b\"\n"), [](const feature_reader& f) {
    EXPECT_EQ(f[FEAT_LETTERS], 2);
    EXPECT_EQ(f[FEAT_DIGITS], 2);
    EXPECT_EQ(f[FEAT_PUNCTUATION], 7);
    EXPECT_EQ(f[FEAT_DIGIT_PERCENT], 2 * 100 / 16);
  });
}

TEST(VbsStage, LeavesAScriptOfOnlyCommentsToTheHostRules) {
  // The comments are full of letters, so a count of zero shows that their text was not counted.
  with_features(as_vbscript("' nothing here\n\n  ' nor here\n"),
                [](const feature_reader& f) { EXPECT_EQ(f[FEAT_LETTERS], 0); });
}

TEST(VbsStage, NeedsTenBytesBeforeThePreparation) {
  const auto letters = [](const std::string& text) {
    // Starting at -1, which no count can be, exposes a callback that never ran.
    i32 count = -1;
    // The loader drops the padding, which lifts the object above the least size.
    with_features(as_vbscript(text + std::string(10, '\1')),
                  [&](const feature_reader& f) { count = f[FEAT_LETTERS]; });
    return count;
  };
  // Nine bytes are too few and nothing is counted. The next text has exactly ten before stripping
  // and only "j" after it, so the least size applies to the unstripped text.
  EXPECT_EQ(letters("abcdefghi"), 0);
  EXPECT_EQ(letters("'bcdefgh\nj"), 1);
}

TEST(VbsStage, JudgesPagesAndXmlPartsAsTheScriptStageLeftThem) {
  // The keyword stands in a whole comment line, which a VBScript object would lose. It is still
  // found in the page and in the XML part, so their comments were not stripped this way.
  const std::string script = "\n' a comment: " + kw(696) + "\n";
  EXPECT_TRUE(fires(LONE_KEYWORD_ID, as_page("<html><script>" + script + "</script></html>")));
  EXPECT_TRUE(fires(LONE_KEYWORD_ID, as_xml_part(script)));
  EXPECT_FALSE(fires(LONE_KEYWORD_ID, as_javascript(script)));
}

// A PowerShell command line with these set-2 switches and an encoded command of 40 bytes.
std::string command_line(std::initializer_list<keyword_id> switches) {
  // The encoded command comes last with nothing behind it, so its length is exactly the 40 filler
  // bytes.
  std::string line = kw(1621) + " ";
  for (const keyword_id id : switches) line += kw2(id) + " ";
  return line + kw2(167) + " " + filler(40, 'q');
}

TEST(SwitchFeatures, DescribeTheCommandLineOfAVbscriptObject) {
  // The percentage is taken of the line alone, which shows that the comment in front is stripped
  // before the length is measured. The two switch lists share only 370, so the features that
  // differ must come from the other ids.
  const std::string line = command_line({294, 370, 259});
  with_features(as_vbscript("' a comment\n" + line), [&](const feature_reader& f) {
    EXPECT_TRUE(f[FEAT_SWITCH_NO_PROFILE] && f[FEAT_SWITCH_POLICY_BYPASS]);
    EXPECT_FALSE(f[FEAT_SWITCH_NON_INTERACTIVE] || f[FEAT_SWITCH_POLICY_UNRESTRICTED]);
    EXPECT_TRUE(f[FEAT_SWITCH_ENCODED_COMMAND]);
    EXPECT_EQ(f[FEAT_ENCODED_COMMAND_LENGTH], 40);
    EXPECT_EQ(f[FEAT_ENCODED_COMMAND_PERCENT], 40 * 100 / std::ssize(line));
  });
  with_features(as_vbscript(command_line({232, 370, 153})), [](const feature_reader& f) {
    EXPECT_TRUE(f[FEAT_SWITCH_NON_INTERACTIVE] && f[FEAT_SWITCH_POLICY_UNRESTRICTED]);
    EXPECT_FALSE(f[FEAT_SWITCH_NO_PROFILE] || f[FEAT_SWITCH_POLICY_BYPASS]);
  });
}

// The command line carries the encoded command switch, yet the feature stays unset because the
// object is an XML part.
TEST(SwitchFeatures, AreNotSetForMarkup) {
  with_features(as_xml_part(command_line({294})),
                [](const feature_reader& f) { EXPECT_FALSE(f[FEAT_SWITCH_ENCODED_COMMAND]); });
}

}  // namespace
