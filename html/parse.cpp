// Builds a document from the tokens of a page.
#include <bitset>
#include <limits>

#include "html/attributes.h"
#include "html/document.h"
#include "html/raw_script.h"
#include "html/tokenizer.h"
#include "html/url.h"

namespace {

// Pairs the beginning of a language attribute's value with the id that it stands for.
struct language_name {
  text_span prefix;
  script_language language;
};

// The first matching row wins, so the order counts: "vbscript" also begins with "vbs" and must
// stand before it.
constexpr language_name LANGUAGES[] = {
    {"javascript", SCRIPT_LANG_JAVASCRIPT},
    {"vbscript", SCRIPT_LANG_VBSCRIPT},
    {"vbs", SCRIPT_LANG_VBS},
    {"jscript.encode", SCRIPT_LANG_JSCRIPT_ENCODE},
};

// The functions below that answer a bool answer false when memory runs out.
struct page_parser {
  html_document& document;
  html_lexer lexer;
  // The slot that takes the next link: first_url at first, then the `next` of the last link, which
  // keeps the list in page order. It is initialised from `document`, so that field must be
  // declared before it.
  const parsed_url** url_link = &document.first_url;
  // Holds for one token: read_page resets it after reading each token, before a style tag can set
  // it for the next.
  html_text_mode mode = HTML_MODE_NORMAL;

