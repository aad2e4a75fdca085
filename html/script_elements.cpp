#include "html/script_elements.h"

#include <cstring>

#include "keywords/tables.h"
#include "text/scanners.h"
#include "text/search.h"

namespace {

constexpr keyword_id OPENING_KEYWORD = 920;
constexpr keyword_id CLOSING_KEYWORD = 1575;  // after its '<'
constexpr i64 CLOSING_LENGTH = 9;

// Nothing that starts in this many last bytes of the page is recognised.
constexpr i64 UNSCANNED_TAIL = 10;

struct element_finder {
  const text_span page;
  const text_span scanned = page.first(page.len - UNSCANNED_TAIL);
  // Once a quote has no closing one, no later quote of its kind has.
  bool single_quotes_close = true;
  bool double_quotes_close = true;
};

position find_opening(const element_finder& finder, position from) {
  for (position at = text_find_byte(finder.scanned, '<', from); at;
       at = text_find_byte(finder.scanned, '<', at + 1)) {
    const text_span rest = finder.page.from(at);
    if (rest.starts_with("<sc") && kwtab_starts_with(rest, KEYWORD_SET_1, OPENING_KEYWORD)) {
      return at;
    }
  }
  return NOT_FOUND;
}

// The closing quote of the string that opens here; for an unclosed one, the opening quote itself.
position skip_string(element_finder& finder, position quote) {
  bool& closes =
      finder.page[quote] == '"' ? finder.double_quotes_close : finder.single_quotes_close;
  if (!closes) return quote;
  const std::optional<text_span> string = text_find_quoted(finder.page.from(quote));
  closes = string.has_value();
  return string ? quote + string->len + 1 : quote;
}

// An element that is never closed runs to the end of the page.
position find_end(element_finder& finder, position opening) {
  const auto matters = [](u8 byte) { return byte == '<' || char_is_quote(byte); };
  for (position at = text_find_if(finder.scanned, matters, opening + 1); at;
       at = text_find_if(finder.scanned, matters, at + 1)) {
    if (finder.page[at].is_quote()) {
      at = skip_string(finder, at);
    } else if (finder.page[at + 1] == '/' &&
               kwtab_starts_with(finder.page.from(at + 1), KEYWORD_SET_1, CLOSING_KEYWORD)) {
      return at + CLOSING_LENGTH;
    }
  }
  return finder.page.len;
}

}  // namespace

void html_copy_script_elements(text_span page, text_buffer& out) {
  element_finder finder{page};
  out.len = 0;
  for (position start = find_opening(finder, 0); start;) {
    const position end = find_end(finder, start);
    const text_span element = page.slice(start, end);
    std::memcpy(out.data + out.len, element.data, element.len);
    out.len += element.len;
    start = find_opening(finder, end);
  }
  out.data[out.len] = 0;
}
