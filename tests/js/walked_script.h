// A script that is parsed and walked, for the tests of what reads the tree.
#pragma once

#include <gtest/gtest.h>

#include <charconv>
#include <string>

#include "js/rule_table.h"
#include "js/walker.h"
#include "tests/support/printers.h"
#include "tests/support/samples.h"
#include "tests/support/test_host.h"

// Replaces each $672 by the text of that keyword, and the one @ by as many empty statements as
// bring the script to the length.
inline std::string script_of(std::string_view pattern, i64 length = 0) {
  std::string script;
  for (std::size_t at = 0; at < pattern.size();) {
    if (pattern[at] != '$') {
      script += pattern[at++];
      continue;
    }
    keyword_id id = 0;
    for (++at; at < pattern.size() && char_is(pattern[at], CC_DIGIT); ++at)
      id = 10 * id + pattern[at] - '0';
    script += kw(id);
  }
  const std::size_t gap = script.find('@');
  if (gap == std::string::npos) return script;
  const i64 missing = length + 1 - std::ssize(script);
  EXPECT_GE(missing, 0) << "the script is longer than " << length;
  return script.replace(gap, 1, std::max<i64>(missing, 0), ';');
}

// The character codes of a text, each followed by a comma. The shift goes by the index of the code.
template <class Shift>
std::string codes_of(std::string_view text, int radix, Shift shift) {
  std::string codes;
  for (i64 index = 0; index < std::ssize(text); ++index) {
    char digits[40];
    codes.append(digits,
                 std::to_chars(digits, std::end(digits), text[index] + shift(index), radix).ptr);
    codes += ',';
  }
  return codes;
}

inline std::string codes_of(std::string_view text, int radix = 10, int shift = 0) {
  return codes_of(text, radix, [shift](i64) { return shift; });
}

// Built once for all tests.
struct built_keywords {
  built_keywords() {
    EXPECT_EQ(kwidx_create_database(database, host), STATUS_OK);
    EXPECT_EQ(kwdict_build(dictionary, database), STATUS_OK);
  }
  static const built_keywords& get() {
    static const built_keywords keywords;
    return keywords;
  }

  test_host host;
  keyword_database database;
  keyword_dictionary dictionary{host};
};

struct walked_script {
  explicit walked_script(std::string script) : source(std::move(script)) {
    js_parse_text(parser);
    result = js_walk_program(parser, ctx);
  }

  // What the rule table adds for it, or 0.
  u32 detection() {
    EXPECT_EQ(result, STATUS_OK);
    detection_list list(host);
    EXPECT_EQ(js_rules_run_table(view, list), STATUS_OK);
    return list.head ? list.head->detection_id : 0;
  }

  test_host host;
  const std::string source;
  js_parser_state parser{host, text_span(source)};
  js_analysis_context ctx{built_keywords::get().dictionary, host};
  status result;
  const js_rule_view view{ctx, built_keywords::get().database, parser.text};
};
