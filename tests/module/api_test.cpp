/*
 * Calls the module through its exported tables, as a host does, and checks what it says of itself,
 * which arguments it refuses, and how its names, rule filter and options behave. Most tests take a
 * ready engine and context from api_scan. The test of refused rules creates its own engine,
 * because the host must be prepared before the creation. Some tests also read or set fields of the
 * engine or context directly.
 */
#include <gmock/gmock.h>

#include <limits>
#include <map>

#include "tests/support/api_scan.h"

namespace {

using testing::ElementsAre;

const api_table& api() { return *module_get_api(); }

// A usable callback, so that the refusals below that pass it come from the other arguments.
u32 ignore_event(u32, scan_context*, const event_record*, void*) { return 0; }

TEST(Module, DescribesItself) {
  const module_info& info = *module_get_info();
  module_version version{};
  ASSERT_EQ(api().get_version(&version), STATUS_OK);
  EXPECT_STREQ(info.name, "TESSALIN");
  EXPECT_THAT(version, testing::FieldsAre(8, 3, 7, 230));
  EXPECT_THAT(info.version, testing::FieldsAre(8, 3, 7, 230));

  std::vector<std::string> required;
  // The list carries no count; a row with an empty name ends it.
  for (const required_module* row = info.required_modules; row->name[0]; ++row) {
    required.push_back(row->name);
  }
  EXPECT_THAT(required, ElementsAre("BRODA", "KELMIR", "NOSTUV", "PIRGAL", "WENDOK"));
}

TEST(Api, RefusesBadArguments) {
  api_scan scan;
  engine_instance* const engine = scan.engine;
  scan_context* const context = scan.context;
  host_record* const host = scan.host.record();
  engine_instance* new_engine = nullptr;
  scan_context* new_context = nullptr;
  detection_name* names = nullptr;
  detection_name node{};
  content_type_info info{};
  u32 word = 2;

  // The bad arguments stand beside usable ones, so an answer other than STATUS_BAD_ARGUMENT points
  // to a check that is absent. A null list of ids is refused even with a count of 0.
  const status answers[] = {
      api().create_instance(nullptr, host, 1),
      api().create_instance(&new_engine, nullptr, 1),
      api().create_instance(&new_engine, host, 0),
      api().get_version(nullptr),
      api().get_detection_names(nullptr, &names),
      api().get_detection_names(engine, nullptr),
      api().free_detection_names(nullptr, &node),
      api().free_detection_names(engine, nullptr),
      api().set_rule_filter(nullptr, &word, 1),
      api().set_rule_filter(engine, nullptr, 0),
      api().create_context(nullptr, host, 1, 1, 20, 0, "a", &new_context),
      api().create_context(engine, nullptr, 1, 1, 20, 0, "a", &new_context),
      api().create_context(engine, host, 0, 1, 20, 0, "a", &new_context),
      api().create_context(engine, host, 1, 0, 20, 0, "a", &new_context),
      api().create_context(engine, host, 1, 1, 20, 0, "a", nullptr),
      api().set_option(nullptr, OPT_PROFILE, 0),
      api().set_option(context, 3, 0),
      api().get_option(nullptr, OPT_PROFILE, &word),
      api().get_option(context, 0, &word),
      api().get_option(context, OPT_PROFILE, nullptr),
      api().scan(nullptr, &scan.result),
      api().scan(context, nullptr),
      api().destroy_context(nullptr),
      api().get_content_type(nullptr, &info),
      api().get_content_type(context, nullptr),
      api().set_event_callback(nullptr, EVENT_CONTENT, ignore_event, nullptr),
      api().set_event_callback(context, 2, ignore_event, nullptr),
      api().set_event_callback(context, EVENT_CONTENT, nullptr, nullptr),
      api().clear_event_callback(nullptr, EVENT_CONTENT),
      api().clear_event_callback(context, 2),
      api().write_decoded_script(nullptr, 0, 2),
      api().write_decoded_script(context, 0, 0),
      api().destroy_instance(nullptr),
  };
  EXPECT_THAT(answers, testing::Each(STATUS_BAD_ARGUMENT));
  // The refused creations must not have stored anything in the out pointers.
  EXPECT_EQ(new_engine, nullptr);
  EXPECT_EQ(new_context, nullptr);
}

TEST(Api, TheHostMayRefuseTheRulesOnce) {
  for (const int refusals : {1, 2}) {
    test_host host;
    std::vector<std::string> blocks;
    host.services().rules = [&](std::string_view block) {
      blocks.emplace_back(block);
      // The current request is already in blocks. With refusals at 1 only the first request
      // throws, and with 2 the second throws as well.
      if (std::ssize(blocks) <= refusals) throw std::runtime_error("refused");
      return scanner::compiled_rules();
    };
    engine_instance* engine = nullptr;
    EXPECT_EQ(api().create_instance(&engine, host.record(), host.handle()),
              refusals == 1 ? STATUS_OK : STATUS_HOST_MISSING);
    // The library asks exactly twice, whether or not the second request succeeds, and passes the
    // same block both times.
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_TRUE(blocks[0] == blocks[1]);
    api().destroy_instance(engine);
  }
}

TEST(Api, ListsEveryNameClassUnderANameThatFitsAResult) {
  api_scan scan;
  detection_name* list = nullptr;
  ASSERT_EQ(api().get_detection_names(scan.engine, &list), STATUS_OK);
  // The list is not in the order of its classes, as it begins with class 5. The map below sorts
  // them.
  EXPECT_EQ(list->name_class, 5u);
  std::map<u32, std::string> names;
  for (const detection_name* node = list; node; node = node->next) {
    // emplace reports false for a class that is already there, so a duplicate fails here.
    EXPECT_TRUE(names.emplace(node->name_class, node->name).second);
    // The expression must match the whole name: a capital letter and 4 to 29 more characters, so 5
    // to 30 in all.
    EXPECT_THAT(node->name, testing::MatchesRegex("[A-Z][A-Za-z0-9.]{4,29}"));
  }
  EXPECT_EQ(api().free_detection_names(scan.engine, list), STATUS_OK);
  // With 51 different classes, the lowest 1 and the highest 51, no number in between can be
  // absent.
  EXPECT_EQ(names.size(), 51u);
  EXPECT_EQ(names.begin()->first, 1u);
  EXPECT_EQ(names.rbegin()->first, 51u);
  // Two classes may share a name, so only the class identifies an entry.
  EXPECT_EQ(names[7], names[11]);
}

TEST(Api, NamesTheContentTypesThatAreJudgedAsScripts) {
  api_scan scan;
  std::vector<std::string> names;
  for (u32 type = CT_NONE; type <= CT_PDF_URI; ++type) {
    scan.context->content_type = type;
    // The stale values show that the call writes both fields. A type without a name must clear the
    // old text, not leave it.
    content_type_info info{99, "stale stale"};
    ASSERT_EQ(api().get_content_type(scan.context, &info), STATUS_OK);
    EXPECT_EQ(info.content_type, type);
    names.push_back(info.name);
  }
  EXPECT_THAT(names, ElementsAre("", "HTML", "JavaScript", "VBScript", "PDF form", "PDF script",
                                 "Encoded script", "Web extension", "XML part", "", ""));
}

TEST(Api, TheRuleFilterRecordsIdsUpToABadOne) {
  api_scan scan;
  // Turns the maps back into ids, as group times RULE_GROUP_WIDTH plus place. The result is in
  // ascending order, whatever order the ids were given in.
  const auto recorded = [&] {
    std::vector<u32> ids;
    const auto& maps = scan.engine->filter.maps;
    for (u32 group = 0; group < maps.size(); ++group) {
      for (u32 place = 0; place < maps[group].size(); ++place) {
        if (maps[group][place]) ids.push_back(group * RULE_GROUP_WIDTH + place);
      }
    }
    return ids;
  };
  const auto set = [&](std::vector<u32> ids) {
    return api().set_rule_filter(scan.engine, ids.data(), ids.size());
  };

  // An id that is not recorded need not fail the call: 636 and 10000 are passed over, and 20852
  // behind them is still recorded.
  EXPECT_EQ(set({635, 636, 10000, 20852, 50109, 50110, 59999}), STATUS_OK);
  EXPECT_THAT(recorded(), ElementsAre(635, 20852, 50109));
  // Each accepted list replaces the one before, so 635 is gone. The call stops at 60001: the 2
  // before it stays recorded, and the 3 behind it is not reached.
  EXPECT_EQ(set({2, 60001, 3}), STATUS_NOTHING_TO_DO);
  EXPECT_THAT(recorded(), ElementsAre(2));
  EXPECT_EQ(set({20001, 1, 3}), STATUS_NOTHING_TO_DO);
  const u32 id = 7;
  // A negative count is refused before the maps are cleared, so 20001 from the previous call is
  // still there.
  EXPECT_EQ(api().set_rule_filter(scan.engine, &id, -1), STATUS_BAD_ARGUMENT);
  EXPECT_THAT(recorded(), ElementsAre(20001));
}

TEST(Api, AProfileReplacesAllPresetsAndLeavesTheReportLevel) {
  api_scan scan;
  const auto get = [&](u32 option) {
    u32 value = 99;
    EXPECT_EQ(api().get_option(scan.context, option, &value), STATUS_OK);
    // Options travel as u32, while profile ids may be negative; the cast turns 0xFFFFFFFF back
    // into -1.
    return static_cast<i32>(value);
  };
  EXPECT_EQ(get(OPT_REPORT_LEVEL), 0);
  EXPECT_EQ(get(OPT_PROFILE), PROFILE_FULL);
  ASSERT_EQ(api().set_option(scan.context, OPT_REPORT_LEVEL, 2), STATUS_OK);

  // The rows are set one after another on the same context, so a field left over from the previous
  // profile shows. The prep mask 2 of profile -1, for example, must be 0 again under -2.
  for (const scan_profile& expected : {scan_profile{-1, 20480, 131071, 4, 2},
                                       {-2, 20480, 65536, 4, 0},
                                       {-3, 20480, 20480, 4, 0},
                                       {0, 20480, 131072, 3, 0x37}}) {
    ASSERT_EQ(api().set_option(scan.context, OPT_PROFILE, expected.id), STATUS_OK);
    // -4 lies just below the lowest profile, and the smallest i32 has no positive counterpart,
    // which a check by absolute value would trip over. The refused values must leave both options
    // as they were.
    for (const i32 bad : {-4, 3, std::numeric_limits<i32>::min()}) {
      EXPECT_EQ(api().set_option(scan.context, OPT_PROFILE, bad), STATUS_OUT_OF_RANGE);
      EXPECT_EQ(api().set_option(scan.context, OPT_REPORT_LEVEL, bad), STATUS_OUT_OF_RANGE);
    }
    EXPECT_EQ(get(OPT_PROFILE), expected.id);
    EXPECT_EQ(get(OPT_REPORT_LEVEL), 2);
    EXPECT_THAT(scan.context->options.profile,
                testing::FieldsAre(expected.id, expected.head_size, expected.read_size,
                                   expected.stage_flags, expected.prep_mask));
  }
}

}  // namespace
