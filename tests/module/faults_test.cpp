// Every request that the library makes of its host is refused in turn. The call then ends with its
// normal result or with the status for that failure, and gives back all its memory.
#include <gmock/gmock.h>

#include <map>

#include "tests/module/specimens.h"
#include "tests/support/api_scan.h"

namespace {

using testing::AnyOf;

const api_table& api() { return *module_get_api(); }

constexpr operation OPERATIONS[] = {operation::allocation, operation::seek, operation::read,
                                    operation::write};

testing::Matcher<status> tells_of(operation refused) {
  switch (refused) {
    // The host does not say why it refuses a pattern set.
    case operation::allocation: return AnyOf(STATUS_NO_MEMORY, STATUS_HOST_MISSING);
    case operation::write: return STATUS_SHORT_WRITE;
    // A refused seek is reported like a refused read, so both end here.
    default: return STATUS_READ_ERROR;
  }
}

// ---- Scans

constexpr u32 HOST_RULE_ID = 90001;

// All that a host learns from a scan. A lost feature could change what its rules say.
struct outcome {
  status answer = STATUS_OK;
  u32 content_type = CT_NONE;
  u32 detection_id = 0;
  std::map<u32, std::string> features;

  bool operator==(const outcome&) const = default;
};

// Without this, gtest would print the bytes of the object, which say little about the strings in
// the map.
void PrintTo(const outcome& scan, std::ostream* out) {
  *out << testing::PrintToString(
      std::tie(scan.answer, scan.content_type, scan.detection_id, scan.features));
}

// Features that are zero or empty are left out, so a feature lost in a scan shows as an absent
// key. The two function features are kept even when they give 0. The loops need the ids of each
// kind to be consecutive.
std::map<u32, std::string> features_of(const rule_probe& rules) {
  std::map<u32, std::string> features;
  for (u32 id = FEAT_IS_HTML; id <= FEAT_LINK_MAILTO; ++id) {
    if (rules.number(id)) features[id] = "set";
  }
  for (u32 id = FEAT_OBJECT_SIZE; id <= FEAT_FRAME_QUERY_LENGTH; ++id) {
    if (const i32 number = rules.number(id)) features[id] = std::to_string(number);
  }
  for (u32 id = FEAT_TITLE; id <= FEAT_FRAME_QUERY; ++id) {
    // The length starts at 0, so a call that sets none adds no feature. The text is copied by its
    // length, which keeps zero bytes in it.
    i32 length = 0;
    const char* text = rules.callbacks.get_string(rules.bridge, id, &length, nullptr);
    if (length > 0) features[id].assign(text, length);
  }
  features[FEAT_FN_LINK_SEGMENT] = std::to_string(rules.call(FEAT_FN_LINK_SEGMENT, "two"));
  features[FEAT_FN_KEYWORD_COUNT] = std::to_string(rules.call(FEAT_FN_KEYWORD_COUNT, "var "));
  return features;
}

class ScanFaults : public testing::TestWithParam<specimen> {
 protected:
  // api_scan begins with an open context. It is closed here because run opens its own, which puts
  // the requests made during the opening under test as well.
  ScanFaults() { scan.close(); }

  // From the making of a context to its end. The host's rules detect whatever reaches them.
  outcome run() {
    outcome seen;
    // The callback writes into the outcome of this run, so each run must set it anew before it
    // scans.
    scan.host.rules = [&seen](const rule_callbacks& callbacks, rule_bridge* bridge) {
      const rule_probe rules{callbacks, bridge};
      seen.features = features_of(rules);
      rules.report(HOST_RULE_ID, "Reached");
    };
    // Cleared so that a scan that stops early cannot show the type or id of the run before.
    scan.result = {};
    seen.answer = scan.open(scan.host.size());
    // No context was opened, so there is nothing to set, scan or close.
    if (failed(seen.answer)) return seen;
    EXPECT_EQ(api().set_option(scan.context, OPT_PROFILE, object.profile), STATUS_OK);
    seen.answer = scan.run();
    seen.content_type = scan.result.content_type;
    seen.detection_id = scan.result.detection_id;
    scan.close();
    return seen;
  }

  // Gives the outcome of a scan in which this one detection is missed, with all other rules at
  // work.
  outcome run_without(u32 detection_id) {
    scan.host.disabled = {detection_id};
    const outcome seen = run();
    scan.host.disabled.clear();
    return seen;
  }

