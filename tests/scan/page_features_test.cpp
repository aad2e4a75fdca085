// The features of pages, XML files, command lines and links, as the host's rules see them.

#include <gtest/gtest.h>

#include "tests/support/samples.h"
#include "tests/support/scanning.h"

namespace {

// These inputs are shared by the two tests below; the words in them come from the keyword tables
// by number.
const std::string PASSWORD_INPUT = "<input type=" + kw2(306) + ">";
const std::string LURE_INPUT = "<input type=" + kw2(216) + " value='" + kw2(61) + "'>";

// The provider count stays at 2 although one name is given again after the select closes; that
// option still counts as a node, which makes 4. The action is unquoted, so its value ends at the
// closing bracket of the tag.
TEST(PageFeatures, DescribeAFakedLoginPage) {
  const std::string page = "<title>" + kw2(308) + "</title><form action=post" + kw2(156) +
                           "><select><option>" + kw2(141) + "<option>~~~<option>" + kw2(278) +
                           "</select><option>" + kw2(141) + PASSWORD_INPUT + LURE_INPUT +
                           "<button>" + kw2(160) + "</button></form>";
  with_features(as_page(page), [](const feature_reader& features) {
    EXPECT_EQ(features[FEAT_TITLE], kw2(308));
    EXPECT_EQ(features[FEAT_ACTION], "post" + kw2(156));
    EXPECT_EQ(features[FEAT_NODES], 14);
    EXPECT_EQ(features[FEAT_OPTION_NODES], 4);
    EXPECT_EQ(features[FEAT_MAIL_PROVIDER_OPTIONS], 2);
    EXPECT_GT(features[FEAT_FORM_LENGTH], features[FEAT_FORM_TAG_LENGTH]);
    for (const flag_feature flag :
         {FEAT_TITLE_NAMES_SERVICE, FEAT_TITLE_IS_LOGIN, FEAT_ACTION_IS_PHP, FEAT_PASSWORD_INPUT,
          FEAT_LURE_ON_SUBMIT, FEAT_LURE_ON_BUTTON}) {
      EXPECT_TRUE(features[flag]) << flag;
    }
  });
}

// With a form around the password, the search ends with that form, so a lure behind it is missed.
// An empty form elsewhere does not limit anything. Without an enclosing form the search covers the
// nine inputs after the password: eight fillers leave the lure in ninth place, nine push it to
// tenth and out of reach.
TEST(PageFeatures, LookForTheLureInTheFormThatHoldsThePassword) {
  const struct {
    std::string page;
    bool lure;
  } cases[] = {
      {"<form>" + PASSWORD_INPUT + "</form>" + LURE_INPUT, false},
      {"<form></form>" + PASSWORD_INPUT + LURE_INPUT, true},
      {PASSWORD_INPUT + repeat("<input>", 8) + LURE_INPUT, true},
      {PASSWORD_INPUT + repeat("<input>", 9) + LURE_INPUT, false},
  };
  for (const auto& test : cases) {
    with_features(as_page(test.page), [&](const feature_reader& features) {
      EXPECT_TRUE(features[FEAT_PASSWORD_INPUT]) << test.page;
      EXPECT_EQ(features[FEAT_LURE_ON_SUBMIT], test.lure) << test.page;
    });
  }
}

// Opening and closing tags each count as a form node. Four search forms use up eight, so the "#"
// form opens at the ninth and is found; five use up all ten. The search forms themselves are
// passed over, which is why the action is then empty and not "search".
TEST(PageFeatures, ChooseAmongTheFirstTenFormNodes) {
  for (const int before : {4, 5}) {
    const std::string page =
        repeat("<form action=search></form>", before) + "<form action=#></form>";
    with_features(as_page(page), [&](const feature_reader& features) {
      EXPECT_EQ(features[FEAT_ACTION], before == 4 ? "#" : "");
    });
  }
}

// The filler puts the command some 900 bytes into the text, so it has to be found well beyond the
// opening. The blank inside the arguments is kept, giving a length of 4.
TEST(MarkupFeatures, SplitATaskIntoCommandAndArguments) {
  const std::string task = kw(536) + "?><task>" + filler(900) + "<command>tool</command><" +
                           kw(748) + ">/x y</" + kw(748) + ">" + filler(200);
  with_features(as_page(task), [](const feature_reader& features) {
    EXPECT_TRUE(features[FEAT_BEGINS_WITH_XML]);
    EXPECT_EQ(features[FEAT_XML_COMMAND], "tool");
    EXPECT_EQ(features[FEAT_XML_ARGUMENTS], "/x y");
    EXPECT_EQ(features[FEAT_XML_ARGUMENTS_LENGTH], 4);
  });
}

// The link is expected without the caret that precedes it in the page. The word from entry 6 is
// glued to an x and thus does not start a word, so its flag stays unset, while the words at the
// start and after a blank are recognised.
TEST(MarkupFeatures, FindToolsAtWordStartsOfADeepLinkWithoutItsCarets) {
  const std::string link = kw2(169) + " /c x" + kw2(6) + " " + kw2(323) + " and so on";
  const std::string shortcut = padded(kw(536) + "?><" + kw2(203) + ">", 70) + " <" + kw2(186) +
                               ">^" + link + "</" + kw2(186) + "><" + kw2(334) + ">{1}</" +
                               kw2(334) + ">";
  with_features(as_page(padded(shortcut, 600)), [&](const feature_reader& features) {
    EXPECT_EQ(features[FEAT_DEEP_LINK], link);
    EXPECT_TRUE(features[FEAT_DEEP_LINK_CMD]);
    EXPECT_TRUE(features[FEAT_DEEP_LINK_CERTUTIL]);
    EXPECT_FALSE(features[FEAT_DEEP_LINK_WSCRIPT]);
    EXPECT_EQ(features[FEAT_XML_HOST_ID], "{1}");
  });
}

// The host counts as a segment, so /folder/file.exe gives 3. In /aa/b/ the one-letter segment is
// passed over and "aa" is reported. A slash inside a query splits nothing. A doubled slash empties
// the last middle segment, but the length of 6 from "folder" remains. A mailto link has no
// segments until a query follows; then the address counts as one, and its 20 bytes are the middle
// length.
TEST(LinkFeatures, SplitALink) {
  const struct {
    const char* link;
    const char* host;
    const char* middle;
    const char* extension;
    int segments;
    int middle_length;
  } cases[] = {
      {"http://site.invalid/folder/file.exe", "site.invalid", "folder", "exe", 3, 6},
      {"https://site.invalid/aa/b/index.html", "site.invalid", "aa", "html", 4, 2},
      {"http://site.invalid/get.php?file=a/b.exe", "site.invalid", "get.php", "", 2, 7},
      {"http://site.invalid/folder//x", "site.invalid", "", "", 3, 6},
      {"just-a-host.invalid", "just-a-host.invalid", "", "", 1, 0},
      {"mailto:someone@site.invalid", "", "", "", 0, 0},
      {"mailto:someone@site.invalid?subject=x", "", "", "", 1, 20},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.link);
    // The parentheses are the delimiters of a PDF string and must not show up in the link feature.
    with_features(as_pdf_link(std::string("(") + test.link + ")"),
                  [&](const feature_reader& features) {
                    EXPECT_EQ(features[FEAT_LINK], test.link);
                    EXPECT_EQ(features[FEAT_LINK_HOST], test.host);
                    EXPECT_EQ(features[FEAT_LINK_LAST_MIDDLE_SEGMENT], test.middle);
                    EXPECT_EQ(features[FEAT_LINK_EXTENSION], test.extension);
                    EXPECT_EQ(features[FEAT_LINK_SEGMENTS], test.segments);
                    EXPECT_EQ(features[FEAT_LINK_MIDDLE_LENGTH], test.middle_length);
                  });
  }
}

