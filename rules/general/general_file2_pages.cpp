/*
 * Matches the parsed page against fixed combinations of tags, attributes, lengths and keywords,
 * where the numbers handed to the search calls are keyword ids. The public functions choose the
 * nodes or text to look at, and the helpers in the unnamed namespace judge a single node or gather
 * spans for them. Start and end tags are separate nodes, so stepping with next() and prev() also
 * shows that no other tag lies between two nodes. Nothing is kept between calls; two functions
 * hand their result to a reporter, and the others return it.
 */
#include "rules/general/general_file2_pages.h"

#include <algorithm>

#include "text/multi_search.h"

namespace {

// These two answer false when there is no memory.
bool collect_suspect_vbscripts(const rule_view& s, host_vector<text_span>& scripts) {
  for (const html_script_block& block : s.page.scripts()) {
    const text_span script = s.page.text_of(block);
    const bool suspect =
        block.language == SCRIPT_LANG_VBSCRIPT && s.holds_all(script, {720, 851, 309});
    // A failed push_back leaves the list incomplete, so false has to be treated as an error and
    // not as a page without suspects.
    if (suspect && !scripts.push_back(script)) return false;
  }
  return true;
}

bool collect_suspect_object_ids(const rule_view& s, host_vector<text_span>& ids) {
  for (const page_node object : s.page.nodes(TAG_OBJECT)) {
    const text_span id = object.value(ATTR_ID);
    // End tags are nodes too and are passed over here. An empty id would give the later search
    // nothing to look for.
    const bool suspect =
        object.is_start() && !id.empty() && s.holds(object.value(ATTR_CLASSID), 880);
    if (suspect && !ids.push_back(id)) return false;
  }
  return true;
}

bool declares_vml(const rule_view& s) {
  const text_span html = s.page.first(TAG_HTML).text();
  // The inner search supplies the start of the outer one, so the URN has to come after the prefix.
  // The two strings are 7 and 29 bytes long, 36 together, and the text must be longer than that.
  if (!(html.len > 36 &&
        text_find(html, "urn:schemas-microsoft-com:vml", text_find(html, "xmlns:v")))) {
    return false;
  }
  const page_node style = s.page.first(TAG_STYLE);
  const text_span rules = style.child().text();
  return style.is_closed() && rules.len < 100 && s.holds_in_order(rules, {1262, 230, 60});
}

bool has_shape_in_first_of_two_bodies(const rule_view& s) {
  const page_node first = s.page.first(TAG_BODY);
  const page_node first_end = first.next_same();
  const page_node second = first_end.next_same();
  // The distance from the end of the first start tag to its end tag: a start tag that ends at 500
  // and an end tag at 580 give 80.
  const position gap = first_end.offset() - first.end();
  // Two bodies with both their tags make four nodes.
  if (!(s.page.count(TAG_BODY) == 4 && first.is_closed() && second.is_closed() && gap < 100)) {
    return false;
  }
  const text_span content = s.page.span(first.end(), gap);
  return text_find(content, "width:", text_find(content, "style", text_find(content, "v:")))
      .found();
}

bool is_mostly_hex_numbers(text_span text) {
  const i64 hex = text_count_class(text, CC_HEX) + text_count_byte(text, ',');
  // The other bytes must be fewer than half of the counted ones. In a sample of 4096 bytes, 2731
  // counted bytes pass, as 2 * 1365 = 2730, but 2730 do not. The floor of 2048 matters for shorter
  // texts.
  return hex >= 2048 && 2 * (text.len - hex) < hex;
}

bool is_transparent_container(const rule_view& s, page_node node) {
  if (!(node.is(TAG_DIV) && s.holds(node.value(ATTR_ID), 1009))) return false;
  const text_span style = node.value(ATTR_STYLE);
  // The second search starts where keyword 156 was found, so its result is the distance between
  // the two keywords, which has to be 1 to 14 bytes. Keyword 860 may stand anywhere in the style.
  return between(s.find(style.from(s.find(style, 156)), 1057), 1, 14) && s.holds(style, 860);
}

bool is_param_set_to_one(const rule_view& s, page_node node, keyword name) {
  return node.is(TAG_PARAM) && s.holds(node.value(ATTR_NAME), name) &&
         node.value(ATTR_VALUE) == "1";
}

bool is_settings_before_external_script(const rule_view& s, page_node node) {
  const text_span settings = node.child().text();
  // The first step leads to the end tag of this script and the second to the loader, so a tag
  // between the two scripts rules out a match.
  const page_node loader = node.next().next();
  const text_span source = loader.value(ATTR_SRC);
  return node.is_start() && !node.has(ATTR_SRC) && between(settings.len, 71, 149) &&
         s.holds_in_order(settings, {1171, 860}) && node.next().is_end() && loader.is_start() &&
         s.holds(loader.value(ATTR_LANGUAGE), 313) && source.len >= 4 &&
         s.holds(source.last(3), 1657);
}

bool is_inline_after_external_script(const rule_view& s, page_node node) {
  // The mirror image of the walk above: one step back is the end tag of the preceding script, two
  // steps back its start tag.
  const page_node loader = node.prev().prev();
  const text_span source = loader.value(ATTR_SRC);
  return !node.has(ATTR_SRC) && node.prev().is_end() && loader.is_start() &&
         !loader.has(ATTR_LANGUAGE) && between(source.len, 5, 39) &&
         s.holds_any(source, {1657, 481});
}

}  // namespace

