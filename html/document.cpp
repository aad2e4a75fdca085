/*
 * Answers questions about a parsed document: its elements by tag, the links between nodes,
 * attributes, hidden styles and script blocks. Nodes, attributes and blocks hold offsets into the
 * document's text, so functions that return text need the document they came from. A null node,
 * attribute or block gives null, 0, false or another neutral answer, which lets calls be chained
 * without checks. Sizes, style verdicts and URL keyword answers are worked out at the first
 * question and stored in the const objects, so even these queries write to shared state.
 */
#include "html/document.h"

#include "html/url.h"
#include "text/scanners.h"

namespace {

// A style that holds one of these is visible, whatever else it says.
constexpr keyword_id SHOWING_KEYWORDS[] = {991, 1691};
// Only the first of these that occurs is judged.
constexpr keyword_id HIDING_KEYWORDS[] = {967, 83, 1432, 1047, 183, 1065, 1390, 1179, 18, 1600};

// Null for a text.
const html_element* as_element(const html_node* node) {
  // The cast relies on every node that is not a text being an html_element. Callers treat the null
  // for a text like a missing node.
  return node && node->type != HTML_NODE_TEXT ? static_cast<const html_element*>(node) : nullptr;
}

text_span text_of(const html_document& document, html_span span) {
  return document.text.sub(span.offset, span.length);
}

i32 parse_size(text_span value) {
  // The first byte decides: "auto" and "-5" do not begin with a digit and give HTML_NO_SIZE, as an
  // empty value does.
  return value[0].is(CC_DIGIT) ? text_parse_saturating(value, 10) : i32{HTML_NO_SIZE};
}

i64 size_of(const html_document& document, const html_attribute* attribute) {
  if (!attribute) return HTML_NO_SIZE;
  // HTML_NO_SIZE is stored like any other result, so a value without a number is also parsed only
  // once. Callers cannot tell it from a missing attribute.
  if (!attribute->size) attribute->size = parse_size(text_of(document, attribute->value));
  return *attribute->size;
}

bool style_hides(text_span style, const keyword_database& database) {
  for (const keyword_id id : SHOWING_KEYWORDS) {
    if (kwidx_find_in_text(database, style, id)) return false;
  }
  // "First" means the order of this list, not the order in the style. A keyword that occurs but
  // fails the test below ends the search with false, even if a later one would have passed.
  for (const keyword_id id : HIDING_KEYWORDS) {
    const position found = kwidx_find_in_text(database, style, id);
    // The keyword must begin the style or follow a space or ';'. Found at 7, it counts if byte 6
    // is ';' and does not if byte 6 is '-', where it is the tail of a longer word.
    if (found) return found == 0 || style[found - 1].is_any_of(" ;");
  }
  return false;
}

bool any_url_holds(const html_document& document, const keyword_database& database, keyword_id id) {
  for (const parsed_url* url = document.first_url; url; url = url->next) {
    if (kwidx_find_in_text(database, url->text, id)) return true;
  }
  return false;
}

}  // namespace

// ---- The document

bool html_doc_has_tag(const html_document& document, html_tag_id tag) {
  return document.by_tag[tag].count > 0;
}

const html_node* html_doc_first_by_tag(const html_document& document, html_tag_id tag) {
  return document.by_tag[tag].first;
}

i64 html_doc_count_by_tag(const html_document& document, html_tag_id tag) {
  return document.by_tag[tag].count;
}

i64 html_doc_element_count(const html_document& document) { return document.elements.count; }

const html_node* html_doc_first_element(const html_document& document) {
  return document.elements.first;
}

const html_node* html_doc_last_element(const html_document& document) {
  return document.elements.last;
}

text_span html_doc_tag_text(const html_document& document, html_tag_id tag) {
  // Only the first child of the first such element is used, so text that follows a nested element
  // is left out. Without the tag or a child, the result is empty.
  return html_node_text(document, html_node_first_child(html_doc_first_by_tag(document, tag)));
}

text_span html_doc_span_text(const html_document& document, position offset, position length) {
  return document.text.sub(offset, length);
}

bool html_doc_url_has_keyword(const html_document& document, const keyword_database& database,
                              keyword_id id) {
  // Id 0 and ids from KEYWORD_SET_1_SLOTS upwards are turned away before they can index the two
  // arrays below.
  if (!between(id, 1, KEYWORD_SET_1_SLOTS - 1)) return false;
  if (!document.url_keyword_known[id]) {
    // The answer is stored per id, whether true or false, and not per database. The list of URLs
    // must therefore be complete before the first question, and later calls must bring the same
    // database.
    document.url_keyword_known[id] = true;
    document.url_keyword_found[id] = any_url_holds(document, database, id);
  }
  return document.url_keyword_found[id];
}

