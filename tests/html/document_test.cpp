/*
 * Parses small pages and checks what the document gives back: tag and attribute ids, element
 * chains, script blocks, sizes and keyword hits. A `page` owns the host, tables and document for
 * one snippet, and the assertions walk on from there. The keyword tests build their snippets from
 * words looked up by id, in a database made before each test. The last two cover refused
 * allocations and very dense input.
 */
#include <gmock/gmock.h>

#include "html/script_search.h"
#include "html/url.h"
#include "tests/html/page.h"

namespace {

using testing::ElementsAre;

class html_keywords : public testing::Test {
 protected:
  // A fatal failure here keeps the test body from running without a database.
  void SetUp() override { ASSERT_EQ(kwidx_create_database(database, host), STATUS_OK); }
  std::string word(keyword_id id) const { return string_of(kwidx_keyword(database, id)); }

  test_host host;
  keyword_database database;
};

TEST(html_names, are_matched_whole_and_exactly) {
  const html_tables tables;
  EXPECT_EQ(html_tag_lookup(tables, "a"), 1);
  EXPECT_EQ(html_tag_lookup(tables, "plaintext"), 80);
  EXPECT_EQ(html_tag_lookup(tables, "xfa:script"), 143);
  EXPECT_EQ(htmlattr_lookup(tables, "marginheight"), 74);
  EXPECT_EQ(htmlattr_lookup(tables, "dynsrc"), 263);
  for (const char* name : {"", "br", "plaintex", "marginheigh", "A", "HREF"}) {
    EXPECT_EQ(html_tag_lookup(tables, span_of(name)), TAG_UNKNOWN) << name;
    EXPECT_EQ(htmlattr_lookup(tables, span_of(name)), ATTR_UNKNOWN) << name;
  }
}

TEST(html_doc, chains_all_kinds_of_tag_by_order_and_by_id) {
  const page parsed("<p>one<b></p><odd><p/>");
  const html_document& document = parsed.document;
  // The opening, closing and empty p and the b make four. The unknown odd tag gets no element,
  // though its name stays in the text, as the span below shows.
  EXPECT_EQ(html_doc_element_count(document), 4);
  EXPECT_EQ(html_doc_count_by_tag(document, TAG_P), 3);
  EXPECT_FALSE(html_doc_has_tag(document, TAG_I));
  EXPECT_EQ(html_doc_tag_text(document, TAG_P), "one");

  const html_node* end = html_element_next_same_tag(parsed.first(TAG_P));
  EXPECT_EQ(html_node_type(end), HTML_NODE_END_TAG);
  EXPECT_EQ(html_element_prev(end), parsed.first(TAG_B));
  EXPECT_EQ(html_element_prev_same_tag(html_doc_last_element(document)), end);
  EXPECT_EQ(html_doc_span_text(document, html_node_end(end), 100), "oddp");

  // Text nodes take the same accessors as tags and answer null for a neighbour or attribute they
  // lack.
  const html_node* text = html_node_first_child(parsed.first(TAG_P));
  EXPECT_EQ(html_element_prev(text), nullptr);
  EXPECT_EQ(html_node_attribute(text, ATTR_ID), nullptr);
}

TEST(html_doc, collects_scripts_from_elements_events_and_links) {
  const page parsed(
      "<script onload=a>b</script><p onclick='' onerror=no><odd onclick=no><p onblur=c onblur=d>"
      "<a href=javascript:no><a href=javascript:yes><form action=javascript:act>"
      "<img src=view-source:javascript:n><img src=view-source:javascriptxyz>");
  // Left out are the empty handler, `onerror` on a p, the handler of an unknown tag, the first of
  // the two adjoining javascript links, and the view-source link with a colon after javascript.
  EXPECT_THAT(parsed.scripts(), ElementsAre("a", "b", "c", "d", "javascript:yes", "javascript:act",
                                            "view-source:javascriptxyz"));
  EXPECT_EQ(html_script_element(html_doc_first_script(parsed.document)), parsed.first(TAG_SCRIPT));
  EXPECT_EQ(htmlattr_parsed_url(html_node_attribute(parsed.first(TAG_FORM), ATTR_ACTION)), nullptr);
}

TEST(html_doc, reads_the_language_by_prefix) {
  // The longer names must win over their own prefixes: `vbscript.encode` also starts with `vbs`,
  // yet gives 3 and not 4, and `jscript.encode` gives 5 and not 1.
  const std::pair<std::string, int> cases[] = {
      {"type=vbscript", 1}, {"language=jscript", 1},         {"language=javascript1.2", 2},
      {"language=vbs", 4},  {"language=vbscript.encode", 3}, {"language=jscript.encode", 5},
  };
  for (const auto& [attribute, language] : cases) {
    const page parsed("<script " + attribute + ">a");
    EXPECT_EQ(html_script_language(html_doc_last_script(parsed.document)), language) << attribute;
  }
}

TEST(html_doc, reads_sizes_from_leading_digits) {
  // Numbers out of range stop at the largest i32, and a value without a leading digit gives -1.
  const std::pair<std::string, i64> cases[] = {
      {"100%", 100}, {"0", 0}, {"x1", -1}, {"''", -1}, {"99999999999999999999999", 2147483647}};
  for (const auto& [value, width] : cases) {
    // The stray 7 would show up as the width if reading ran on past an empty value.
    const page parsed("<img width=" + value + " 7>");
    EXPECT_EQ(html_node_width(parsed.document, parsed.first(TAG_IMG)), width) << value;
    EXPECT_EQ(html_node_height(parsed.document, parsed.first(TAG_IMG)), -1);
  }
}

TEST_F(html_keywords, only_the_first_hiding_keyword_is_judged) {
  // An x in front of the word spoils the match, and so does word 991 after word 967.
  const std::pair<std::string, bool> cases[] = {
      {word(967), true},
      {"a;" + word(1600), true},
      {"x" + word(967), false},
      {word(83) + ";x" + word(967), false},
      {word(967) + ";" + word(991), false},
      {"", false},
  };
  for (const auto& [style, hidden] : cases) {
    const page parsed("<p style='" + style + "'>");
    EXPECT_EQ(html_node_style_hidden(parsed.document, parsed.first(TAG_P), database), hidden)
        << style;
  }
}

TEST_F(html_keywords, are_found_in_links_only) {
  const page parsed("<a href=a href='" + word(967) + "' id='" + word(83) + "'>");
  // The second round must repeat the answers of the first, whatever that one left behind.
  for (int round = 0; round < 2; ++round) {
    EXPECT_TRUE(html_doc_url_has_keyword(parsed.document, database, 967));
    EXPECT_FALSE(html_doc_url_has_keyword(parsed.document, database, 83));
  }
}

TEST_F(html_keywords, must_share_one_script_block_of_the_right_length) {
  const std::string script = word(967) + " " + word(83);
  const page parsed("<p onblur='" + word(991) + "'><script>" + script);
  const html_document& document = parsed.document;
  const i64 length = std::ssize(script);
  // The repeated 967 is accepted although the script holds the word once. Order counts here but
  // not for `kwidx_script_block_has_all`, and the maximum length is inclusive: one less shuts the
  // block out.
  EXPECT_TRUE(kwidx_script_block_has_sequence(document, database, length, length, {967, 967, 83}));
  EXPECT_FALSE(kwidx_script_block_has_sequence(document, database, 0, length, {83, 967}));
  EXPECT_TRUE(kwidx_script_block_has_all(document, database, 0, length, {83, 967}));
  EXPECT_FALSE(kwidx_script_block_has_all(document, database, 0, length - 1, {83}));
  // Word 991 stands in the event handler, which is a block of its own.
  EXPECT_FALSE(kwidx_script_block_has_all(document, database, 0, length, {991, 83}));
}

TEST(html_doc, reports_every_failed_allocation) {
  test_host host;
  const html_tables tables;
  host.fail_each(operation::allocation, [&] {
    html_document document(tables, host);
    status result = html_doc_parse(
        document, "<iframe onload=a src=http://%61.invalid>b<a href=ftp://b.invalid><script>c");
    if (!failed(result)) {
      const bool foreign = url_is_foreign_domain(document, document.first_url);
      // The domain check answers only with a bool, so an allocation refused during it shows in the
      // document's status.
      result = html_doc_status(document);
      EXPECT_EQ(foreign, !failed(result));
    }
    EXPECT_EQ(result, host.has_failed() ? STATUS_NO_MEMORY : STATUS_OK);
  });
}

TEST(html_doc, needs_bounded_memory_for_tiny_tags_and_attributes) {
  constexpr i64 SIZE = MIB / 4;
  for (const std::string_view piece : {"<p>", "<p>a", "<a src>", "<a n>", "src ", "onblur=a "}) {
    // The open p tag turns the bare pieces into attributes of one element. The limit is 32 bytes
    // of peak memory for each byte of the repeated input.
    const page parsed("<p " + repeated(piece, SIZE / std::ssize(piece)));
    EXPECT_LT(parsed.host.peak_bytes(), 32 * SIZE) << piece;
  }
}

}  // namespace