// File names are offered whole, with their extension; the host is a segment for counting but not a
// pattern to match. The https link must not set the http flag as well, although it starts with the
// same letters.
TEST(LinkFeatures, OfferThePathSegmentsAsPatterns) {
  with_features(as_pdf_link("(https://site.invalid/folder/file.exe)"),
                [](const feature_reader& features) {
                  EXPECT_TRUE(features[FEAT_LINK_HTTPS]);
                  EXPECT_FALSE(features[FEAT_LINK_HTTP]);
                  EXPECT_NE(features[FEAT_LINK_HOST_CHECKSUM], 0);
                  EXPECT_EQ(features.call(FEAT_FN_LINK_SEGMENT, "folder"), 1);
                  EXPECT_EQ(features.call(FEAT_FN_LINK_SEGMENT, "file.exe"), 1);
                  EXPECT_EQ(features.call(FEAT_FN_LINK_SEGMENT, "site.invalid"), 0);
                });
}

// Both numbers fit in 32 bits, so fitting alone is not enough to count as numeric. In the last
// case the slash opens a path, and the host no longer stands alone.
TEST(LinkFeatures, OnlyALoneHostCanBeNumeric) {
  const std::pair<const char*, bool> cases[] = {{"(http://3232235777)", true},
                                                {"(http://4232235777)", false},
                                                {"(http://3232235777/)", false}};
  for (const auto& test : cases) {
    with_features(as_pdf_link(test.first), [&](const feature_reader& features) {
      EXPECT_EQ(features[FEAT_LINK_NUMERIC_HOST], test.second) << test.first;
    });
  }
}

}  // namespace
