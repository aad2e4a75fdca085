/*
 * Runs whole scans, or just the judging step, and checks the result, the events and what the
 * host's rules are shown. Tests of the judging step go through a helper that sets the classifier's
 * findings by hand, lets a rules callback copy the scan text and the features, and keeps those
 * copies after the scan is gone. The other tests open a scan through the API, run it, sometimes
 * several times on one context, and compare status, result fields and live memory.
 */
#include "scan/driver.h"

#include <gmock/gmock.h>

#include <cstring>
#include <map>

#include "scan/scan_state.h"
#include "tests/support/api_scan.h"
#include "tests/support/printers.h"

namespace {

using testing::ElementsAre;

const std::string PAGE =
    "<html><head><title>Notes</title><script>var a = 1;</script></head>"
    "<body onload=\"start(/* kept */)\"><p>text</p><script>var b = 'x' + "
    "'y';</script></body></html>";

// One block of four bytes.
const std::string ENCODED_SCRIPT = "#@~^BAAAAA==~,P~AAAAAA==^#~@";

// What the host's rules get to see of a text that is given its content type by hand.
struct judged {
  explicit judged(std::string text, u32 content_type, i32 profile = PROFILE_FULL,
                  const std::function<void(classifier_state&)>& describe = nullptr) {
    // The scan lives only as long as this constructor, so the callback below must copy whatever
    // the tests look at later.
    api_scan scan(text);
    opts_set(scan.context->options, OPT_PROFILE, profile);
    classifier_state& found = scan.context->classifier;
    found.content_type = content_type;
    if (describe) describe(found);
    // Must be in place before scan_judge, which calls it. If judging stops before the rules, the
    // members keep their initial values: the feature map stays empty and the text keeps its
    // telltale sentence, which tells "not run" from "ran on an empty text".
    scan.host.rules = [&](const rule_callbacks& callbacks, rule_bridge* bridge) {
      const text_buffer& judged_text = bridge->state->scan_text;
      // The text carries a zero just past its length, so a rule may read it as a C string.
      EXPECT_EQ(judged_text.data[judged_text.len], 0);
      scan_text = string_of(judged_text);
      parent_value = bridge->state->parent_value;
      for (u32 id = FEAT_IS_HTML; id <= FEAT_FRAME_QUERY_LENGTH; ++id) {
        features[id] = callbacks.get_number(bridge, id, nullptr);
      }
    };
    EXPECT_EQ(scan_judge(*scan.context, {text.data(), std::ssize(text)}), STATUS_OK);
  }

  std::vector<u32> flags() const {
    std::vector<u32> ids;
    for (const auto& [id, value] : features) {
      // The map is sorted by id, so the flags come out in ascending order, and ids above
      // FEAT_LINK_MAILTO are left out even when set.
      if (id <= FEAT_LINK_MAILTO && value) ids.push_back(id);
    }
    return ids;
  }

