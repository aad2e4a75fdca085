// Which rule sets an object meets, and in what order. One simple block stands for each set.
#include <gmock/gmock.h>

#include "tests/js/walked_script.h"
#include "tests/support/api_scan.h"
#include "tests/support/samples.h"
#include "tests/support/scanning.h"

namespace {

using testing::ElementsAre;

struct witness {
  u32 id;
  std::string script;
};

// Pairs the id of one rule with a script that fires it. Every member has an initializer, without
// which the tests could not declare a const object of this type with no braces.
struct witnesses {
  witness html{452, kws({1063})};
  witness javascript{10164, padded(kws({576, 361, 1651, 1513, 1280, 260, 939}), 501)};
  witness pdf_form{
      40135,
      padded(kws({1196, 1196, 1417, 1267, 1472, 576, 1141, 525}) + filler(6001, '1'), 41000)};
  witness pdf_script{222, kws({1693})};
  witness extension{20146, sample(25000)
                               .put(0, repeat(kws({590}), 6) + kw(1272) + "." + kws({17, 17, 669}) +
                                           repeat(kws({793}), 21))
                               .put(5000, kw(462))
                               .put(5050, "Azm9CdOVl2eUAw52ywXPhc8=")
                               .put_at_end(kw(413) + kw(669))};
  witness general{238, kws({620})};
  witness tree{30353, script_of("$155;var a;$306.$957==$1289;$306.$957;$1238.$158=$306.$957;"
                                "$1238.$1592;$53;$597;$957;$957;@'$1623';"
                                "$943.$490('$1657').$1215;",
                                400)};
  witness vbscript{488, kws({696})};
};

// This rule is met by markup and not by a script, so it stands apart from the witnesses and is
// never wrapped by element.
constexpr u32 PAGE_ID = 487;
std::string page_witness() { return "<object classid='" + kw(561) + "'>"; }

std::string element(const witness& block) {
  return "<script>" + block.script + filler(16, ';') + "</script>";
}

// Tries one rule under eight content types and keeps those under which it fires. The result
// follows the order of the list in the loop, so the expected lists must be written in that order
// too.
std::vector<u32> types_that_report(u32 id, const std::string& script, const std::string& page) {
  std::vector<u32> types;
  // CT_PDF_URI is in no expected list: trying it shows that none of these rules fires there.
  for (const u32 type : {CT_HTML, CT_JAVASCRIPT, CT_VBSCRIPT, CT_PDF_FORM, CT_PDF_SCRIPT,
                         CT_TYPE7_SCRIPT, CT_ZIP_XML, CT_PDF_URI}) {
    const bool markup = type == CT_HTML || type == CT_PDF_FORM;
    if (fires(id, {.bytes = markup ? page : script, .content_type = type})) types.push_back(type);
  }
  return types;
}

TEST(Stages, EachRuleSetSeesItsOwnContentTypes) {
  const witnesses of;
  const std::pair<witness, std::vector<u32>> cases[] = {
      {of.html, {CT_HTML}},
      {of.javascript, {CT_JAVASCRIPT}},
      {of.pdf_form, {CT_PDF_FORM}},
      {of.pdf_script, {CT_PDF_SCRIPT}},
      {of.extension, {CT_TYPE7_SCRIPT}},
      {of.general, {CT_HTML, CT_JAVASCRIPT, CT_PDF_FORM, CT_PDF_SCRIPT, CT_TYPE7_SCRIPT}},
      {of.tree, {CT_HTML, CT_JAVASCRIPT, CT_PDF_FORM, CT_PDF_SCRIPT}},
      {of.vbscript, {CT_HTML, CT_VBSCRIPT, CT_ZIP_XML}},
  };
  for (const auto& [block, types] : cases) {
    EXPECT_EQ(types_that_report(block.id, block.script + filler(16, ';'), element(block)), types)
        << block.id;
  }
  // The markup is passed as the script as well, so the script types are tried with text that does
  // fire elsewhere.
  EXPECT_THAT(types_that_report(PAGE_ID, page_witness(), page_witness()),
              ElementsAre(CT_HTML, CT_PDF_FORM));
}

TEST(Stages, RunInTheirOrderUntilADetectionIsFinal) {
  const witnesses of;
  // The blocks stand in the page in exactly the reverse of the expected order, so a match can only
  // come from the order of the stages and not from the place in the text.
  scan_request request = as_page(element(of.vbscript) + element(of.tree) + element(of.general) +
                                 element(of.html) + page_witness());
  std::vector<u32> order = {PAGE_ID, of.html.id, of.general.id, of.tree.id, of.vbscript.id};
  // Each round enables just the last id left and expects those before it to be reported first, and
  // nothing after it. The first round expects all five ids, the last one PAGE_ID alone.
  for (; !order.empty(); order.pop_back()) {
    request.enabled = {order.back()};
    EXPECT_EQ(reported_ids(request), order);
    EXPECT_TRUE(ends_in_final_detection(request)) << order.back();
  }
}

TEST(Stages, AnErrorDropsTheWeakDetectionOfAnEarlierStage) {
  // The keyword is a weak detection of the general rules, and has the script parsed after them.
  api_scan scan("var a;" + repeat("a = a + 1;", 50) + kw(595));
  // The rounds below open and close the scan themselves, so they start from a closed one.
  scan.close();
  bool reached_host_rules = false;
  scan.host.rules = [&](const rule_callbacks&, rule_bridge*) { reached_host_rules = true; };
  int dropped = 0;
  scan.host.fail_each(operation::allocation, [&] {
    // No detection can exist yet when opening fails, so there is nothing to judge in that round.
    if (failed(scan.open(scan.host.size()))) return;
    opts_set(scan.context->options, OPT_REPORT_LEVEL, REPORT_LEVEL_WEAK);
    const bool erred = failed(scan.run());
    EXPECT_EQ(scan.result.detection_id, erred ? 0u : 503u);
    // The exchange also resets the flag, or a round that erred would see the mark of an earlier
    // one.
    EXPECT_EQ(std::exchange(reached_host_rules, false), !erred);
    dropped += erred && det_nonempty(scan.context->detections);
    scan.close();
  });
  // At least one failure must have struck after the detection was recorded, else the test would
  // have shown nothing about dropping it.
  EXPECT_GT(dropped, 0);
}

}  // namespace
