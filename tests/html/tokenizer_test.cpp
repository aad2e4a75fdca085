/*
 * Feeds small pages to the tokenizer and compares the result in two forms: the outline, which
 * shows elements with their text in brackets, and the buffer, the rewritten characters that the
 * nodes address by offset and length. Something can be missing from the outline and still stand in
 * the buffer, so both are compared. Script content has its own tests, since literals and comments
 * decide where it ends. The last tests check node offsets on input cut off at any point, and the
 * work done on long pages.
 */
#include "tests/html/page.h"

#include <span>

namespace {

using namespace std::string_view_literals;

struct parse_case {
  std::string_view source;
  std::string_view outline;
  std::string_view buffer;
};

void expect_parses(std::initializer_list<parse_case> cases) {
  for (const parse_case& expected : cases) {
    const page parsed(expected.source);
    EXPECT_EQ(parsed.outline(), expected.outline) << expected.source;
    EXPECT_EQ(parsed.buffer(), expected.buffer) << expected.source;
  }
}

// Blanks fold to one, and those right after a tag vanish, but style content keeps its own. Text
// outside the element, such as the x and y of the first case, reaches only the buffer; so does
// text followed by an opener at the very end.
TEST(html_tokenizer, folds_blanks_and_keeps_stray_openers_as_text) {
  expect_parses({
      {"x<p> a \n b </p>y", "<p>[a b ]</p>", "xpa b py"},
      {"<p>a ", "<p>[a]", "pa"},
      {"<p>< </p>", "<p>[<]</p>", "p<p"},
      {"<p>1<2<<b>", "<p>[1<2<]<b>", "p1<2<b"},
      {"<p></&lt;</<b>", "<p>[</&lt;</]<b>", "p</&lt;</b"},
      {"<p>a<%b", "<p>[a<%b]", "pa<%b"},
      {"<p>lost<", "<p>", "plost<"},
      {"<p>lost</", "<p>", "plost</"},
      {"<style> a  &lt;<b> </style>", "<style>[ a  &lt;<b> ]</style>", "style a  &lt;<b> style"},
  });
}

// A code is lowered before it is cut to a byte: 65 becomes a small a, but 321, which is 256 + 65,
// comes out as a capital A, and 300 - 256 = 44 is a comma. 128 and 159 are dropped. The semicolon
// may be missing after gt or the hexadecimal 42, yet 300 without one stays as written.
TEST(html_tokenizer, decodes_references) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"&lt;&gt&quot;&apos;", "<>\"'"},
      {"&ampere;x", "&x"},
      {"&#65;&#x42z", "abz"},
      {"a&#128;&#159b", "ab"},
      {"&#300;&#300 &#321;", ",&#300 A"},
      {"&#x;", "\0"sv},
      {"&;&#;&nbsp;&", "&;&#;&nbsp;&"},
  };
  for (const auto& [source, text] : cases) EXPECT_EQ(page(source).buffer(), text) << source;
}

// A comment or an unknown tag splits the text around it into two nodes, while the short
// declaration between a and b does not. A doctype leaves nothing in the buffer, and its quotes and
// brackets hide a closing angle bracket. The inside of a conditional comment is parsed as markup.
TEST(html_tokenizer, drops_other_markup_but_leaves_its_content_in_the_buffer) {
  expect_parses({
      {"<p>a<!--b-->c", "<p>[a][c]", "pabc"},
      {"<p><!--a--b--!>c", "<p>[c]", "pa-=bc"},
      {"<p><!--><b>", "<p>", "p><b>"},
      {"<title><!--a</title><b>", "<title></title><b>", "titleatitleb"},
      {"<p>x<<!--p>", "<p>[x<]", "px<p>"},
      {"<p>a <!x> b<!><b><!-><i>", "<p>[a b]<b><i>", "pa bbi"},
      {"<!doctype html \"a>b\" [<x>]><p>", "<p>", "p"},
      {"<![cdata[<b>]]]><p>", "<p>", "<b>]p"},
      {"<!--[if ie]><b><![endif]--><p>", "<b><p>", "if iebendif]p"},
      {"<% <b> %><#<i>#><?php <u> ?><p>", "<p>", " <b> <i>php <u> p"},
      {"<?xml version=\"1.0\"?><p>", "<p>", "xml version1.0p"},
      {"<p>x?<?><?a?>", "<p>[x?]", "px?a"},
      {"<p>a<unknown b=c>d</unknown>", "<p>[a][d]", "paunknownbcdunknown"},
  });
}