// ---- Nodes

html_tag_id html_node_tag_id(const html_node* node) { return node ? node->tag : TAG_UNKNOWN; }

html_node_kind html_node_type(const html_node* node) { return node ? node->type : HTML_NODE_NONE; }

const html_node* html_element_next(const html_node* node) { return node ? node->next : nullptr; }

const html_node* html_element_prev(const html_node* node) {
  // A text has a `next` but no `previous`, so a walk backwards from a text stops at once.
  const html_element* element = as_element(node);
  return element ? element->previous : nullptr;
}

const html_node* html_element_next_same_tag(const html_node* node) {
  const html_element* element = as_element(node);
  return element ? element->next_same_tag : nullptr;
}

const html_node* html_element_prev_same_tag(const html_node* node) {
  const html_element* element = as_element(node);
  return element ? element->previous_same_tag : nullptr;
}

const html_node* html_node_first_child(const html_node* node) {
  const html_element* element = as_element(node);
  return element ? element->first_child : nullptr;
}

i64 html_node_offset(const html_node* node) { return node ? node->span.offset : 0; }

i64 html_node_length(const html_node* node) { return node ? node->span.length : 0; }

// One past the node's last byte: offset 10 and length 5 give 15. A null node gives 0.
i64 html_node_end(const html_node* node) { return html_node_offset(node) + html_node_length(node); }

text_span html_node_text(const html_document& document, const html_node* node) {
  return node ? text_of(document, node->span) : text_span();
}

const html_attribute* html_node_attribute(const html_node* node, html_attribute_id id) {
  const html_element* element = as_element(node);
  // If the list holds the id more than once, the entry nearest its head is the answer. A text has
  // no list and gives null.
  const html_attribute* attribute = element ? element->first_attribute : nullptr;
  while (attribute && attribute->id != id) attribute = attribute->next;
  return attribute;
}

i64 html_node_width(const html_document& document, const html_node* node) {
  return size_of(document, html_node_attribute(node, ATTR_WIDTH));
}

i64 html_node_height(const html_document& document, const html_node* node) {
  return size_of(document, html_node_attribute(node, ATTR_HEIGHT));
}

bool html_node_style_hidden(const html_document& document, const html_node* node,
                            const keyword_database& database) {
  const html_element* element = as_element(node);
  if (!element) return false;
  // The database is consulted only the first time; later calls return the stored verdict whatever
  // database they pass.
  if (!element->style_known) {
    const text_span style = htmlattr_value(document, html_node_attribute(node, ATTR_STYLE));
    element->style_known = true;
    // A missing or empty style counts as visible, without any keyword search.
    element->style_hidden = !style.empty() && style_hides(style, database);
  }
  return element->style_hidden;
}

// ---- Attributes

text_span htmlattr_value(const html_document& document, const html_attribute* attribute) {
  return attribute ? text_of(document, attribute->value) : text_span();
}

bool htmlattr_has_value(const html_attribute* attribute) {
  // A name without a value and a name with an empty one both have length 0, so they look alike
  // here.
  return attribute && attribute->value.length > 0;
}

i64 htmlattr_decode_count(const html_attribute* attribute) {
  return attribute ? attribute->decode_count : 0;
}

const parsed_url* htmlattr_parsed_url(const html_attribute* attribute) {
  return attribute ? attribute->url : nullptr;
}

// ---- Script blocks

std::span<const html_script_block> html_doc_scripts(const html_document& document) {
  // The view refers to the document's own array and copies nothing, as do the block pointers
  // returned below, so none of them may outlive the document.
  return {document.scripts.begin(), document.scripts.end()};
}

i64 html_doc_script_count(const html_document& document) { return document.scripts.size(); }

const html_script_block* html_doc_first_script(const html_document& document) {
  return document.scripts.empty() ? nullptr : document.scripts.begin();
}

const html_script_block* html_doc_last_script(const html_document& document) {
  return document.scripts.empty() ? nullptr : &document.scripts.back();
}

const html_script_block* html_doc_next_script(const html_document& document,
                                              const html_script_block* block) {
  // Blocks lie side by side, so the next one is a step of one: of three blocks, the second leads
  // to the third and the third to null. The end is recognised by address, so `block` must point
  // into this document's array; a copy of a block would never match and would step outside it.
  return block && block != html_doc_last_script(document) ? block + 1 : nullptr;
}

text_span html_script_text(const html_document& document, const html_script_block* block) {
  return block ? text_of(document, block->content) : text_span();
}

script_language html_script_language(const html_script_block* block) {
  return block ? block->language : SCRIPT_LANG_UNKNOWN;
}

const html_node* html_script_element(const html_script_block* block) {
  return block ? block->owner : nullptr;
}
