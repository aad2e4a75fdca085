// A parsed document as rules and feature extractors walk it. A step to a node, attribute or link
// that does not exist gives "none", of which every test is false, every text empty and every offset
// "not found". So a path needs no check at each step:
//
//   const page_node meta = page.first(TAG_NOSCRIPT).next();
//   return meta.is(TAG_META) && meta.value(ATTR_CONTENT).len > 10 && meta.offset() < 500;
//
// Check for "none" only where it would pass: under a `!`, or where a text may be empty.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <limits>

#include "html/document.h"
#include "html/script_search.h"
#include "html/url.h"

// The link in an attribute, or none.
class page_url {
 public:
  page_url() = default;
  page_url(const html_document& document, const parsed_url* url)
      : document_(&document), url_(url) {}

  explicit operator bool() const { return url_ != nullptr; }

  text_span full() const { return url_full_text(url_); }
  text_span host() const { return url_host_text(url_); }
  text_span path() const { return url_path_text(url_); }
  text_span file() const { return url_file_text(url_); }
  text_span query() const { return url_query_text(url_); }

  bool is(url_scheme scheme) const { return url_ && url_scheme_id(url_) == scheme; }
  bool is(url_extension extension) const { return url_ && url_extension_class(url_) == extension; }
  bool is(url_host_suffix suffix) const { return url_ && url_host_suffix_class(url_) == suffix; }

  bool has_numeric_host() const { return url_host_is_dotted_quad(url_); }
  bool has_escaped_host() const { return url_host_has_escape(url_); }
  // The first use costs a pass over all links of the page, so test this last.
  bool is_foreign() const { return url_ && url_is_foreign_domain(*document_, url_); }

 private:
  const html_document* document_ = nullptr;
  const parsed_url* url_ = nullptr;
};

class page_walk;

// A tag, a text below a start tag, or none.
class page_node {
 public:
  static constexpr i64 ALL = std::numeric_limits<i64>::max();

  page_node() = default;
  page_node(const html_document& document, const html_node* node)
      : document_(&document), node_(node) {}

  explicit operator bool() const { return node_ != nullptr; }
  // Whether both are one node that exists.
  friend bool operator==(page_node a, page_node b) { return a && a.node_ == b.node_; }
  const html_node* get() const { return node_; }

  // ---- Steps; start, end and empty tags all count

  page_node next() const { return at(html_element_next(node_)); }
  page_node prev() const { return at(html_element_prev(node_)); }
  page_node next_same() const { return at(html_element_next_same_tag(node_)); }
  page_node prev_same() const { return at(html_element_prev_same_tag(node_)); }
  page_node child() const { return at(html_node_first_child(node_)); }
  page_node or_else(page_node other) const { return node_ ? *this : other; }

  // This node and those after it, at most `limit` in all: of any tag, or of its own.
  page_walk onwards(i64 limit = ALL) const;
  page_walk onwards_same(i64 limit = ALL) const;

  // ---- What it is

  html_tag_id tag() const { return html_node_tag_id(node_); }
  bool is(html_tag_id id) const { return node_ && tag() == id; }
  bool is_text() const { return html_node_type(node_) == HTML_NODE_TEXT; }
  // <x>, </x> and <x/>.
  bool is_start() const { return html_node_type(node_) == HTML_NODE_START_TAG; }
  bool is_end() const { return html_node_type(node_) == HTML_NODE_END_TAG; }
  bool is_empty_tag() const { return html_node_type(node_) == HTML_NODE_EMPTY_TAG; }
  bool is_start(html_tag_id id) const { return is(id) && is_start(); }
  bool is_end(html_tag_id id) const { return is(id) && is_end(); }
  bool is_start_or_empty() const { return is_start() || is_empty_tag(); }
  // A start tag whose next node of the same tag is an end tag.
  bool is_closed() const { return is_start() && next_same().is_end(); }

  // ---- Its span in the document's text buffer

  position offset() const { return node_ ? position(html_node_offset(node_)) : NOT_FOUND; }
  position length() const { return node_ ? position(html_node_length(node_)) : NOT_FOUND; }
  position end() const { return node_ ? position(html_node_end(node_)) : NOT_FOUND; }
  // Of a tag: its name, attribute names and values, joined. Its content is `child().text()`.
  text_span text() const { return node_ ? html_node_text(*document_, node_) : text_span(); }

  // ---- Attributes

  bool has(html_attribute_id id) const { return attribute(id) != nullptr; }
  bool has_all(std::initializer_list<html_attribute_id> ids) const {
    return std::ranges::all_of(ids, [this](html_attribute_id id) { return has(id); });
  }
  bool has_none(std::initializer_list<html_attribute_id> ids) const {
    return std::ranges::none_of(ids, [this](html_attribute_id id) { return has(id); });
  }
  text_span value(html_attribute_id id) const {
    return node_ ? htmlattr_value(*document_, attribute(id)) : text_span();
  }
  page_url url(html_attribute_id id) const {
    return node_ ? page_url(*document_, htmlattr_parsed_url(attribute(id))) : page_url();
  }
  // How many characters of the value were written as references or escapes.
  i64 decode_count(html_attribute_id id) const { return htmlattr_decode_count(attribute(id)); }
  // HTML_NO_SIZE, which is -1, when the attribute is absent or no number.
  i64 width() const { return node_ ? html_node_width(*document_, node_) : HTML_NO_SIZE; }
  i64 height() const { return node_ ? html_node_height(*document_, node_) : HTML_NO_SIZE; }

