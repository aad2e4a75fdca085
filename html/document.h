// A parsed HTML page or PDF form. It is flat: the known start, end and empty tags in their order,
// each start tag with the texts that follow it as children, and the page's script blocks.
//
// Offsets count in the document's text buffer, the tokenizer's rewritten copy of the page. A tag
// leaves its name, attribute names and values there, joined without any punctuation or blanks.
//
// Every query takes a null node, attribute or block for "none" and passes it on: the next of none
// is none, its text is empty and its numbers are 0. A document that was never parsed has nothing.
//
//   html_document page(tables, host);
//   if (const status result = html_doc_parse(page, text); failed(result)) return result;
//   const html_node* frame = html_doc_first_by_tag(page, TAG_IFRAME);
//   const text_span source = htmlattr_value(page, html_node_attribute(frame, ATTR_SRC));
#pragma once

#include <array>
#include <bitset>
#include <span>

#include "host/memory.h"
#include "html/node.h"
#include "html/tables.h"
#include "keywords/database.h"
#include "text/span.h"

struct html_tag_chain {
  const html_element* first = nullptr;
  html_element* last = nullptr;
  i32 count = 0;
};

struct html_document {
  // Both arguments must outlive it. Nothing is allocated before the parse.
  html_document(const html_tables& shared_tables, const host_context& host_services)
      : tables(shared_tables),
        host(host_services),
        pool(host_services, 4 * KIB, 64 * KIB),
        scripts(host_services) {}

  const html_tables& tables;
  const host_context& host;
  memory_pool pool;

  host_owned<char> buffer{};
  text_span text{};  // the part of the buffer that is in use

  html_tag_chain elements{};
  std::array<html_tag_chain, HTML_TAG_COUNT> by_tag{};
  host_vector<html_script_block> scripts;
  const parsed_url* first_url = nullptr;

  // What the queries remember.
  mutable std::bitset<KEYWORD_SET_1_SLOTS> url_keyword_known{};
  mutable std::bitset<KEYWORD_SET_1_SLOTS> url_keyword_found{};
  mutable status query_status = STATUS_OK;
};

// Parses the loader's normalised text, which must not be empty, once. Bad markup is never an error.
[[nodiscard]] status html_doc_parse(html_document& document, text_span text);

// STATUS_NO_MEMORY once a query has lacked the memory to find its answer. Whoever runs rules over
// the document checks it before believing them.
[[nodiscard]] inline status html_doc_status(const html_document& document) {
  return document.query_status;
}

// ---- The document; start, end and empty tags all count as elements

bool html_doc_has_tag(const html_document& document, html_tag_id tag);
const html_node* html_doc_first_by_tag(const html_document& document, html_tag_id tag);
i64 html_doc_count_by_tag(const html_document& document, html_tag_id tag);
i64 html_doc_element_count(const html_document& document);
const html_node* html_doc_first_element(const html_document& document);
const html_node* html_doc_last_element(const html_document& document);
// The text of the first child of the first such tag.
text_span html_doc_tag_text(const html_document& document, html_tag_id tag);
// What exists of that stretch of the text buffer.
text_span html_doc_span_text(const html_document& document, position offset, position length);
// Whether the value of any URL attribute holds the set-1 keyword.
bool html_doc_url_has_keyword(const html_document& document, const keyword_database& database,
                              keyword_id id);

// ---- Nodes

html_tag_id html_node_tag_id(const html_node* node);
html_node_kind html_node_type(const html_node* node);

// After a text comes its next sibling.
const html_node* html_element_next(const html_node* node);
const html_node* html_element_prev(const html_node* node);
const html_node* html_element_next_same_tag(const html_node* node);
const html_node* html_element_prev_same_tag(const html_node* node);
// The first text after a start tag, or the content of a script element.
const html_node* html_node_first_child(const html_node* node);

i64 html_node_offset(const html_node* node);
i64 html_node_length(const html_node* node);
i64 html_node_end(const html_node* node);
text_span html_node_text(const html_document& document, const html_node* node);

// The first attribute with that id.
const html_attribute* html_node_attribute(const html_node* node, html_attribute_id id);

// The number that the attribute's value begins with, else HTML_NO_SIZE, which rules compare like
// any other small number.
constexpr i64 HTML_NO_SIZE = -1;
i64 html_node_width(const html_document& document, const html_node* node);
i64 html_node_height(const html_document& document, const html_node* node);

// Whether the style attribute hides the element.
bool html_node_style_hidden(const html_document& document, const html_node* node,
                            const keyword_database& database);

// ---- Attributes

text_span htmlattr_value(const html_document& document, const html_attribute* attribute);
bool htmlattr_has_value(const html_attribute* attribute);
// How many characters of the value were written as references or percent escapes.
i64 htmlattr_decode_count(const html_attribute* attribute);
// For the queries of html/url.h. None unless it is a URL attribute.
const parsed_url* htmlattr_parsed_url(const html_attribute* attribute);

// ---- Script blocks, in the order of the page; none is empty

std::span<const html_script_block> html_doc_scripts(const html_document& document);
i64 html_doc_script_count(const html_document& document);
const html_script_block* html_doc_first_script(const html_document& document);
const html_script_block* html_doc_last_script(const html_document& document);
const html_script_block* html_doc_next_script(const html_document& document,
                                              const html_script_block* block);

text_span html_script_text(const html_document& document, const html_script_block* block);
// SCRIPT_LANG_UNKNOWN for none.
script_language html_script_language(const html_script_block* block);
// The tag that holds it.
const html_node* html_script_element(const html_script_block* block);