bool fetches_control(const rule_view& s) {
  if (!(between(s.size, 60001, 199999) && s.has_any({53, 621, 763}))) return false;
  const page_node object = s.page.first(TAG_OBJECT);
  const page_url codebase = object.url(ATTR_CODEBASE);
  return !codebase.file().empty() && between(codebase.full().len, 71, 99) &&
         s.holds(codebase.full(), 1292) && s.holds(object.value(ATTR_CLASSID), 1570);
}

bool has_long_span_tag(const rule_view& s, i64 limit, i64 length) {
  for (const page_node span : s.page.nodes(TAG_SPAN, limit)) {
    // End tags use up part of the limit as well, so a limit of 4 covers about two elements.
    if (span.is_start() && span.has(ATTR_ID) && span.length() > length) return true;
  }
  return false;
}

// A page may have any number of both, so all ids are sought in one pass over the scripts.
void report_object_used_by_vbscript(const rule_view& s, verdict found, rule_reporter& reporter) {
  host_vector<text_span> scripts(s.state.host);
  if (!collect_suspect_vbscripts(s, scripts)) return reporter.fail(STATUS_NO_MEMORY);
  if (scripts.empty()) return;
  host_vector<text_span> ids(s.state.host);
  if (!collect_suspect_object_ids(s, ids)) return reporter.fail(STATUS_NO_MEMORY);
  if (ids.empty()) return;

  multi_search search(s.state.host);
  if (const status result = multi_search_build(search, ids); failed(result)) {
    return reporter.fail(result);
  }
  // The matches of all scripts gather in the one search object, so a single look at it afterwards
  // is enough.
  for (const text_span script : scripts) multi_search_scan(search, script);
  for (i64 index = 0; index < std::ssize(ids); ++index) {
    // Patterns are numbered in the order of ids. Returning at the first hit keeps a page with
    // several matching ids to one report.
    if (multi_search_found(search, index)) return reporter.report(found);
  }
}

bool body_handles_load_and_select(const rule_view& s) {
  const page_node body = s.page.first(TAG_BODY);
  return body.has(ATTR_ONSELECT) && body.has(ATTR_ONLOAD);
}

page_node end_of_opening_div(const rule_view& s) {
  if (!(between(s.page.node_count(), 5, 19) && s.len > 200)) return {};
  const page_node div = s.page.first(TAG_BODY).next();
  // Text inside the div does not prevent a match, because next() moves from tag to tag. The empty
  // node stands for no match.
  return div.is_start(TAG_DIV) && div.next().is_end(TAG_DIV) ? div.next() : page_node();
}

bool has_vml_shape_and_flash(const rule_view& s) {
  const page_url movie = s.page.first(TAG_EMBED).url(ATTR_SRC);
  return movie.is(URL_SCHEME_NONE) && between(movie.full().len, 5, 14) &&
         s.holds(movie.full(), 935) && declares_vml(s) && has_shape_in_first_of_two_bodies(s);
}

bool has_script_in_code(const rule_view& s) {
  const text_span code = s.page.text_of(TAG_CODE);
  // A copy that seek may shorten: what is left of it afterwards tells how near the end of the code
  // the last keyword stands.
  text_span ending = code.last(100);
  return between(code.len, 16385, 20479) && s.seek(ending, {306, 17, 1558, 1575}) &&
         ending.len < 20 && s.holds_in_order(code.last(2048), {572, 1098, 885, 246});
}