 private:
  page_node at(const html_node* node) const {
    page_node other = *this;
    other.node_ = node;
    return other;
  }
  const html_attribute* attribute(html_attribute_id id) const {
    return html_node_attribute(node_, id);
  }

  const html_document* document_ = nullptr;
  const html_node* node_ = nullptr;
};

// Nodes for a range-based `for`.
class page_walk {
 public:
  enum route : u8 { ANY_TAG, SAME_TAG, SAME_START_TAG };

  page_walk(page_node first, i64 limit, route way) : node_(first), left_(limit), route_(way) {
    pass_unwanted();
  }

  page_walk begin() const { return *this; }
  std::default_sentinel_t end() const { return {}; }

  page_node operator*() const { return node_; }
  void operator++() {
    node_ = route_ == ANY_TAG ? node_.next() : node_.next_same();
    if (--left_ > 0) pass_unwanted();
  }
  bool operator==(std::default_sentinel_t) const { return !node_ || left_ <= 0; }

  // The first node for which `accept(page_node)` holds, or none.
  template <class Predicate>
  page_node find(Predicate accept) const {
    for (const page_node node : *this) {
      if (accept(node)) return node;
    }
    return {};
  }
  template <class Predicate>
  bool any(Predicate accept) const {
    return static_cast<bool>(find(accept));
  }
  template <class Predicate>
  i64 count(Predicate accept) const {
    i64 accepted = 0;
    for (const page_node node : *this) accepted += accept(node);
    return accepted;
  }

 private:
  void pass_unwanted() {
    while (route_ == SAME_START_TAG && node_ && !node_.is_start()) node_ = node_.next_same();
  }

  page_node node_;
  i64 left_;
  route route_;
};

inline page_walk page_node::onwards(i64 limit) const { return {*this, limit, page_walk::ANY_TAG}; }
inline page_walk page_node::onwards_same(i64 limit) const {
  return {*this, limit, page_walk::SAME_TAG};
}

// A whole document. One that was not parsed has no nodes and no scripts.
class page_view {
 public:
  page_view(const html_document& document, const keyword_database& database)
      : document_(document), database_(database) {}

  // ---- Nodes; start, end and empty tags all count

  i64 node_count() const { return html_doc_element_count(document_); }
  i64 count(html_tag_id tag) const { return html_doc_count_by_tag(document_, tag); }
  bool has(html_tag_id tag) const { return html_doc_has_tag(document_, tag); }
  bool has_all(std::initializer_list<html_tag_id> tags) const {
    return std::ranges::all_of(tags, [this](html_tag_id tag) { return has(tag); });
  }
  bool has_none(std::initializer_list<html_tag_id> tags) const {
    return std::ranges::none_of(tags, [this](html_tag_id tag) { return has(tag); });
  }

  page_node first_node() const { return {document_, html_doc_first_element(document_)}; }
  page_node last_node() const { return {document_, html_doc_last_element(document_)}; }
  page_node first(html_tag_id tag) const {
    return {document_, html_doc_first_by_tag(document_, tag)};
  }
  // Of a tag that a well-formed page has once, this is its end tag.
  page_node second(html_tag_id tag) const { return first(tag).next_same(); }
  // The nodes of a tag, or only the first `limit` of them.
  page_walk nodes(html_tag_id tag, i64 limit = page_node::ALL) const {
    return first(tag).onwards_same(limit);
  }
  // The same for its start tags: no other node counts toward the limit.
  page_walk start_tags(html_tag_id tag, i64 limit = page_node::ALL) const {
    return {first(tag), limit, page_walk::SAME_START_TAG};
  }

  bool is_hidden(page_node node) const {
    return html_node_style_hidden(document_, node.get(), database_);
  }

  // ---- Texts

  // What follows the first such tag.
  text_span text_of(html_tag_id tag) const { return html_doc_tag_text(document_, tag); }
  text_span title() const { return text_of(TAG_TITLE); }
  text_span span(position offset, position length) const {
    return html_doc_span_text(document_, offset, length);
  }
  bool any_url_holds(keyword_id id) const {
    return html_doc_url_has_keyword(document_, database_, id);
  }

  // ---- Script blocks: script elements, event attributes and script links

  i64 script_count() const { return html_doc_script_count(document_); }
  std::span<const html_script_block> scripts() const { return html_doc_scripts(document_); }
  text_span text_of(const html_script_block& block) const {
    return html_script_text(document_, &block);
  }
  page_node owner_of(const html_script_block& block) const {
    return {document_, html_script_element(&block)};
  }
  // Whether `accept(text_span)` holds for the text of a block of min..max bytes.
  template <class Predicate>
  bool any_script(i64 min, i64 max, Predicate accept) const {
    return html_doc_any_script(document_, min, max, accept);
  }
  // The text of the block with this number, counted from 0; empty when there is none.
  text_span script_text(i64 number) const {
    return between(number, 0, script_count() - 1) ? text_of(scripts()[number]) : text_span();
  }

 private:
  const html_document& document_;
  const keyword_database& database_;
};
