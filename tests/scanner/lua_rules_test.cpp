#include "scanner/lua_rules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "scanner/judge.h"
#include "tests/support/samples.h"

namespace {

using namespace std::string_literals;
using scanner::lua_compile;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

constexpr uint32_t UNKNOWN_ID = 1;
constexpr uint32_t FINAL_ID = 9;

std::string block_of(const std::string& text) {
  std::string block = "RZQD";
  block.resize(RULE_BLOCK_HEADER_SIZE);
  for (int i = 0; i < 4; ++i) block[RULE_BLOCK_LENGTH_OFFSET + i] = text.size() >> 8 * i;
  for (int i = 0; i < RULE_BLOCK_NAMES; ++i) block += "Name\0"s;
  for (size_t i = 0; i < text.size(); ++i) block += static_cast<char>(text[i] ^ i);
  return block;
}

// In place of the library: the bridge is the list that takes the reports.
using reports = std::vector<std::string>;
constexpr rule_callbacks CALLBACKS = {
    .version = 1,
    .get_number =
        [](rule_bridge*, uint32_t id, int32_t* missing) {
          *missing = id == UNKNOWN_ID;
          return -static_cast<int32_t>(id);
        },
    .get_string = [](rule_bridge*, uint32_t id, int32_t* length, int32_t* missing) -> const char* {
      *missing = id == UNKNOWN_ID;
      *length = id;
      return id == 0 ? nullptr : "a\0bcdef";
    },
    .call_function =
        [](rule_bridge*, uint32_t id, const char* argument, uint32_t, int32_t* missing) {
          *missing = id == UNKNOWN_ID;
          return static_cast<int32_t>(id + std::strlen(argument));
        },
    .report = [](rule_bridge* bridge, uint32_t id, const char* name) -> int32_t {
      reinterpret_cast<reports*>(bridge)->push_back(std::to_string(id) + ' ' + name);
      return id != FINAL_ID;
    },
};

scanner::compiled_rules rules_that(const std::string& body) {
  return lua_compile(block_of("local runs = 0 return function() runs = runs + 1 " + body + " end"));
}

reports run(const scanner::compiled_rules& rules) {
  reports made;
  rules(CALLBACKS, reinterpret_cast<rule_bridge*>(&made));
  return made;
}

TEST(LuaRules, GlobalsReachTheCallbacks) {
  EXPECT_THAT(run(rules_that(R"(
    assert(number(15002) == -15002 and math.type(number(30004 / 2)) == "integer")
    assert(text(3) == "a\0b" and text(0) == "")
    assert(call(100, "eval") == 104)
    assert(number(1) == nil and text(1) == nil and call(1, "x") == nil)
    assert(report(8, table.concat({"A", ("b"):upper()}, ".")) == true)
    assert(report(9, "Last") == false)
  )")),
              ElementsAre("8 A.B", "9 Last"));
}

TEST(LuaRules, AVetoLastsForOneRun) {
  const auto rules = rules_that("if runs == 2 then veto() end");
  for (const bool expected : {false, true, false}) EXPECT_EQ(rules(CALLBACKS, nullptr), expected);
}

TEST(LuaRules, NothingReachesFilesOrTheSystem) {
  EXPECT_NO_THROW(run(rules_that(R"(
    for name in ("io os package require debug dofile loadfile print warn"):gmatch("%S+") do
      assert(_G[name] == nil, name)
    end
    assert(load("return 1")() == 1)
    assert(load(string.dump(function() end), "compiled", "b") == nil)
  )")));
}

TEST(LuaRules, RefusesABlockThatDoesNotLoad) {
  const std::string good = block_of("return function() end");
  EXPECT_NO_THROW(lua_compile(good + std::string(100, '\0')));
  for (size_t size = 0; size < good.size(); ++size) {
    EXPECT_THROW(lua_compile(good.substr(0, size)), std::runtime_error) << size;
  }
  EXPECT_THROW(lua_compile("X" + good.substr(1)), std::runtime_error);
  for (const char* text : {"return function(", "return 1", "error()", "\x1bLua",
                           "number(10002) return function() end"}) {
    EXPECT_THROW(lua_compile(block_of(text)), std::runtime_error) << text;
  }
}

TEST(LuaRules, AnErrorEndsOnlyItsOwnRun) {
  for (const char* fault : {"error({})", "number(1.5)", "number(1 << 32)", "report(1)",
                            "local function f() return f() + 1 end f()"}) {
    const auto rules = rules_that("if runs == 1 then "s + fault + " end report(runs, 'Next')");
    EXPECT_THROW(run(rules), std::runtime_error) << fault;
    EXPECT_THAT(run(rules), ElementsAre("2 Next"));
  }
  EXPECT_THAT([] { run(rules_that("error('no such trait')")); },
              ThrowsMessage<std::runtime_error>(HasSubstr("rules:1: no such trait")));
}

TEST(LuaRules, EachThreadLoadsEachTextOnce) {
  const auto first = rules_that("report(runs, 'First')");
  const auto second = rules_that("report(runs, 'Second')");
  const auto take_turns = [&] {
    for (int i = 1; i <= 100; ++i) {
      ASSERT_THAT(run(first), ElementsAre(std::to_string(i) + " First"));
      ASSERT_THAT(run(second), ElementsAre(std::to_string(i) + " Second"));
    }
  };
  const std::jthread one(take_turns), another(take_turns);
  take_turns();
}

TEST(LuaRules, AnErrorInARunIsNeverClean) {
  scanner::host services;
  services.rules = [](std::string_view) { return rules_that("error('no such trait')"); };
  const scanner::engine library(*module_get_api(), services);
  scanner::memory_file script("function one() { return 1; }");
  const scanner::judgement result = judge(library, script, "one.js", {});
  EXPECT_EQ(result.outcome, scanner::verdict::error);
  EXPECT_THAT(result.error, HasSubstr("no such trait"));
}

TEST(LuaRules, ARefusedBlockStopsTheEngineWithItsCause) {
  scanner::host services;
  services.rules = [](std::string_view) { return lua_compile(block_of("return 1")); };
  EXPECT_THAT([&] { scanner::engine(*module_get_api(), services); },
              ThrowsMessage<scanner::status_error>(HasSubstr("the rules return no function")));
}

// ---- Harmless texts that come close to a built-in rule

uint32_t built_in_detection(const std::string& script) {
  scanner::host services;
  services.rules = lua_compile;
  scanner::memory_file content(script);
  return judge(scanner::engine(*module_get_api(), services), content, "a.js", {}).detection_id;
}

TEST(BuiltinRules, SumsOfNumbersAssembleNoText) {
  const auto sums = [](const std::string& value) {
    return repeat("var first = table[" + value + "] + letters[1000 * 1000];\n", 100);
  };
  EXPECT_EQ(built_in_detection(sums("'z'")), 90017u);
  EXPECT_EQ(built_in_detection(sums("zzz")), 0u);
}

}  // namespace