// The next opener ends an unquoted value, and an end tag ends one whose quote never closes, so a
// stray quote does not swallow the elements behind it. The slash before the closing bracket stays
// out of the buffer after id=x but is kept after src=x.
TEST(html_tokenizer, joins_the_names_and_values_of_a_tag) {
  expect_parses({
      {"<a href = \"x y\" odd='z' id>t</a junk>", "<ahrefx yoddzid>[t]</a>", "ahrefx yoddzidta"},
      {"<img/><img id=x/><img src=x/>", "<img/><imgidx/><imgsrcx/>", "imgimgidximgsrcx/"},
      {"<a<b>", "<b>", "ab"},
      {"<a id=x<b>", "<aidx><b>", "aidxb"},
      {"<a id=\"x</a><b>", "<aidx><b>", "aidxb"},
      {"<a <%x%> id=y>", "<axidy>", "axidy"},
      {"<a/href=x>", "<a/hrefx>", "a/hrefx"},
      {"<style>\na</style>", "<style>[a]</style>", "styleastyle"},
  });
}

// These sources stop where a scanner would look further, for instance at the digits after a
// percent sign or the character after a backslash. A look ahead without a bound check would read
// past the input.
TEST(html_tokenizer, stops_at_the_end_of_the_input) {
  expect_parses({
      {"<a href=%", "<ahref%>", "ahref%"},
      {"<a b=\"\\", "<ab\\>", "ab\\"},
      {"<a b=x/", "<abx/>", "abx/"},
      {"<a b=<", "<ab<>", "ab<"},
      {"<![cdata[]", "", "]"},
      {"<% %", "", " %"},
      {"<?xml a", "", "xml a"},
      {"<!--a-", "", "a-"},
      {"</a b", "", "a"},
  });
}

TEST(html_tokenizer, rewrites_attribute_values) {
  // decodes counts replaced escapes and references: %41 and the reference to 66 make 2, while %0a,
  // %80 and %4g stay as written and the reference to 128 is dropped uncounted. Decoding is done
  // once, so %26lt; leaves a reference that is not decoded again. A decoded blank ends an unquoted
  // value: a%20b gives a.
  const struct {
    std::string_view attribute;
    html_attribute_id id;
    std::string_view value;
    i64 decodes;
  } cases[] = {
      {"id=' a \n b '", ATTR_ID, "a b", 0},
      {"id=%41&#66;%0a%80%4g&#128;", ATTR_ID, "ab%0a%80%4g", 2},
      {"id=a%20b", ATTR_ID, "a", 1},
      {"id='%26lt;%27&#10;x'", ATTR_ID, "&lt;' x", 3},
      {"id='5% off'", ATTR_ID, "5%off", 0},
      {"id=\"a\\\"b\"", ATTR_ID, "a\\\"b", 0},
      {"id='a\\\nb'", ATTR_ID, "a b", 0},
      {"id-\"x\"", ATTR_ID, "x\"", 0},
      {"id='a</b c'", ATTR_ID, "a</b c", 0},
      {"id=<%= a 'b' %>", ATTR_ID, "<%= a 'b' %>", 0},
      {"id=1 id=2", ATTR_ID, "1", 0},
      {"onload='a</b>c'", ATTR_ONLOAD, "a</b>c", 0},
      {"href='a\nb'", ATTR_HREF, "ab", 0},
      {"style='a:  b; c'", ATTR_STYLE, "a:b; c", 0},
  };
  for (const auto& expected : cases) {
    SCOPED_TRACE(expected.attribute);
    const page parsed("<a " + std::string(expected.attribute) + ">");
    const html_attribute* attribute = html_node_attribute(parsed.first(TAG_A), expected.id);
    EXPECT_EQ(htmlattr_value(parsed.document, attribute).view(), expected.value);
    EXPECT_EQ(htmlattr_decode_count(attribute), expected.decodes);
  }
}