bool has_script_in_textarea(const rule_view& s) {
  if (s.page.count(TAG_TEXTAREA) != 1) return false;
  const position content = s.page.first(TAG_TEXTAREA).child().offset();
  // Each seek shortens this window, so its remaining length shows how far the search has got. More
  // than 1748 of 2048 bytes left means that the first two keywords lie within the first 300.
  text_span rest = s.page.span(content, 2048);
  if (!(content > 0 && s.loaded.len - content > 4096 && rest.len == 2048 &&
        s.seek(rest, {101, 572}) && rest.len > 1748 && s.seek(rest, {1658}) && rest.len > 1024)) {
    return false;
  }
  const i64 left_at_data = rest.len;
  if (!s.seek(rest, {1238})) return false;
  const i64 left_at_write = rest.len;
  // With 1700 bytes left at the first mark and 400 at the second, the stretch between them is 1300
  // and passes. The last five keywords must then follow within 100 bytes.
  return 1000 < left_at_data - left_at_write && left_at_data - left_at_write < 1800 &&
         left_at_write < 500 && s.seek(rest, {45, 19, 156, 1057, 1204}) &&
         left_at_write - rest.len < 100;
}

bool hides_hex_in_div(const rule_view& s) {
  bool hidden = false;
  for (const page_node div : s.page.nodes(TAG_DIV, 4)) {
    if (!div.is_start()) continue;
    // Once set, the flag holds for the divs that come later, so the text may sit in a sibling of
    // the hidden one.
    hidden = hidden || s.holds_any(div.value(ATTR_STYLE), {1268, 258});
    const text_span content = div.child().text();
    // The first text that is long enough settles the answer, even if a later div would match.
    if (hidden && content.len >= 10241) return is_mostly_hex_numbers(content.first(4096));
  }
  return false;
}

void report_transparent_iframe_containers(const rule_view& s, verdict found,
                                          rule_reporter& reporter) {
  for (const page_node frame : s.page.nodes(TAG_IFRAME)) {
    if (!(frame.is_start() && frame.has(ATTR_SRC))) continue;
    for (const page_node before : {frame.prev(), frame.prev().prev()}) {
      // Both nodes before a frame can qualify, so one frame may lead to two reports.
      if (is_transparent_container(s, before)) reporter.report(found);
    }
    if (reporter.stopped()) return;
  }
}

bool has_tiny_object_with_two_params(const rule_view& s) {
  const page_node object = s.page.first(TAG_OBJECT);
  // The chain must be object, param, param, end of object; another tag anywhere in it breaks the
  // match.
  const page_node param = object.next();
  return object.is_start() && s.holds(object.value(ATTR_CLASSID), 1015) &&
         object.value(ATTR_ID) == "x" && object.value(ATTR_HEIGHT) == "1" &&
         object.value(ATTR_WIDTH) == "1" && is_param_set_to_one(s, param, 603) &&
         is_param_set_to_one(s, param.next(), 1031) && param.next().next().is_end(TAG_OBJECT);
}

bool has_settings_before_external_script(const rule_view& s) {
  // The list must have an entry before back() is called on it.
  if (s.page.scripts().empty()) return false;
  page_node node = s.page.owner_of(s.page.scripts().back());
  // The walk goes backwards from the last script and counts end tags too, so 20 steps cover about
  // ten script elements.
  for (int tested = 0; node && tested < 20; ++tested, node = node.prev_same()) {
    if (is_settings_before_external_script(s, node)) return true;
  }
  return false;
}

bool has_decryption_after_external_script(const rule_view& s) {
  // One tag may own many blocks, and its attributes are to be read only once.
  page_node rejected;
  for (const html_script_block& block : s.page.scripts()) {
    const text_span script = s.page.text_of(block);
    const page_node owner = s.page.owner_of(block);
    if (block.language != SCRIPT_LANG_UNKNOWN || script.len <= 100 || owner == rejected ||
        !s.holds_all(script.last(100), {516, 229, 1238, 45})) {
      continue;
    }
    if (is_inline_after_external_script(s, owner)) return true;
    // Set after the neighbours have failed the test, not when the keywords are missing, so another
    // block of the same tag still gets its turn.
    rejected = owner;
  }
  return false;
}
