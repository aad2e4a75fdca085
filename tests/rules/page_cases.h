// A page that a rule reports, beside its nearest misses, each made by one edit:
//
//   expect_hit_and_misses(326, "<body><iframe width=1 ...", {{"width=1", "width=2"}});
#pragma once

#include <gtest/gtest.h>

#include "tests/support/samples.h"
#include "tests/support/scanning.h"

struct page_edit {
  std::string from;
  std::string to;
};

// Replaces the first occurrence.
inline std::string edited(std::string page, const page_edit& edit) {
  return page.replace(page.find(edit.from), edit.from.size(), edit.to);
}

inline std::string in_quotes(const std::string& value) { return '"' + value + '"'; }

// With a length, each page is filled up to it after its edit.
inline void expect_hit_and_misses(u32 id, const std::string& page,
                                  const std::vector<page_edit>& edits, i64 length = 0) {
  const auto is_reported = [&](const std::string& text) {
    return fires(id, as_page(length ? padded(text, length) : text));
  };
  EXPECT_TRUE(is_reported(page)) << id;
  for (const page_edit& edit : edits) {
    EXPECT_FALSE(is_reported(edited(page, edit)))
        << id << " with " << edit.to.substr(0, 80) << " for " << edit.from.substr(0, 80);
  }
}