  // End tags close nothing: the last start tag collects all texts up to the next known tag.
  const html_node** child_link = nullptr;
  text_span pending_name{};
};

// Only the beginning has to match, so "javascript1.2" gives SCRIPT_LANG_JAVASCRIPT.
script_language language_of(text_span value) {
  for (const language_name& row : LANGUAGES) {
    if (value.starts_with(row.prefix)) return row.language;
  }
  return SCRIPT_LANG_UNKNOWN;
}

// The lengths ask for a few bytes of script after the scheme.
bool is_script_link(text_span value) {
  // At least three bytes must follow: the first prefix has 11 bytes and needs a length of 14, the
  // second has 22 and needs 25.
  return (value.len > 13 && value.starts_with("javascript:")) ||
         (value.len > 24 && value.starts_with("view-source:javascript"));
}

bool is_script(html_attribute_id id, text_span value) {
  if (htmlattr_is_event(id)) return !value.empty();
  return (htmlattr_is_url(id) || id == ATTR_ACTION) && is_script_link(value);
}

// ---- Attributes

const parsed_url* add_url(page_parser& parser, const html_element& element, text_span value) {
  parsed_url* url = parser.document.pool.make<parsed_url>();
  if (!url) return nullptr;
  url->text = value;
  url->in_iframe = element.tag == TAG_IFRAME;
  url_note_escapes(*url, {parser.lexer.decoded.begin(), parser.lexer.decoded.end()});
  *parser.url_link = url;
  parser.url_link = &url->next;
  return url;
}

// A repeated attribute counts as a script or a link, but only the first can be looked up.
bool read_attributes(page_parser& parser, html_token& tag, html_element& element) {
  html_document& document = parser.document;
  std::bitset<HTML_ATTRIBUTE_COUNT> chained;
  const html_attribute** link = &element.first_attribute;

  while (const auto token = html_read_attribute(parser.lexer, tag)) {
    // Server blocks without a known id share the bit of ATTR_UNKNOWN in `chained`, so an element
    // keeps only the first of them.
    if (token->id == ATTR_UNKNOWN && !token->is_server_block) continue;
    const text_span value = parser.lexer.text(token->value);
    if (is_script(token->id, value) && !document.scripts.push_back({&element, token->value})) {
      return false;
    }
    const parsed_url* url = nullptr;
    if (htmlattr_is_url(token->id)) {
      url = add_url(parser, element, value);
      if (!url) return false;
    }
    if (chained[token->id]) continue;
    chained[token->id] = true;

    html_attribute* attribute = document.pool.make<html_attribute>(html_attribute{
        .url = url, .value = token->value, .decode_count = token->decode_count, .id = token->id});
    if (!attribute) return false;
    *link = attribute;
    link = &attribute->next;
  }
  return true;
}

// ---- Nodes

void extend(html_tag_chain& chain, html_element& element) {
  if (!chain.first) chain.first = &element;
  chain.last = &element;
  ++chain.count;
}

html_element* add_element(page_parser& parser, const html_token& token) {
  html_document& document = parser.document;
  html_element* element =
      document.pool.make<html_element>(html_node{nullptr, token.span, token.type, token.tag});
  if (!element) return nullptr;

  // The new element is linked to the old last one before extend() replaces it; the other order
  // would link the element to itself. The chain of its tag below follows the same rule.
  element->previous = document.elements.last;
  if (document.elements.last) document.elements.last->next = element;
  extend(document.elements, *element);

  html_tag_chain& same_tag = document.by_tag[token.tag];
  element->previous_same_tag = same_tag.last;
  if (same_tag.last) same_tag.last->next_same_tag = element;
  extend(same_tag, *element);

  // Any known tag, even an end tag, stops the collection of texts. add_start_tag sets both fields
  // again for its own element, so it must do that after this call.
  parser.child_link = nullptr;
  parser.pending_name = {};
  return element;
}

bool add_text(page_parser& parser, html_span span) {
  // Without a collecting element, as after a known end tag, the text is dropped, and that is no
  // failure.
  if (!parser.child_link) return true;
  html_node* text = parser.document.pool.make<html_node>(nullptr, span);
  if (!text) return false;
  *parser.child_link = text;
  parser.child_link = &text->next;
  return true;
}

// Needs the element's attributes to be chained already, since the language is looked up there. The
// content becomes both a script of the document and the first text of the element.
bool read_script(page_parser& parser, const html_element& element) {
  const html_span content = html_read_raw_script(parser.lexer, element.tag, parser.pending_name);
  if (content.length == 0) return true;
  const html_attribute* named = html_node_attribute(&element, ATTR_LANGUAGE);
  const script_language language =
      language_of(named ? parser.lexer.text(named->value) : text_span());
  return parser.document.scripts.push_back({&element, content, language}) &&
         add_text(parser, content);
}

bool add_start_tag(page_parser& parser, html_token& tag) {
  // Must be taken before html_finish_start_tag widens the span; after that, the span would cover
  // the attributes too.
  const text_span name = parser.lexer.text(tag.span);
  html_element* element = add_element(parser, tag);
  if (!element || !read_attributes(parser, tag, *element)) return false;
  html_finish_start_tag(parser.lexer, tag);
  // Reading the attributes can change the type, and the span has grown since add_element copied
  // both, so they are copied again.
  element->type = tag.type;
  element->span = tag.span;
  if (tag.type == HTML_NODE_EMPTY_TAG) return true;

  parser.child_link = &element->first_child;
  parser.pending_name = name;
  if (tag.tag == TAG_STYLE) parser.mode = HTML_MODE_RAW;
  return (tag.tag != TAG_SCRIPT && tag.tag != TAG_XFA_SCRIPT) || read_script(parser, *element);
}

// The attributes are read only to get past them; left unread, they would turn up as text in the
// next token.
void skip_start_tag(html_lexer& lexer, html_token& tag) {
  while (html_read_attribute(lexer, tag)) continue;
  html_finish_start_tag(lexer, tag);
}

bool add_token(page_parser& parser, html_token& token) {
  if (token.type == HTML_NODE_TEXT) return add_text(parser, token.span);
  // Unknown tags and tokens without a tag, such as comments, leave child_link alone. In
  // "<b>x<foo>y" both x and y become texts of the b element, as two nodes.
  if (token.tag == TAG_UNKNOWN) {
    if (token.type == HTML_NODE_START_TAG) skip_start_tag(parser.lexer, token);
    return true;
  }
  if (token.type == HTML_NODE_START_TAG) return add_start_tag(parser, token);
  return add_element(parser, token) != nullptr;
}

bool read_page(page_parser& parser) {
  for (;;) {
    html_token token = html_next_token(parser.lexer, parser.mode, parser.pending_name);
    // This type stands for the end of the page as well as for a failure in the lexer, and only the
    // flag tells them apart.
    if (token.type == HTML_NODE_NONE) return !parser.lexer.out_of_memory;
    parser.mode = HTML_MODE_NORMAL;
    if (!add_token(parser, token)) return false;
  }
}

}  // namespace

status html_doc_parse(html_document& document, text_span text) {
  // Spans keep i32 offsets, which limits the length. A document is filled once: even after a
  // failed parse its buffer is set, and another call is refused.
  if (text.empty() || text.len > std::numeric_limits<i32>::max() || document.buffer) {
    return STATUS_BAD_ARGUMENT;
  }
  // The buffer is exactly as long as the page, so no step may write more bytes than it has
  // consumed.
  char* buffer = static_cast<char*>(host_alloc(text.len, document.host));
  if (!buffer) return STATUS_NO_MEMORY;
  document.buffer = host_owned<char>(buffer, {document.host});

  page_parser parser{document,
                     {.tables = document.tables,
                      .input = text,
                      .buffer = buffer,
                      .decoded = host_vector<i32>(document.host)}};
  const bool complete = read_page(parser);
  // Set on failure too, so the nodes made until then still have their text.
  document.text = parser.lexer.text_since(0);
  return complete ? STATUS_OK : STATUS_NO_MEMORY;
}
