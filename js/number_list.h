// Lists of numbers that hide a web address: character codes in any radix, shifted by a constant or
// by a rotating 0, 1, 2, with one byte as the separator between them.
//
//   js_number_list list(host);
//   if (failed(js_rules_split_number_list(list, "120,107,119,119,115,61,50,50,99,", 32))) ...
//   js_rules_list_hides_url(list);  // true: less 3 each, these spell "uhttp://`"
#pragma once

#include "host/memory.h"
#include "text/scanners.h"
#include "text/span.h"

struct js_number_list {
  explicit js_number_list(const host_context& host_services)
      : host(host_services), tokens(host_services) {}

  // Empty past the end of the list.
  text_span token(i64 index) const { return index < tokens.size() ? tokens[index] : text_span(); }
  u32 value(i64 index) const { return text_parse_saturating(token(index), radix); }

  const host_context& host;
  host_array<char> digits;        // the bytes of the tokens
  host_vector<text_span> tokens;  // none is empty
  u32 radix = 0;                  // only as large as the digits seen; 0 when they tell none
};

// Fills an empty list from the first `length` bytes of the source, or leaves it empty when `length`
// is below 32. The list ends at a "]", at a second kind of separator and before a token of more
// than 255 bytes. A last token without a separator behind it is lost.
[[nodiscard]] status js_rules_split_number_list(js_number_list& list, text_span source, i64 length);

// Whether the list decodes to a text that holds "http://" or "https://" and is not markup. Codes
// that are not shifted do not count, nor does an address at the very first token.
bool js_rules_list_hides_url(const js_number_list& list);
