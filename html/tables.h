// From the names of tags and attributes to their ids, and what kind of thing an id stands for.
// Names are compared byte for byte, since the loader has lower-cased the page.
#pragma once

#include <array>

#include "html/ids.h"
#include "text/span.h"

// An open hash table of row numbers, counted from 1. Most of its slots are free.
using html_name_hash = std::array<u16, 1024>;

// Built once per engine, without allocating, and then only read.
struct html_tables {
  html_tables();

  html_name_hash tags{};
  html_name_hash attributes{};
};

html_tag_id html_tag_lookup(const html_tables& tables, text_span name);
html_attribute_id htmlattr_lookup(const html_tables& tables, text_span name);

// Whether the element takes no content.
bool html_tag_is_void(html_tag_id tag);

// Whether the value is a link. "action" does not count.
bool htmlattr_is_url(html_attribute_id id);

// Whether the value is script. The younger events, "onabort" to "onwaiting", do not count.
constexpr bool htmlattr_is_event(html_attribute_id id) {
  return id >= ATTR_ONAFTERUPDATE && id <= ATTR_ONUNLOAD;
}
