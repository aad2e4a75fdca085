// A parsed page for the tests of this folder.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "html/document.h"
#include "tests/support/printers.h"
#include "tests/support/test_host.h"

// Parses its source on construction and keeps the host and tables that the document needs beside
// it, so a test holds one object and queries that.
struct page {
  explicit page(std::string_view source) {
    // An exact copy, gone after the parse, lets the sanitizer see any stray read of it.
    const std::vector<char> bytes(source.begin(), source.end());
    // ASSERT cannot be used in a constructor, so a failed parse is recorded and the test goes on.
    EXPECT_EQ(html_doc_parse(document, {bytes.data(), std::ssize(bytes)}), STATUS_OK);
  }

  const html_node* first(html_tag_id tag) const { return html_doc_first_by_tag(document, tag); }
  std::string buffer() const { return string_of(document.text); }

  // The nodes, such as "<ahrefx>[text]</a><img/>".
  std::string outline() const {
    std::string result;
    for (auto* node = html_doc_first_element(document); node; node = html_element_next(node)) {
      result += html_node_type(node) == HTML_NODE_END_TAG ? "</" : "<";
      result += string_of(html_node_text(document, node));
      result += html_node_type(node) == HTML_NODE_EMPTY_TAG ? "/>" : ">";
      // Text hangs below its tag and not in the chain of elements, so it needs a walk of its own.
      for (auto* text = html_node_first_child(node); text; text = html_element_next(text)) {
        result += "[" + string_of(html_node_text(document, text)) + "]";
      }
    }
    return result;
  }

  std::vector<std::string> scripts() const {
    std::vector<std::string> result;
    for (auto* block = html_doc_first_script(document); block;
         block = html_doc_next_script(document, block)) {
      result.push_back(string_of(html_script_text(document, block)));
    }
    return result;
  }

  test_host host;
  html_tables tables;
  // Built last, from the two members above, and destroyed first, so they must stay declared before
  // it.
  html_document document{tables, host};
};

// A count of zero or less gives an empty string.
inline std::string repeated(std::string_view piece, i64 count) {
  std::string result;
  while (count-- > 0) result += piece;
  return result;
}