// The content of a script element, and the outline of the page that it follows the tag in.
using script_case = std::pair<std::string_view, std::string_view>;

void expect_script_outlines(std::span<const script_case> cases) {
  for (const auto& [content, outline] : cases) {
    // Nothing is added after the content, so a case that needs an end tag has to bring it; without
    // one the script runs to the end of the page.
    EXPECT_EQ(page("<script>" + std::string(content)).outline(), "<script>" + std::string(outline));
  }
}

// A quote that never closes does not hide the last end tag, only the one before it. Markup ahead
// of the code is still parsed as elements. A less-than sign that comes from a reference begins no
// tag, and references inside a literal stay undecoded.
TEST(html_script_content, ends_at_its_own_tag_outside_literals_and_comments) {
  const script_case cases[] = {
      {"a</script>b", "[a]</script>"},
      {"a='</script>';b</script>", "[a='</script>';b]</script>"},
      {"a=/'/;b</script>", "[a=/'/;b]</script>"},
      {"'\\'</script>\\\\'</script>", "['\\'</script>\\\\']</script>"},
      {"a/*</script>*/b//</script>\nc//-->d</script>", "[ab\ncd]</script>"},
      {"a/*@b*/</script>", "[a/*@b*/]</script>"},
      {"a'</script><b></script><i>", "[a'</script><b>]</script><i>"},
      {"a/*b</script>", "[a/*b</script>]"},
      {"a<script>b", "[a]<script>[b]"},
      {"a<\\/script>", "[a][<\\/script>]"},
      {"i<scripts.length</scripts></script>", "[i<scripts.length</scripts>]</script>"},
      {"\"</b>\";f()</script>", "[\"</b>\";f()]</script>"},
      {" <b>a</script>", "<b>[a]</script>"},
      {" </b>a</script>", "</b></script>"},
      {" </script>", "</script>"},
      {"<&lt;</script>", "</script>"},
      {"a&amp;b'&amp;'</script>", "[a&b'&amp;']</script>"},
      {"a<b&#99;&#59;d</e&#59;f</script>", "[a<bc;d</e;f]</script>"},
      {"a&lt;/script>b</script>", "[a</script>b]</script>"},
      {"'a'&#128;</script><b>'", "['a']</script><b>[']"},
  };
  expect_script_outlines(cases);
  // A slash inside a quoted attribute value does not close the element. One right before the
  // bracket does, and the text behind it then gets no node.
  expect_parses({
      {"<script a=\"/\">/x\n", "<scripta/>[/x\n]", "scripta//x\n"},
      {"<script/>a", "<script/>", "scripta"},
      {"<xfa:script><b></xfa:script>", "<xfa:script>[<b>]</xfa:script>", "xfa:script<b>xfa:script"},
  });
}

