// The HTML document: parses the recipe's text and puts every query to every node and link.

#include "fuzz/harness.h"
#include "fuzz/recipe.h"
#include "html/document.h"
#include "html/script_elements.h"
#include "html/url.h"
#include "text/normalise.h"

namespace {

// The queries cut a span to fit, which would hide a wrong one.
void check_span(html_span span, text_span whole) {
  require(whole.covers(span.offset, span.length), "a span lies within its text");
}

void check_url(const html_document& document, const parsed_url& url) {
  require_readable(url.text);
  // Both answers are dropped. The calls are made so that a bad read inside them shows.
  url_host_suffix_class(&url);
  url_is_foreign_domain(document, &url);
  for (const html_span part : {url.parts.host, url.parts.path, url.parts.file, url.parts.query}) {
    check_span(part, url.text);
  }
}

void check_element(const html_document& document, const html_element& element,
                   const keyword_database& database) {
  check_span(element.span, document.text);
  for (const html_node* child = element.first_child; child; child = child->next) {
    check_span(child->span, document.text);
  }
  for (const html_attribute* each = element.first_attribute; each; each = each->next) {
    check_span(each->value, document.text);
  }
  html_node_width(document, &element);
  html_node_height(document, &element);
  html_node_style_hidden(document, &element, database);
}

// One walk checks three things: the links to both sides, the chain of each tag and the count. In a
// chain p, b, p, the second p must name b as the element before it and the first p as the last of
// its tag, and the first p must lead to it as the next of that tag.
void check_elements(const html_document& document, const keyword_database& database) {
  std::array<const html_node*, HTML_TAG_COUNT> last_of_tag{};
  const html_node* last = nullptr;
  i64 count = 0;
  for (auto* node = html_doc_first_element(document); node; node = html_element_next(node)) {
    check_element(document, static_cast<const html_element&>(*node), database);
    // The exchange hands back the element before and stores this one in the same step, so the
    // claim also moves the walk on. For the first element the expected neighbour is null.
    require(html_element_prev(node) == std::exchange(last, node), "elements are linked both ways");
    const html_node* same = std::exchange(last_of_tag[node->tag], node);
    require(html_element_prev_same_tag(node) == same, "an element knows the last of its tag");
    // The first element of a tag has no earlier one to lead to it, so it must be the one that the
    // document gives as the start of that chain.
    require(node == (same ? html_element_next_same_tag(same)
                          : html_doc_first_by_tag(document, node->tag)),
            "an element is in the chain of its tag");
    ++count;
  }
  // Without any element `last` is still null, so the document must then answer null here and zero
  // below.
  require(last == html_doc_last_element(document), "the chain ends in the last element");
  require(count == html_doc_element_count(document), "all elements are counted");
}

void check_document(const engine_instance& engine, text_span page) {
  html_document document(engine.tables, engine.host);
  require(!failed(html_doc_parse(document, page)), "bad markup is no error");
  require_readable(document.text);
  check_elements(document, engine.database);
  for (const parsed_url* url = document.first_url; url; url = url->next) check_url(document, *url);
  for (const html_script_block& block : html_doc_scripts(document)) {
    check_span(block.content, document.text);
    require(block.owner && block.content.length > 0, "a script block has an owner and a text");
  }
  // Asked after the queries above, so that it covers them as well as the parse.
  require(!failed(html_doc_status(document)), "the queries succeed");
}

void check_script_elements(text_span page) {
  // The extra byte leaves room for the end byte when the whole page is copied. The filler is not
  // zero, because a vector's own zeros would hide a missing end byte.
  std::vector<char> room(page.len + 1, '~');
  text_buffer scripts{room.data(), 0};
  html_copy_script_elements(page, scripts);
  require(scripts.data[scripts.len] == 0, "the script elements have their end byte");
}

}  // namespace

void fuzz_one(fuzz_rig& rig, std::string_view input) {
  std::string text = recipe_expand(input);
  // The text is normalised in place, and only the result is copied out. A read past its end could
  // otherwise land unnoticed in what is left of `text`.
  const std::vector<char> page = exact_copy(text_normalise(text_span(text), text.data()));
  if (page.empty()) return;
  check_document(rig.instance(), {page.data(), std::ssize(page)});
  check_script_elements({page.data(), std::ssize(page)});
}
