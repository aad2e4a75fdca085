/*
 * Checks the block of rules that is built into the program. The test takes the block apart into
 * header, names and deciphered text, and that text must equal the Lua source in the data
 * directory. The literals in the text are then looked up in the engine's keyword dictionary.
 */
#include "scan/builtin_rules.h"

#include <gmock/gmock.h>

#include <cstring>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "tests/support/api_scan.h"
#include "tests/support/printers.h"

namespace {

using namespace std::string_view_literals;

// The block, read the way the public header tells a host to.
struct opened_block {
  // The parts are taken front to back, since the start of a name is known only from the zero that
  // ends the one before it.
  opened_block() {
    const std::span<const u8> block = hostrules_get_builtin_block();
    std::string_view rest(reinterpret_cast<const char*>(block.data()), block.size());
    header = rest.substr(0, RULE_BLOCK_LENGTH_OFFSET);
    u32 length = 0;
    std::memcpy(&length, &block[RULE_BLOCK_LENGTH_OFFSET], sizeof(length));
    rest.remove_prefix(RULE_BLOCK_HEADER_SIZE);
    for (int count = 0; count < RULE_BLOCK_NAMES; ++count) {
      rest.remove_prefix(names.emplace_back(rest.data()).size() + 1);
    }
    // The key is the low byte of the position, so it repeats after 256 bytes: position 0x105 is
    // XORed with 5.
    for (u32 at = 0; at < length; ++at) text += static_cast<char>(rest.at(at) ^ at);
    padding = rest.substr(length);
  }

  std::string_view header, padding;
  std::vector<std::string> names;
  std::string text;
};

// The string literals of Lua source that count as keywords: all but those handed to the functions
// that take bytes, patterns or formats.
std::set<std::string> named_keywords(const std::string& source) {
  const std::string quoted = R"re("(?:\\.|[^"\\])*")re";
  const std::string passed_over =
      R"re(--.*|"\$.*|(?:bytes|:\w+|concat)\((?:)re" + quoted + R"re(|[^")])*\))re";
  // The passed-over forms stand first, so a literal inside a comment or such a call is consumed
  // before it can match as a word. They capture nothing, which leaves groups 1 to 3 to the three
  // ways of quoting.
  const std::regex token(passed_over + R"re(|"([^"]*)"|'([^']*)'|\[\[(.*?)\]\])re");
  std::set<std::string> words;
  for (std::sregex_iterator match(source.begin(), source.end(), token), end; match != end;
       ++match) {
    for (const int group : {1, 2, 3}) {
      if ((*match)[group].matched) words.insert(match->str(group));
    }
  }
  return words;
}

TEST(BuiltinRules, TheBlockHoldsItsHeaderTheNamesAndTheRulesFile) {
  const opened_block block;
  std::ostringstream file;
  file << std::ifstream(TESSALIN_SOURCE_DIR "/data/builtin_rules.lua").rdbuf();

  EXPECT_EQ(hostrules_get_builtin_block().size(), 19898u);
  EXPECT_EQ(block.header,
            "RZQD\x0e\0\0\0\2\0\0\0\3\0\3\0"
            "\x08\0\3\0\7\0\xe6\0\x08\0\3\0\7\0\xe6\0\xb9\x4d\0\0"sv);
  EXPECT_EQ(block.names.back(), "Document.Exploit.A");
  EXPECT_EQ(block.text, file.str());
  EXPECT_EQ(block.padding.find_first_not_of('\0'), std::string_view::npos);
}

// A rule function answers -1 for any other text, which would silently switch a trait off.
TEST(BuiltinRules, NameOnlyKeywordsOfSet1) {
  const opened_block block;
  std::set<std::string> words = named_keywords(block.text);
  // Erasing also keeps the names out of the lookup below.
  for (const std::string& name : block.names) EXPECT_EQ(words.erase(name), 1u) << name;
  // Shows that the pattern does find words; an empty set would pass the loop below.
  EXPECT_THAT(words,
              testing::IsSupersetOf({"adodb", "\"](", "'](", R"(system32\\drivers)", "e-313"}));

  const api_scan scan;
  for (const std::string& word : words) {
    EXPECT_NE(kwdict_lookup(scan.engine->dictionary, span_of(word)), 0) << word;
  }
}

}  // namespace
