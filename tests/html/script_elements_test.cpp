/*
 * Checks that script elements are copied whole from a page, that the output ends with a zero, and
 * that a quote which never closes costs no repeated searches.
 */
#include "html/script_elements.h"

#include "tests/html/page.h"

namespace {

std::string script_elements(std::string_view source) {
  // One byte more than the source leaves room for the closing zero, and the x filler shows whether
  // that zero was written.
  std::vector<char> room(source.size() + 1, 'x');
  text_buffer out{room.data()};
  html_copy_script_elements(span_of(source), out);
  EXPECT_EQ(room.at(out.len), 0);
  return string_of(out);
}

TEST(html_script_elements, are_all_copied_with_their_tags) {
  const std::string tail = "<p>the end</p>";
  const std::string kept[] = {
      "",
      "<script>a rather long one</script><script>b</script>",
      "<script>'</script>'\"\\\"</script>\"</script>",
      "<script>it's<script></script>",
  };
  for (const std::string& elements : kept) {
    EXPECT_EQ(script_elements("<p>" + elements + tail), elements);
    EXPECT_EQ(script_elements(elements), elements);
  }
  EXPECT_EQ(script_elements("<script>a</script>" + tail + "<script>unclosed"),
            "<script>a</script><script>unclosed");
  EXPECT_EQ(script_elements("<script>ab"), "");
}

TEST(html_script_elements, an_unclosed_quote_is_searched_once) {
  // If each escaped quote began its own search to the end, 500,000 searches over half a million
  // characters on average would take 250 billion steps.
  const std::string element = "<script>'" + repeated("\\'", 500'000) + "</script>";
  EXPECT_EQ(script_elements(element + "<p>the end</p>"), element);
}

}  // namespace