// Conditional compilation is kept as code, and ends at its first "*/" as any comment does.
TEST(html_script_content, a_comment_inside_a_kept_comment_ends_with_it) {
  // A line comment inside kept code is cut out only as far as the next star and slash, which stay
  // because they end the kept code. The end may also be formed by a reference to 47, the slash.
  const script_case cases[] = {
      {"/*@cc_on // */ x</script>", "[/*@cc_on */ x]</script>"},
      {"/*@cc_on // @*/\tx</script>", "[/*@cc_on */\tx]</script>"},
      {"/*@ // */ x</script>", "[/*@ */ x]</script>"},
      {"/*@cc_on // *&#47; x</script>", "[/*@cc_on */ x]</script>"},
      {"/*@cc_on /* a */ x</script>", "[/*@cc_on */ x]</script>"},
      {"/*@cc_on /*/ x */ y</script>", "[/*@cc_on */ x */ y]</script>"},
      {"/*@if (a) // b\r\nx\n@end @*/ y</script>", "[/*@if (a) \nx\n@end @*/ y]</script>"},
      {"/*@cc_on // a --> x */ y</script>", "[/*@cc_on  x */ y]</script>"},
      // Outside it, a line comment runs to its line feed.
      {"/*@cc_on */ x // */ y\nz</script>", "[/*@cc_on */ x \nz]</script>"},
      {"/* // */ x</script>", "[ x]</script>"},
      // The slash that ends it begins nothing.
      {"a /*@b @*// 2; c</script>", "[a /*@b @*// 2; c]</script>"},
      {"a /*@b @*/* 2; c /* d */</script>", "[a /*@b @*/* 2; c ]</script>"},
      {"a /*@b @*/// c\nd</script>", "[a /*@b @*/\nd]</script>"},
  };
  expect_script_outlines(cases);
}

TEST(html_script_content, a_comments_opener_lends_no_star_to_its_end) {
  // If the opener's star also served the end, the first case would close after three characters
  // and the a would survive as code.
  const script_case cases[] = {
      {"/*/ a */ b</script>", "[ b]</script>"},
      {"/*///*/ x</script>", "[ x]</script>"},
      {"/*&#47; a */ b</script>", "[ b]</script>"},
  };
  expect_script_outlines(cases);
}

TEST(html_tokenizer, keeps_every_span_inside_the_buffer_on_every_prefix) {
  const std::string_view sources[] = {
      "<!doctype a 'b' [c]><?xml a='%41' b=c/?><?php a?><?a?><![cdata[]]]><!--[a]><% %%><#a#><!->",
      "<p>a &#x41;&lt <!--a--!-b</p><a<b c-'d' <%e%%> href=' %2f\\\n&#10;</a ' id=<?'a'?> n=x/>",
      "<script>a=/\\//**/'</script>\\'&#39;//b]>\n<\\/a<b&amp;</script ><style>a<<</</style>",
  };
  for (const std::string_view source : sources) {
    // Cutting after every character puts the end of the input inside each construct in turn,
    // wherever the tokenizer happens to be.
    for (std::size_t length = 1; length <= source.size(); ++length) {
      const page parsed(source.substr(0, length));
      // Carried through elements and their text in page order, so that overlapping nodes and nodes
      // out of order both fail.
      i64 end = 0;
      for (auto* node = html_doc_first_element(parsed.document); node; node = node->next) {
        EXPECT_GE(html_node_offset(node), end);
        end = html_node_end(node);
        for (auto* text = html_node_first_child(node); text; text = text->next) {
          EXPECT_GE(html_node_offset(text), end);
          EXPECT_GE(html_node_length(text), 0);
          end = html_node_end(text);
        }
      }
      // With the order checked above, the last end stands for those before it.
      EXPECT_LE(end, parsed.document.text.len) << source.substr(0, length);
    }
  }
}

TEST(html_tokenizer, stays_linear_on_hostile_pages) {
  constexpr i64 COUNT = 200'000;
  // Each piece leaves a comment open. Searching for its end anew from 200,000 openers in 4.4
  // million characters would take some 440 billion steps.
  const page unclosed(repeated("<script>\"</script>\"/*x", COUNT));
  EXPECT_EQ(html_doc_script_count(unclosed.document), COUNT);
  const page backslashes("<script>" + repeated("\\\\", COUNT) + repeated("/**/", COUNT));
  EXPECT_EQ(backslashes.scripts().at(0), repeated("\\\\", COUNT));
  // The unknown tag splits the text, so one element gets 200,000 children. Walking to the last
  // child for each append would be quadratic.
  const page children("<p>" + repeated("a<x>", COUNT));
  EXPECT_EQ(children.outline(), "<p>" + repeated("[a]", COUNT));
}

}  // namespace
