// What the tests of the rule files share: pieces of pages, and a sample that a rule reports beside
// its nearest misses, each made by one edit:
//
//   expect_edges(as_page, 326, "<body><iframe width=1 ...", {{"width=1", "width=2"}});
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/samples.h"
#include "tests/support/scanning.h"

// ---- Texts

std::string in_quotes(const std::string& value);
std::string element(const std::string& tag, const std::string& content,
                    const std::string& attributes = "");
// With a length, the code is filled up to it.
std::string script(const std::string& code, i64 length = 0);
std::string script_from(const std::string& link);

// The unit over and over, cut to the length.
std::string cycled(std::string_view unit, i64 length);
// So many of each byte, in runs that preprocessing leaves alone.
std::string ballast(std::initializer_list<std::pair<char, i64>> runs);

struct edit {
  std::string from;
  std::string to;
};

// Replaces the first occurrence, which must exist.
std::string edited(std::string text, const edit& change);

// ---- Verdicts

using ids = std::vector<u32>;

bool script_fires(u32 id, const std::string& text);
bool page_fires(u32 id, const std::string& page);

// Which of the ids that a block chooses from are reported.
ids reported_among(const ids& choices, const scan_request& request);
ids chosen(const ids& choices, const std::string& script_text);

// The id fires for the text, no longer after any one of the `misses`, and still after each of the
// `hits`.
void expect_edges(const std::function<scan_request(std::string)>& as, u32 id,
                  const std::string& text, const std::vector<edit>& misses,
                  const std::vector<edit>& hits = {});

// The same for a page. With a length, it is filled up to that after each edit.
void expect_hit_and_misses(u32 id, const std::string& page, const std::vector<edit>& misses,
                           i64 length = 0);
