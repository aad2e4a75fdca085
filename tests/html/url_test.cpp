/*
 * Puts a URL into the src of an iframe, lets the page parser cut it up, and reads back its scheme,
 * host, path, file, query and extension, and what is known about its host. Some tests add links
 * behind the frame, because whether a frame is foreign depends on the hosts that the page links
 * to.
 */
#include "html/url.h"

#include "tests/html/page.h"

namespace {

// The value goes between single quotes, so it must not hold one itself.
struct framed_link : page {
  explicit framed_link(std::string_view value, std::string_view rest_of_page = "")
      : page("<iframe src='" + std::string(value) + "'>" + std::string(rest_of_page)) {}

  // The page base is complete before this initialiser runs, so the element can already be looked
  // up. The pointer belongs to that page.
  const parsed_url* url = htmlattr_parsed_url(html_node_attribute(first(TAG_IFRAME), ATTR_SRC));
};

TEST(parsed_urls, split_into_parts) {
  // The last dot of the file splits off the extension, and slashes or dots behind the question
  // mark do not count. A lone c.html is taken as a path, while c.asp with a query is split into
  // file and extension. The last case gives its length, 6, because its text holds a zero that
  // would cut the literal short.
  const struct {
    std::string_view value;
    int scheme;
    std::string_view parts;  // host, path, file and query
    int extension;
  } cases[] = {
      {"http://h.invalid/a/b/c.d.php?x=/y.js", 3, "h.invalid|/a/b|c.d|x=/y.js", 3},
      {"HTTPS:\\/u@h.invalid:80/c.HTM", 4, "u@h.invalid:80||c|", 1},
      {"http://h.invalid?x", 3, "h.invalid|||x", 0},
      {"http://h.invalid/a/c?x", 3, "h.invalid|/a||x", 0},
      {"http://h.invalid/a/c", 3, "h.invalid|/a|c|", 0},
      {"http://h.invalid/.js", 3, "h.invalid|||", 4},
      {"http://h.invalid/.js?x", 3, "h.invalid|||x", 0},
      {"http://?x", 3, "|||x", 0},
      {"ftp://", 5, "|||", 0},
      {"mailto:a@h.invalid", 6, "a@h.invalid|||", 0},
      {"c.html", 27, "|c.html||", 0},
      {"c.asp?x", 27, "||c|x", 5},
      {"//h.invalid/c.html", 27, "|//h.invalid|c|", 2},
      {"hcp://h.invalid/c.js", 32, "|||", 0},
      {"odd://h.invalid/", 0, "|||", 0},
      {"", 0, "|||", 0},
      {"http://h&#0;/c.js", 3, {"h\0||c|", 6}, 4},
  };
  for (const auto& expected : cases) {
    SCOPED_TRACE(expected.value);
    const framed_link parsed(expected.value);
    const parsed_url* url = parsed.url;
    ASSERT_NE(url, nullptr);
    EXPECT_EQ(url_scheme_id(url), expected.scheme);
    EXPECT_EQ(string_of(url_host_text(url)) + "|" + string_of(url_path_text(url)) + "|" +
                  string_of(url_file_text(url)) + "|" + string_of(url_query_text(url)),
              expected.parts);
    EXPECT_EQ(url_extension_class(url), expected.extension);
  }
}

TEST(parsed_urls, describe_their_host) {
  const struct {
    std::string host;
    int suffix;
    bool dotted_quad;
    bool escape;
  } cases[] = {
      {"invalid.com.cn", 1, false, false},
      {"invalid.CN", 3, false, false},
      {".cn", 0, false, false},
      {"0.2.3.4x", 0, true, false},
      {"0.22.33.", 0, false, false},
      {"0..2.3.4", 0, false, false},
      {"%61b.invalid", 0, false, false},
      {"a&#98;.invalid", 0, false, true},
      {"ab.invalid%2f", 0, false, false},
  };
  for (const auto& expected : cases) {
    SCOPED_TRACE(expected.host);
    // The path ends in an escape of its own, which must not be reported as one in the host.
    const framed_link parsed("http://" + expected.host + "/%61");
    EXPECT_EQ(url_host_suffix_class(parsed.url), expected.suffix);
    EXPECT_EQ(url_host_is_dotted_quad(parsed.url), expected.dotted_quad);
    EXPECT_EQ(url_host_has_escape(parsed.url), expected.escape);
  }
}

// The frame's leading labels are cut off: x.y.a.invalid is looked up as a.invalid, which
// w.a.invalid holds after a dot but wa.invalid does not. An equal host is not longer, though a
// port makes it so. Dotted quads are not shortened, and other frames do not count as links.
TEST(parsed_urls, are_foreign_unless_a_longer_host_holds_their_domain) {
  const struct {
    std::string_view frame;
    std::string_view rest;
    bool foreign;
  } cases[] = {
      {"http://a.invalid", "", true},
      {"/no/host", "", false},
      {"http://a.invalid", "<a href=http://a.invalid/>", true},
      {"http://a.invalid", "<a href=http://www.a.invalid/>", false},
      {"http://a.invalid", "<a href=http://a.invalid:80/>", false},
      {"http://a.invalid", "<iframe src=http://www.a.invalid/>", true},
      {"http://x.y.a.invalid", "<a href=http://w.a.invalid/>", false},
      {"http://x.y.a.invalid", "<a href=http://wa.invalid/>", true},
      {"http://0.2.3.4", "<a href=http://0.9.3.4/>", true},
  };
  for (const auto& expected : cases) {
    const framed_link parsed(expected.frame, expected.rest);
    EXPECT_EQ(url_is_foreign_domain(parsed.document, parsed.url), expected.foreign)
        << expected.frame << expected.rest;
  }
}

TEST(parsed_urls, many_frames_among_many_links_take_one_pass) {
  constexpr int COUNT = 50'000;
  std::string source;
  for (int i = 0; i < COUNT; ++i) {
    // Frames are numbered 0 to 49,999 and links carry the even numbers up to 99,998, so the 25,000
    // odd frames find no link. Comparing each frame with each link would take 2.5 billion
    // comparisons.
    source += "<iframe src=http://w." + std::to_string(i) + ".invalid>";
    source += "<a href=http://w." + std::to_string(2 * i) + ".invalid>";
  }
  const page parsed(source);
  int foreign = 0;
  for (auto* frame = parsed.first(TAG_IFRAME); frame; frame = html_element_next_same_tag(frame)) {
    const parsed_url* url = htmlattr_parsed_url(html_node_attribute(frame, ATTR_SRC));
    foreign += url_is_foreign_domain(parsed.document, url);
  }
  EXPECT_EQ(foreign, COUNT / 2);
}

}  // namespace
