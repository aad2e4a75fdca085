// The three rules that run ahead of the general rule files.

#include "rules/general/general_files.h"
#include "rules/runner.h"
#include "text/preprocess.h"

namespace {

constexpr keyword NAMESPACE_DECLARATION = set2(354, 32);
constexpr keyword VML_NAMESPACE = set2(267, 32);
constexpr keyword ANY_ELEMENT_SELECTOR = set2(356, 32);
constexpr keyword VML_SHAPE = set2(345, 32);

// The prefix of one byte under which the html tag declares the VML namespace, or none.
text_byte declared_vml_prefix(const rule_view& s) {
  const text_span tag = s.page.first(TAG_HTML).text();
  if (tag.len < 37) return {};
  const text_span declaration = tag.from(s.find(tag, NAMESPACE_DECLARATION));
  if (s.find(declaration, VML_NAMESPACE) == 7 && declaration[6] != '\0') return declaration[6];
  return {};
}

// Whether the first style sheet is short and binds the VML behaviour to the prefix.
bool style_binds_vml(const rule_view& s, text_byte prefix) {
  const page_node style = s.page.first(TAG_STYLE);
  const text_span sheet = style.child().text();
  if (!style.is_closed() || sheet.len > 99) return false;
  const position selector = s.find(sheet, ANY_ELEMENT_SELECTOR);
  return sheet[selector - 1] == prefix && s.holds_in_order(sheet.from(selector), {230, 60});
}

// What the body holds before the first div, or before its own end when that div precedes it.
text_span opening_of_body(const rule_view& s, page_node body) {
  position length = s.page.first(TAG_DIV).offset() - body.end();
  if (length < 0) length = body.next_same().offset() - body.end();
  return length > 0 ? s.page.span(body.end(), length).first(100) : text_span();
}

// Whether the body has a load handler and opens with a shape of that prefix.
bool body_opens_with_shape(const rule_view& s, text_byte prefix) {
  const page_node body = s.page.first(TAG_BODY);
  if (!(body.is_closed() && body.has(ATTR_ONLOAD))) return false;
  const text_span opening = opening_of_body(s, body);
  const text_span before_shape = opening.first(s.find(opening, VML_SHAPE)).last(10);
  const char qualifier[] = {static_cast<char>(prefix.value()), ':'};
  return text_contains(before_shape, text_span(qualifier, sizeof qualifier));
}

// Whether the first chr(N) codes of a range spell the keywords, each of them first in its turn.
bool chr_codes_spell(const rule_view& s, position from, position to, keyword_list ids) {
  char buffer[256];
  const text_span decoded = prep_extract_chr_codes(s.text, from, to, buffer);
  position previous = -1;
  for (const keyword_id id : ids) {
    const position match = s.find(decoded, id);
    if (!(previous < match)) return false;
    previous = match;
  }
  return true;
}

constexpr rule_block BLOCKS[] = {
    // A page that is mostly script, around one VML shape.
    {60001, 42,
     [](const rule_view& s) {
       if (!(between(s.size, 10241, 20479) && between(s.page.node_count(), 6, 29) &&
             s.page.has(TAG_SCRIPT))) {
         return false;
       }
       const text_byte prefix = declared_vml_prefix(s);
       return prefix.exists() && style_binds_vml(s, prefix) && body_opens_with_shape(s, prefix) &&
              s.len > s.size / 2 && s.chain(200, 0, {1651, 1495, 606, 763, 234}) && s.has(1215);
     }},
    {519, 5,
     [](const rule_view& s) {
       return s.hist('|') < 300 && s.has_all({420, 644, 1416, 582});
     }},
    // A script that writes to the registry and spells the objects it needs in chr(N) codes.
    {60023, 42,
     [](const rule_view& s) {
       if (!(s.size > 32767 && s.len >= 2048 && s.has_all({1393, 948}))) return false;
       const position start = s.first(1513);
       const position end = s.chain(2048, start, {1513, 260, 1393, 948});
       return s.count(1348, start, end) > 156 &&
              chr_codes_spell(s, start, end, {601, 302, 288, 133, 1704});
     }},
};

}  // namespace

status ruleset_general_pre_rules(scan_state& state, detection_list& list) {
  return ruleset_run_blocks(BLOCKS, state, list);
}
