// The records of a parsed document. Read them through the queries of html/document.h.
//
// They are small because a hostile page can hold more than a million of them.
#pragma once

#include <optional>

#include "html/ids.h"

// The kinds of token. A document keeps only text and the three kinds of tag.
enum html_node_kind : u8 {
  HTML_NODE_NONE = 0,
  HTML_NODE_COMMENT = 2,
  HTML_NODE_PI = 3,
  HTML_NODE_TEXT = 4,
  HTML_NODE_START_TAG = 5,
  HTML_NODE_END_TAG = 6,
  HTML_NODE_EMPTY_TAG = 7,  // a start tag closed by "/>"
  HTML_NODE_CDATA = 8,
  HTML_NODE_SECTION = 9,
  HTML_NODE_ASP = 10,
  HTML_NODE_JSTE = 11,
  HTML_NODE_PHP = 12,
  HTML_NODE_XML_DECL = 13,
};

enum script_language : u8 {
  SCRIPT_LANG_UNKNOWN = 1,
  SCRIPT_LANG_JAVASCRIPT = 2,
  SCRIPT_LANG_VBSCRIPT = 3,  // "vbscript.encode" too
  SCRIPT_LANG_VBS = 4,
  SCRIPT_LANG_JSCRIPT_ENCODE = 5,
};

// A stretch of the document's text buffer.
struct html_span {
  i32 offset = 0;
  i32 length = 0;
};

struct parsed_url;

struct html_attribute {
  const html_attribute* next = nullptr;
  const parsed_url* url = nullptr;  // of URL attributes only
  html_span value{};
  mutable std::optional<i32> size{};  // of a width or height, once asked
  i32 decode_count = 0;
  html_attribute_id id = ATTR_UNKNOWN;  // unknown for a server block that stands in a tag
};

// A text, or the first part of an `html_element`.
struct html_node {
  const html_node* next = nullptr;
  html_span span{};
  html_node_kind type = HTML_NODE_TEXT;
  html_tag_id tag = TAG_UNKNOWN;
};

// A start, end or empty tag.
struct html_element : html_node {
  mutable bool style_known = false;
  mutable bool style_hidden = false;
  const html_element* previous = nullptr;
  const html_element* previous_same_tag = nullptr;
  const html_element* next_same_tag = nullptr;
  const html_node* first_child = nullptr;
  // Only the first attribute of each id is chained, so a lookup takes bounded time.
  const html_attribute* first_attribute = nullptr;
};

// The content of a script element, the value of an event attribute or a "javascript:" link.
struct html_script_block {
  const html_node* owner = nullptr;
  html_span content{};
  script_language language = SCRIPT_LANG_UNKNOWN;
};