  std::string scan_text = "the host's rules did not run";
  i64 parent_value = -1;
  std::map<u32, i32> features;
};

// Sizes from 16 bytes to 100 MiB are scanned, both ends included. The last case, 0x100000010,
// would become 16 and be accepted if the size were cut to 32 bits. Within the limits the stale
// result is cleared; outside them it must survive byte for byte.
TEST(Driver, OutsideTheSizeLimitsTheResultIsNotTouched) {
  const struct {
    u64 size;
    bool scanned;
  } cases[] = {
      {15, false}, {16, true}, {0x6400000, true}, {0x6400001, false}, {0x100000010, false}};
  api_scan scan("PK\3\4, an archive that is never read");
  for (const auto& [size, scanned] : cases) {
    ASSERT_EQ(scan.open(size), STATUS_OK);
    scan.result = {1, 2, 3, 4, "stale"};
    EXPECT_EQ(scan.run(), STATUS_OK);
    const scan_result expected = scanned ? scan_result{} : scan_result{1, 2, 3, 4, "stale"};
    EXPECT_EQ(std::memcmp(&scan.result, &expected, sizeof(expected)), 0) << size;
  }
}

// The order of calls matters: the script is requested before the first scan, when it succeeds but
// writes nothing, and again after scanning. Between the two runs the callback is removed, so a
// single event must be on record at the end.
TEST(Driver, AnEncodedScriptRaisesTheEventAndIsDecodedOnRequest) {
  api_scan scan(ENCODED_SCRIPT + std::string(1000 - ENCODED_SCRIPT.size(), ' '));
  const auto write = [&] {
    return scan.api.write_decoded_script(scan.context, 0, scan.host.output_file());
  };
  using event = std::tuple<u32, scan_context*, u32>;
  std::vector<event> events;
  const event_callback_fn keep = [](u32 type, scan_context* context, const event_record* record,
                                    void* user_data) {
    static_cast<std::vector<event>*>(user_data)->emplace_back(type, context, record->words[0]);
    // An error returned by the callback must not change the status of the scan, which is still
    // expected to be STATUS_OK.
    return u32{STATUS_NO_MEMORY};
  };
  scan.host.rules = [](const rule_callbacks&, rule_bridge*) { ADD_FAILURE() << "it was judged"; };

  EXPECT_EQ(write(), STATUS_OK);
  EXPECT_EQ(scan.host.output(), "");

  ASSERT_EQ(scan.api.set_event_callback(scan.context, EVENT_CONTENT, keep, &events), STATUS_OK);
  EXPECT_EQ(scan.run(), STATUS_OK);
  EXPECT_EQ(scan.result.content_type, CT_ENCODED_SCRIPT);
  ASSERT_EQ(scan.api.clear_event_callback(scan.context, EVENT_CONTENT), STATUS_OK);
  EXPECT_EQ(scan.run(), STATUS_OK);
  // The event's first word is the size modulo 39, here 1000 % 39 = 25.
  EXPECT_THAT(events, ElementsAre(event(EVENT_CONTENT, scan.context, 1000 % 39)));

  EXPECT_EQ(write(), STATUS_OK);
  // The four decoded bytes take the place of the encoded block, and the 972 spaces behind it are
  // written as well, 976 bytes in all.
  EXPECT_EQ(scan.host.output().size(), 1000 - ENCODED_SCRIPT.size() + 4);
}

// The full profile joins script bodies and the onload handler in page order, drops the tags and
// folds 'x' + 'y' into 'xy', but keeps the handler's comment. The faster profile keeps whole
// script elements, skips the handler and folds nothing. The empty results still come from rules
// that ran; for CT_NOT_SCRIPT they do not run at all.
TEST(Driver, ChoosesTheScanTextByContentTypeAndProfile) {
  EXPECT_EQ(judged(PAGE, CT_HTML).scan_text, "var a = 1;start(/* kept */)var b = 'xy';");
  EXPECT_EQ(judged(PAGE, CT_PDF_FORM).scan_text, "var a = 1;start(/* kept */)var b = 'xy';");
  EXPECT_EQ(judged(PAGE, CT_HTML, PROFILE_FASTER).scan_text,
            "<script>var a = 1;</script><script>var b = 'x' + 'y';</script>");
  EXPECT_EQ(judged("<html><p>no script at all</p></html>", CT_HTML).scan_text, "");
  EXPECT_EQ(judged("(http://host.invalid/path)", CT_PDF_URI).scan_text, "");
  EXPECT_TRUE(judged("body { color: red }", CT_NOT_SCRIPT).features.empty());
}

TEST(Driver, APageOfNothingButDroppedBytesIsClean) {
  api_scan scan(std::string(100, '\1'), "object.html");
  EXPECT_EQ(scan.run(), STATUS_OK);
  EXPECT_EQ(scan.result.content_type, CT_HTML);
}

// Copying all the text gathered so far for each block would move some 260 billion bytes; the
// joined script itself has 2,600,000, 13 per block and nothing in between.
TEST(Driver, JoinsManyScriptBlocksInLinearTime) {
  std::string page = "<html>";
  for (int block = 0; block < 200'000; ++block) page += "<script>next_step(1);</script>";
  EXPECT_EQ(judged(page, CT_HTML).features[FEAT_SCRIPT_LENGTH], 200'000 * 13);
}

TEST(Driver, TurnsTheClassifiersFindingsIntoFeatures) {
  const std::string text = "some words, and no more";
  const std::pair<u32, u32> types[] = {{1, 10002}, {2, 10003}, {3, 10004}, {4, 10005},
                                       {5, 10006}, {7, 10008}, {8, 10009}, {10, 10023}};
  // The exact match also proves that a content type sets no second flag.
  for (const auto& [type, flag] : types) EXPECT_THAT(judged(text, type).flags(), ElementsAre(flag));

  // The gaps at 10012 and 10016 belong to the two subtypes, so each origin is expected with its
  // own flag, one subtype flag and 10006 for the content type.
  const u32 origins[] = {10010, 10011, 10013, 10014, 10015, 10017};
  for (u32 origin = 1; origin <= 6; ++origin) {
    judged script(text, CT_PDF_SCRIPT, PROFILE_FULL, [&](classifier_state& found) {
      found.origin = static_cast<origin_kind>(origin);
      found.subtype = origin % 2 ? SUBTYPE_LARGE_SCRIPT : SUBTYPE_LARGE_KNOWN_SCRIPT;
      // The upper word, 5, must vanish. The remaining 0x80000007 is 2147483655 as the 64-bit
      // parent value and -2147483641 as a feature.
      found.parent_value = 0x580000007;
      found.object_size = 999;
    });
    EXPECT_THAT(script.flags(), testing::UnorderedElementsAre(10006, origins[origin - 1],
                                                              origin % 2 ? 10012 : 10016));
    // The rule sets read the low word as a size; the host's rules get it as a 32-bit integer.
    EXPECT_EQ(script.parent_value, 0x80000007);
    EXPECT_EQ(script.features[FEAT_PARENT_VALUE], static_cast<i32>(0x80000007));
    EXPECT_EQ(script.features[FEAT_OBJECT_SIZE], 999);
    EXPECT_EQ(script.features[FEAT_LOADED_LENGTH], std::ssize(text));
  }
}

// In full, the strings are joined to 'x%41', the escape becomes A and is lower-cased, and the
// comment goes while the spaces on both sides stay. The known-library subtype keeps the comment,
// the fast profile only joins strings, and the fastest leaves the text alone.
TEST(ScriptStage, PreprocessesAsTheProfileAndSubtypeSay) {
  const std::string text = "a = 'x' + '%41'; /* note */ b = 2;";
  const auto library = [](classifier_state& found) { found.subtype = SUBTYPE_LARGE_KNOWN_SCRIPT; };
  EXPECT_EQ(judged(text, CT_JAVASCRIPT).scan_text, "a = 'xa';  b = 2;");
  EXPECT_EQ(judged(text, CT_JAVASCRIPT, PROFILE_FULL, library).scan_text,
            "a = 'xa'; /* note */ b = 2;");
  EXPECT_EQ(judged(text, CT_JAVASCRIPT, PROFILE_FAST).scan_text, "a = 'x%41'; /* note */ b = 2;");
  EXPECT_EQ(judged(text, CT_JAVASCRIPT, PROFILE_FASTEST).scan_text, text);
}

// The 40 bytes lose 8 to the comment, 3 to the string join and 2 to %61 shrinking to one byte,
// which leaves 27. Letters, digits and punctuation are counted in the raw text, and percentages
// round down: 9 of 40 gives 22. Neither adodb exists before the join and the decoding, so a total
// of 2 proves that keywords are looked up afterwards.
TEST(ScriptStage, CountsBytesBeforePreprocessingAndKeywordsAfterIt) {
  judged script("/*1234*/'ado'+'db';%61dodb;;;;;;;;;;;;;;", CT_JAVASCRIPT);
  const std::map<u32, i32> expected = {
      {FEAT_SCRIPT_LENGTH, 40},
      {FEAT_COMMENT_BYTES, 8},
      {FEAT_ESCAPE_BYTES, 2},
      {FEAT_CODE_LENGTH, 27},
      {FEAT_LETTERS, 9},
      {FEAT_LETTER_PERCENT, 22},
      {FEAT_DIGITS, 6},
      {FEAT_DIGIT_PERCENT, 15},
      {FEAT_PUNCTUATION, 25},
      {FEAT_PUNCTUATION_PERCENT, 62},
      {FEAT_KEYWORDS_DISTINCT, 1},
      {FEAT_KEYWORDS_TOTAL, 2},
  };
  for (const auto& [id, value] : expected) EXPECT_EQ(script.features[id], value) << id;
  // Four equally frequent letters carry 2 bits each, and the feature holds bits times 10,000.
  EXPECT_NEAR(judged("abcdabcdabcdabcd", CT_JAVASCRIPT).features[FEAT_ENTROPY], 20000, 50);
}

// What counts is the length left after the comment is removed: 12 bytes give a code length of 0
// and no keywords, 13 bytes are indexed. The comment's bytes are counted either way.
TEST(ScriptStage, LeavesTwelveBytesOfCodeUnindexed) {
  judged twelve("/* a note */adodb;adodb;", CT_JAVASCRIPT);
  EXPECT_EQ(twelve.features[FEAT_COMMENT_BYTES], 12);
  EXPECT_EQ(twelve.features[FEAT_CODE_LENGTH], 0);
  EXPECT_EQ(twelve.features[FEAT_KEYWORDS_TOTAL], 0);
  EXPECT_EQ(judged("/* a note */adodb;adodb;;", CT_JAVASCRIPT).features[FEAT_CODE_LENGTH], 13);
}

// Class 5 is reported at level 2 and can be vetoed; class 6 ignores both level and veto. Class 52
// shows that a final detection may have an empty name.
TEST(Report, AWeakDetectionNeedsTheReportLevelAndNoVeto) {
  const struct {
    u32 name_class;
    i32 level;
    bool vetoes;
    u32 kind;
    const char* name;
  } cases[] = {
      {5, 0, false, RESULT_NOTHING, ""},
      {5, 1, false, RESULT_NOTHING, ""},
      {5, 2, false, RESULT_WEAK, "Script.Suspect.D"},
      {5, 2, true, RESULT_NOTHING, ""},
      {6, 0, true, RESULT_FINAL, "Page.Control.A"},
      {52, 0, false, RESULT_FINAL, ""},
  };
  for (const auto& [name_class, level, vetoes, kind, name] : cases) {
    api_scan scan;
    scan.host.vetoes = vetoes;
    opts_set(scan.context->options, OPT_REPORT_LEVEL, level);
    ASSERT_EQ(det_add(scan.context->detections, 123, name_class), STATUS_OK);
    EXPECT_EQ(scan.run(), kind ? DETECTED_FLAG : 0);
    EXPECT_EQ(scan.result.content_type, CT_JAVASCRIPT);
    EXPECT_EQ(scan.result.kind, kind);
    EXPECT_EQ(scan.result.detection_id, kind ? 123u : 0u);
    EXPECT_STREQ(scan.result.name, name);
  }
}

// A report under a disabled id answers 1 and leaves nothing behind, so the result carries 90002,
// with its name cut to 63 characters.
TEST(Report, TheHostsRulesReportUnderTheirOwnNameUnlessTheyVeto) {
  const std::string name(70, 'n');
  for (const bool vetoes : {false, true}) {
    api_scan scan;
    scan.host.vetoes = vetoes;
    scan.host.disabled = {90001};
    const status result = scan.run_with_rules([&](const rule_probe& rules) {
      EXPECT_EQ(rules.report(90001, "Switched.Off"), 1);
      EXPECT_EQ(rules.report(90002, name.c_str()), 0);
    });
    EXPECT_EQ(result, vetoes ? 0 : DETECTED_FLAG);
    EXPECT_EQ(scan.result.detection_id, vetoes ? 0u : 90002u);
    EXPECT_EQ(scan.result.name, name.substr(0, vetoes ? 0 : 63));
  }
}

TEST(Driver, ScanningAContextAgainIsSafeAndHoldsNoMoreMemory) {
  api_scan scan(PAGE, "a.html");
  EXPECT_EQ(scan.run(), STATUS_OK);
  // Measured after the first run because a context may hold on to buffers; what must not happen is
  // growth from one run to the next.
  const i64 blocks = scan.host.live_blocks();
  EXPECT_EQ(scan.run(), STATUS_OK);
  EXPECT_EQ(scan.host.live_blocks(), blocks);
  opts_set(scan.context->options, OPT_PROFILE, PROFILE_FASTEST);
  EXPECT_EQ(scan.run(), STATUS_OK);
}

}  // namespace
