/*
 * Checks through whole scans how the run over the rules proceeds: when it goes on or stops after a
 * match, what a continued chain needs, and where the page rule looks for its sequence.
 */
#include "rules/runner.h"

#include <gmock/gmock.h>

#include "tests/support/samples.h"
#include "tests/support/scanning.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// A form whose script satisfies both 30030 and, after it, 30031.
scan_request form_with_two_matches() {
  const std::string script = kws({1651, 90, 1523, 572, 664, 616, 234}) + filler(301, '=');
  return as_pdf_form("<script>" + padded(script, 8000) + "</script>");
}

TEST(RuleRunner, GoesOnAfterAnIdThatIsSwitchedOffAndStopsAtAFinalDetection) {
  scan_request request = form_with_two_matches();
  EXPECT_THAT(reported_ids(request), ElementsAre(30030, 30031));
  // With both ids enabled the first detection is final, so 30031, which the same script satisfies,
  // is no longer reported.
  request.enabled = {30030, 30031};
  EXPECT_THAT(reported_ids(request), ElementsAre(30030));
}

TEST(RuleRunner, AChainThatContinuesFromOneThatIsMissingFindsNothing) {
  const std::string opening = kws({353, 276, 1007, 1013, 664, 490, 1007, 664, 490, 664, 490});
  const std::string rest = kws({490, 1013, 1333});
  const auto form = [](const std::string& script) {
    return as_pdf_form("<script>" + padded(script, 6000) + "</script>");
  };
  // The second half of the chain alone reports nothing, although it is the same text that
  // completes the match here.
  EXPECT_THAT(reported_ids(form(opening + rest)), ElementsAre(40333));
  EXPECT_THAT(reported_ids(form(rest)), IsEmpty());
}

TEST(HtmlPreRule, WantsItsSequenceInOneScriptOfTheRightLength) {
  const std::string sequence = kws({1651, 276, 4, 11, 1495, 1007, 11, 1023, 11, 670, 664, 522});
  // Only the first script is padded, and 350 to 500 bytes are accepted. The short second script
  // keeps the page longer than the script under test.
  const auto page = [&](i64 length) {
    return as_page("<script>" + padded(sequence, length) + "</script><script>f(1)</script>");
  };
  EXPECT_FALSE(fires(60002, page(349)));
  EXPECT_TRUE(fires(60002, page(350)));
  EXPECT_TRUE(fires(60002, page(500)));
  EXPECT_FALSE(fires(60002, page(501)));
}

}  // namespace
