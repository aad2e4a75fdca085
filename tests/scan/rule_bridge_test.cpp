/*
 * Calls the bridge the way the host's rules do and checks the answers. A scan runs with a callback
 * that receives a probe, and through it the test reads features, calls the numbered rule functions
 * or reports a detection. Most of the functions query an index of keywords and positions in the
 * scan text, some with a small argument language of $-options. The bridge answers only while the
 * rules run, so expectations about its answers sit inside that callback.
 */
#include "scan/rule_bridge.h"

#include "scan/features.h"
#include "scan/scan_state.h"
#include "tests/support/api_scan.h"

namespace {

// What a script starts with so that it is sniffed as JavaScript.
const std::string OPENING = "function f(){} ";

struct call_case {
  u32 function;
  std::string argument;
  i32 answer;
};

// All cases share one run, since the functions have nothing to answer from once it is over.
void expect_answers(api_scan& scan, const std::vector<call_case>& cases) {
  scan.run_with_rules([&](const rule_probe& rules) {
    for (const auto& [function, argument, answer] : cases) {
      EXPECT_EQ(rules.call(function, argument), answer) << function << " of " << argument;
    }
  });
}

std::string repeated(const std::string& text, int times) {
  std::string all;
  while (times-- > 0) all += text;
  return all;
}

// 100 bytes, with "eval(" at 15, 40 and 90 and "unescape" at 50.
std::string sample_script() {
  // The opening is 15 bytes long, so 85 fillers make 100 and the first keyword lands right behind
  // it. Replacing text by text of equal length keeps the other offsets in place.
  std::string script = OPENING + std::string(85, ';');
  for (const int at : {15, 40, 90}) script.replace(at, 5, "eval(");
  return script.replace(50, 8, "unescape");
}

// An unset feature reads as 0, or null with length 0, and is not missing; an id of the wrong kind
// is. The same goes for functions: a known one answers -1 to a null argument, an unknown one
// answers 0 and sets the missing mark.
TEST(RuleCallbacks, TellUnsetFeaturesFromUnknownOnes) {
  api_scan scan;
  scan.run_with_rules([](const rule_probe& rules) {
    const auto& [callbacks, bridge] = rules;
    // Starting at 9 shows that the callbacks really write both 0 and 1.
    i32 missing = 9, length = 9;
    EXPECT_EQ(callbacks.get_number(bridge, FEAT_IS_HTML, &missing), 0);
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(callbacks.get_number(bridge, FEAT_TITLE, &missing), 0);
    EXPECT_EQ(missing, 1);

    EXPECT_EQ(callbacks.get_string(bridge, FEAT_TITLE, &length, &missing), nullptr);
    EXPECT_EQ(std::pair(length, missing), std::pair(0, 0));
    feat_set_string(bridge->state->features, FEAT_TITLE, "hello");
    const char* title = callbacks.get_string(bridge, FEAT_TITLE, &length, nullptr);
    EXPECT_EQ(std::string(title, length), "hello");
    EXPECT_EQ(callbacks.get_string(bridge, FEAT_NODES, nullptr, &missing), nullptr);
    EXPECT_EQ(missing, 1);

    for (u32 id = 19900; id < 19970; ++id) {
      const bool known = id == 19902 || between(id, 19952, 19959);
      EXPECT_EQ(callbacks.call_function(bridge, id, nullptr, 0, &missing), known ? -1 : 0) << id;
      EXPECT_EQ(missing, !known) << id;
    }
  });
}

// A pointer kept past the run, or null, must be met with "missing" and no detection. The 0
// returned by report says nothing about success here, as a recorded report answers 0 too.
TEST(RuleCallbacks, FindNothingOutsideARun) {
  api_scan scan;
  rule_callbacks callbacks{};
  rule_bridge* kept = nullptr;
  scan.run_with_rules([&](const rule_probe& rules) {
    callbacks = rules.callbacks;
    kept = rules.bridge;
  });
  for (rule_bridge* bridge : {kept, static_cast<rule_bridge*>(nullptr)}) {
    i32 missing[3] = {};
    EXPECT_EQ(callbacks.get_number(bridge, FEAT_OBJECT_SIZE, &missing[0]), 0);
    EXPECT_EQ(callbacks.get_string(bridge, FEAT_TITLE, nullptr, &missing[1]), nullptr);
    EXPECT_EQ(callbacks.call_function(bridge, FEAT_FN_BYTE_COUNT, "t", 0, &missing[2]), 0);
    EXPECT_EQ(missing[0] + missing[1] + missing[2], 3);
    EXPECT_EQ(callbacks.report(bridge, 90001, "Late"), 0);
  }
  EXPECT_FALSE(det_nonempty(scan.context->detections));
}

TEST(RuleCallbacks, AReportThatIsLostFailsTheScan) {
  api_scan scan;
  const status result = scan.run_with_rules([&](const rule_probe& rules) {
    // Armed inside the rules so that the report's own allocation is the one that fails, not an
    // earlier one of the scan. The rule sees 0, and the error comes back as the status of the
    // whole scan.
    scan.host.fail(operation::allocation, 1);
    EXPECT_EQ(rules.report(90001, "Lost"), 0);
  });
  EXPECT_EQ(result, STATUS_NO_MEMORY);
}

// A fresh scan for each slot keeps the other three in place, so even a host lacking just the veto
// or the release call is refused.
TEST(RuleBridge, AHostThatCannotRunTheRulesFailsTheScan) {
  for (const int slot : {HOST_ENGINE_RUN_CREATE, HOST_ENGINE_RUN_EXECUTE, HOST_ENGINE_RUN_VETOES,
                         HOST_ENGINE_RUN_RELEASE}) {
    api_scan scan;
    scan.host.services().engine_slots[slot] = nullptr;
    EXPECT_EQ(scan.run(), STATUS_HOST_MISSING) << slot;
  }
}

// A keyword that is known but absent counts 0 and has position -1, while an unknown one is -1 even
// as a count. The byte count looks at the first byte of its argument alone: "(;" gives the 4
// parentheses, not the semicolons.
TEST(RuleFunctions, CountAndLocateKeywordsAndBytes) {
  api_scan scan(sample_script());
  expect_answers(scan, {
                           {FEAT_FN_KEYWORD_COUNT, "eval(", 3},
                           {FEAT_FN_KEYWORD_FIRST, "eval(", 15},
                           {FEAT_FN_KEYWORD_LAST, "eval(", 90},
                           {FEAT_FN_KEYWORD_COUNT, "adodb", 0},
                           {FEAT_FN_KEYWORD_FIRST, "adodb", -1},
                           {FEAT_FN_KEYWORD_LAST, "adodb", -1},
                           {FEAT_FN_KEYWORD_COUNT, "no such keyword", -1},
                           {FEAT_FN_KEYWORD_COUNT, "", -1},
                           {FEAT_FN_BYTE_COUNT, "(;", 4},
                           {FEAT_FN_BYTE_COUNT, "\xff", 0},
                           {FEAT_FN_BYTE_COUNT, "", 0},
                       });
}

// Both ends are inclusive: 15 to 40 holds two hits, 16 to 39 none. An end of 0 means no end. A
// negative start counts back from the end of the 100 bytes, so -10 is 90 and finds the last hit,
// -9 misses it, and a start before the text is moved to its beginning. Options may come in either
// order with blanks and control characters between them.
TEST(RuleFunctions, CountInARange) {
  constexpr u32 COUNT = FEAT_FN_KEYWORD_COUNT_IN;
  api_scan scan(sample_script());
  // An unclosed or unquoted name ends the list without an error, which leaves nothing to count, so
  // 0. An unknown, empty or overlong name is an error, as are a nine-digit number, a negative end
  // and a missing comma. Repeating a name does not add to the answer, but the 23rd repetition
  // makes the argument invalid.
  expect_answers(scan, {
                           {COUNT, "$key:'eval('", 3},
                           {COUNT, "$beg:15,$end:40,$key:'eval('", 2},
                           {COUNT, " $end:39,\t\r\n$beg:16, $key: \1'eval('", 0},
                           {COUNT, "$beg:16,$end:0,$key:'eval('", 2},
                           {COUNT, "$beg:-10,$key:'eval('", 1},
                           {COUNT, "$beg:-9,$key:'eval('", 0},
                           {COUNT, "$beg:-99999999,$key:'eval('", 3},
                           {COUNT, "$seq:['unescape','eval(']", 1},
                           // The list ends quietly at what is not a name.
                           {COUNT, "$key:'eval(',,'no such keyword'", 3},
                           {COUNT, "$key:'eval(", 0},
                           {COUNT, "$key:eval(", 0},
                           {COUNT, "$key:" + repeated("'eval(' ", 22), 3},
                           {COUNT, "$key:" + repeated("'eval(' ", 23), -1},
                           {COUNT, "$key:'eval(','no such keyword'", -1},
                           {COUNT, "$key:'" + repeated("eval(", 100) + "'", -1},
                           {COUNT, "$key:''", -1},
                           {COUNT, "$beg:123456789,$key:'eval('", -1},
                           {COUNT, "$beg:,$key:'eval('", -1},
                           {COUNT, "$end:-5,$key:'eval('", -1},
                           {COUNT, "$beg:5 $key:'eval('", -1},
                           {COUNT, "$other:5,$key:'eval('", -1},
                           {COUNT, "$seq:'eval('", -1},
                           {COUNT, "$beg:0,", -1},
                       });
}

TEST(RuleFunctions, FollowAChain) {
  constexpr u32 CHAIN = FEAT_FN_KEYWORD_CHAIN;
  // The start of -60 is offset 40, which skips the first eval(. From the one at 40 it is exactly
  // 10 bytes, start to start, to unescape at 50, the answer. A range of 9 is too short, and a
  // start of 41 leaves only the eval( at 90 with nothing behind it. The end of 1 does not cut the
  // chain off.
  const std::string whole = "$beg:-60,$end:1,$range:10,$seq:['eval(','unescape']";
  std::vector<call_case> cases = {
      {CHAIN, whole, 50},
      {CHAIN, "$range:9,$seq:['eval(','unescape']", -1},
      {CHAIN, "$beg:41,$range:99,$seq:['eval(','unescape']", -1},
      {CHAIN, "$seq:['eval(','unescape']", -1},
      {CHAIN, "$range:99,$seq:[   ]", -1},
  };
  // An argument cut short at any point must be refused and not be read as a shorter query.
  for (std::size_t length = 0; length < whole.size(); ++length) {
    cases.push_back({CHAIN, whole.substr(0, length), -1});
  }
  api_scan scan(sample_script());
  expect_answers(scan, cases);

  api_scan quoted(OPENING + "a['b'](c);");
  // The backslash lets a quote be part of a keyword, and the bracket inside the quotes does not
  // close the list. The match begins 4 bytes after the 15-byte opening.
  expect_answers(quoted, {{CHAIN, R"($range:0,$seq:['\']('])", 19}});
}

TEST(RuleFunctions, ReadTheVbscriptChannelOnlyForWholeTextQueries) {
  api_scan scan("dim tool\ntool = 1\nend if\n", "object.vbs");
  scan.run_with_rules([&](const rule_probe& rules) {
    ASSERT_EQ(rules.number(FEAT_IS_VBSCRIPT), 1);
    // The text itself holds no chr(, so the 2 can only come from the channel filled here, and the
    // ranged query must not see it.
    ASSERT_EQ(kwidx_build_channel(scan.context->index, KWCHAN_VBS, "chr(1) & chr(2)"), STATUS_OK);
    EXPECT_EQ(rules.call(FEAT_FN_KEYWORD_COUNT, "chr("), 2);
    EXPECT_EQ(rules.call(FEAT_FN_KEYWORD_COUNT_IN, "$key:'chr('"), 0);
  });
}

// The first title is 123 + 5 = 128 bytes and is not searched; dropping one byte makes it 127,
// which is. An empty search word matches nothing.
TEST(RuleFunctions, SearchAShortTitleAndTheLinkSegments) {
  api_scan scan;
  scan.run_with_rules([](const rule_probe& rules) {
    feature_store& features = rules.bridge->state->features;
    const std::string title = std::string(123, '.') + "login";
    feat_set_string(features, FEAT_TITLE, text_span(title));
    EXPECT_EQ(rules.call(FEAT_FN_TITLE_CONTAINS, "login"), 0);
    feat_set_string(features, FEAT_TITLE, text_span(title).from(1));
    EXPECT_EQ(rules.call(FEAT_FN_TITLE_CONTAINS, "login"), 1);
    EXPECT_EQ(rules.call(FEAT_FN_TITLE_CONTAINS, "logins"), 0);
    EXPECT_EQ(rules.call(FEAT_FN_TITLE_CONTAINS, ""), 0);

    feat_add_pattern(features, "invoice");
    EXPECT_EQ(rules.call(FEAT_FN_LINK_SEGMENT, "invoice"), 1);
    EXPECT_EQ(rules.call(FEAT_FN_LINK_SEGMENT, "login"), 0);
  });
}

TEST(RuleFunctions, MeasureTheFirstTenImages) {
  // A tag is measured by its name, attribute name and value without blanks, quotes or brackets: 3
  // + 3 + 5 = 11. Twelve images therefore give 110, not 132.
  const i32 one_tag = std::string("imgsrca.png").size();
  for (const int images : {0, 3, 12}) {
    api_scan scan("<html><body>" + repeated("<img src=\"a.png\">", images) + "</body></html>",
                  "a.html");
    expect_answers(scan, {{FEAT_FN_IMG_SPANS, "img", std::min(images, 10) * one_tag},
                          {FEAT_FN_IMG_SPANS, "imgs", 0}});
  }
}

}  // namespace