  // Must be declared before scan, which is initialized from it.
  const specimen& object = GetParam();
  api_scan scan{object.bytes, object.name, object.parents};
};

TEST_P(ScanFaults, NoneEverPassesForAVerdict) {
  const outcome normal = run();
  const bool is_judged = object.content_type != CT_NONE && object.content_type != CT_ENCODED_SCRIPT;
  // Plain and encoded objects do not reach the host's rules and end with id 0. Any other type
  // without a detection of its own ends with the id that the host reports.
  const u32 otherwise = is_judged ? HOST_RULE_ID : 0;
  ASSERT_EQ(normal.answer, is_judged ? DETECTED_FLAG : status{STATUS_OK});
  ASSERT_EQ(normal.content_type, object.content_type);
  ASSERT_EQ(normal.detection_id, object.detection_id ? object.detection_id : otherwise);
  const outcome missed = object.may_be_missed ? run_without(object.detection_id) : normal;

  for (const operation kind : OPERATIONS) {
    scan.host.fail_each(kind, [&] {
      const outcome seen = run();
      // Here nothing was refused, so the run must equal the normal one in every feature. As all
      // runs share one engine, this also shows that the refused runs before it left nothing
      // behind.
      if (!scan.host.has_failed()) {
        EXPECT_EQ(seen, normal);
      } else if (failed(seen.answer)) {
        EXPECT_THAT(seen.answer, tells_of(kind));
        EXPECT_EQ(seen.detection_id, 0u);
      } else {
        // A refusal without a failure status is allowed only for an allocation, and only for a
        // specimen marked as missable. The outcome must then be complete, either with the
        // detection or exactly as if that rule were off.
        EXPECT_TRUE(object.may_be_missed && kind == operation::allocation) << "it went unnoticed";
        EXPECT_THAT(seen, AnyOf(normal, missed));
      }
    });
  }
}

INSTANTIATE_TEST_SUITE_P(, ScanFaults, testing::ValuesIn(specimens()),
                         testing::PrintToStringParamName());

// ---- The other calls

TEST(Faults, AnInstanceIsBuiltWholeOrNotAtAll) {
  test_host host;
  host.fail_each(operation::allocation, [&] {
    engine_instance* engine = nullptr;
    const status answer = api().create_instance(&engine, host.record(), host.handle());
    EXPECT_THAT(answer, host.has_failed() ? tells_of(operation::allocation) : STATUS_OK);
    EXPECT_EQ(engine == nullptr, host.has_failed());
    // After a refusal engine is null, which destroy_instance answers with STATUS_BAD_ARGUMENT.
    api().destroy_instance(engine);
  });
}

TEST(Faults, NamesAreListedAllOrNotAtAll) {
  api_scan scan;
  scan.host.fail_each(operation::allocation, [&] {
    detection_name* list = nullptr;
    const status answer = api().get_detection_names(scan.engine, &list);
    EXPECT_EQ(answer, scan.host.has_failed() ? STATUS_NO_MEMORY : STATUS_OK);
    EXPECT_EQ(list == nullptr, scan.host.has_failed());
    api().free_detection_names(scan.engine, list);
  });
}

// Also for an object whose first block begins beyond what the decoder holds before it writes.
TEST(Faults, DecodingWritesOnlyTheStartOfTheRightText) {
  const std::string far_block = std::string(3 * HOST_BUFFER_SIZE, '~') + encoded_specimen().bytes;
  for (const std::string& bytes : {encoded_specimen().bytes, far_block}) {
    api_scan scan(bytes);
    ASSERT_EQ(scan.run(), STATUS_OK);
    ASSERT_EQ(scan.result.content_type, CT_ENCODED_SCRIPT);
    const auto decode = [&] {
      return api().write_decoded_script(scan.context, 0, scan.host.output_file());
    };
    // The first decoding is undisturbed and gives the text that the later ones are measured
    // against.
    ASSERT_EQ(decode(), STATUS_OK);
    const std::string whole = scan.host.output();

    for (const operation kind : OPERATIONS) {
      // If decoding made no request of this kind, the loop below would pass without having tested
      // a refusal.
      ASSERT_GT(scan.host.count(kind), 0);
      scan.host.fail_each(kind, [&] {
        const status answer = decode();
        EXPECT_THAT(answer, scan.host.has_failed() ? tells_of(kind) : STATUS_OK);
        // What was written before the failure must be a prefix of the whole text, possibly an
        // empty one.
        EXPECT_TRUE(failed(answer) ? whole.starts_with(scan.host.output())
                                   : whole == scan.host.output());
      });
    }
  }
}

}  // namespace
