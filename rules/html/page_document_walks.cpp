/*
 * Looks for telltale layouts in a parsed HTML page: scripts, frames, bulk data, forms and links
 * that stand in a particular place, have a particular size or hold particular keywords. Each check
 * reads a rule_view, which offers both the node tree and the raw loaded bytes, so a node's offset
 * can be compared with the page length. Small helpers judge a single node or span, and the public
 * functions walk the nodes of a tag and combine those answers. Results leave as a bool, as a
 * verdict that may be NO_MATCH, as calls on the reporter, or as stored features. Cheap length
 * tests mostly precede keyword searches and also keep slices and indexes within the text.
 */
#include "rules/html/page_document_walks.h"

#include "rules/login_pages.h"

// ---- Scripts

namespace {

// The end of the page that is searched for a miner, chosen by the tag that closes the page.
text_span window_before_closing_tag(const rule_view& s) {
  // The tag may have a few bytes behind it, so the start is sought from 6 up to 15 bytes before
  // the end of the page. A '<' that fits none of the keywords doesn't end the search; the loop
  // goes on to the next distance.
  const text_span page = s.loaded;
  for (i64 distance = 6; distance <= 15; ++distance) {
    const text_span tag = page.last(distance);
    if (tag[0] != '<') continue;
    // This tag yields its 300 bytes without a minimum page size, unlike the two below, which
    // refuse small pages.
    if (distance >= 9 && s.begins_with(tag, set2(112))) return page.last(300);
    if (s.begins_with(tag, set2(220)) && page.len > 500) {
      // The window shrinks in steps with the page: 10000 bytes give the last 8192, 5000 give 2048
      // and 1500 give 500. The limits are exclusive, so a page of exactly 2048 bytes still gets
      // 500.
      return page.last(page.len > 8192 ? 8192 : page.len > 2048 ? 2048 : 500);
    }
    if (distance >= 7 && s.begins_with(tag, set2(248)) && page.len > 1024) return page.last(1024);
  }
  return {};
}

// Takes the node just before the script. Four closing tags count, but for the head it is the start
// tag, so there the script has to come first inside it. The id tells the cases apart; the second
// value is the same for all.
verdict verdict_for_script_after(page_node node) {
  if (node.is_end(TAG_DIV)) return {20097, 16};
  if (node.is_end(TAG_TABLE)) return {20098, 16};
  if (node.is_end(TAG_P)) return {20099, 16};
  if (node.is_end(TAG_B)) return {20100, 16};
  if (node.is_start(TAG_HEAD)) return {20101, 16};
  return NO_MATCH;
}

// Six hex digits before the element, and the same after it behind a '/'.
bool stands_between_hex_marks(const rule_view& s, page_node script) {
  const page_node end_tag = script.next();
  const position start = script.offset();
  const position end = end_tag.offset();
  // A start above 20 keeps start - 6 inside the page, and an end beyond the start keeps the length
  // of the span below above 20.
  if (!(end_tag.is_end() && start > 20 && end > start && end_tag.next().offset() > end + 10)) {
    return false;
  }
  const text_span marked = s.page.span(start - 6, end - start + 20);
  if (marked.len <= 30) return false;
  const text_span mark = marked.first(6);
  const position slash = text_find_byte(marked, '/', marked.len - 20);
  // The mark is six bytes long, so a leading run of six means that all of it is hex: "a1b2c3"
  // gives 6, while "a1b2g3" gives 4 and fails.
  return marked.has_at(slash + 1, mark) && text_leading_run(mark, CC_HEX).len == 6;
}

// The path has to be empty, so the PHP file sits directly under the host. The keyword's own length
// is tested as well: unless it is exactly three long, the rule fails whatever the query holds.
bool is_php_link_with_id(const rule_view& s, page_url link) {
  return link.host().len > 0 && link.is(URL_SCHEME_HTTP) && link.file().len > 7 &&
         !link.is(URL_SUFFIX_CN) && link.is(URL_EXTENSION_PHP) && link.path().len == 0 &&
         between(link.query().len, 7, 12) && s.length_of(set2(318, 4)) == 3 &&
         s.begins_with(link.query(), set2(318, 4));
}

// Works as an exception: the caller negates it, so a hit here suppresses the report. The file
// keywords apply to any host, the host keywords just to hosts of more than 10 bytes.
bool is_counter_or_widget(const rule_view& s, page_url link) {
  return s.holds_any(link.file(), {1657, 75, 374}) ||
         (link.host().len > 10 && s.holds_any(link.host(), {set2(219, 32), set2(316, 32)}));
}

}  // namespace

// A missing type and an empty one are treated alike, as the value is tested rather than the
// attribute's presence. There is no early exit, so a page with three such scripts is reported
// three times.
void page_report_untyped_scripts(const rule_view& s, rule_reporter& reporter) {
  for (const page_node script : s.page.nodes(TAG_SCRIPT)) {
    const text_span source = script.value(ATTR_SRC);
    if (script.value(ATTR_TYPE).empty() && s.rest_from(source, {695}) > 7 &&
        s.holds_any(source, {1543, 1669, 40, 1183, 587})) {
      reporter.report({30282, 28});
    }
  }
}

void page_report_short_script_links(const rule_view& s, rule_reporter& reporter) {
  for (const page_node script : s.page.nodes(TAG_SCRIPT)) {
    const page_url link = script.url(ATTR_SRC);
    // Both limits are exclusive: the link has 31 to 49 bytes and its path 1 to 6. The scheme then
    // picks the test, so one script leads to at most one report.
    if (!(script.is_start() && link.full().len > 30 && link.full().len < 50 &&
          link.path().len > 0 && link.path().len < 7)) {
      continue;
    }
    if (link.is(URL_SCHEME_HTTP) && s.holds_any(link.full(), {479, 211})) {
      reporter.report({30358, 28});
    } else if (link.is(URL_SCHEME_HTTPS) && link.is(URL_EXTENSION_JS) &&
               s.holds(link.host(), set2(42))) {
      reporter.report({20679, 27});
    }
  }
}

void page_report_php_scripts_with_id(const rule_view& s, rule_reporter& reporter) {
  page_node opening;
  // The order of the list is an order of preference, not of position in the page: a later tag is a
  // fallback for when the earlier ones gave nothing. Scripts that start before the end of the
  // chosen tag are ignored below.
  for (const html_tag_id tag : {TAG_HEAD, TAG_BODY, TAG_P, TAG_TABLE, TAG_DIV}) {
    opening = opening.or_else(s.page.first(tag));
  }
  for (const page_node script : s.page.nodes(TAG_SCRIPT)) {
    const page_url link = script.url(ATTR_SRC);
    // The end tag must be the very next node, which leaves out scripts with content parsed as a
    // node of its own. The type has to be present while charset and language both have to be
    // absent.
    if (script.is_start() && script.next().is_end(TAG_SCRIPT) && script.offset() >= opening.end() &&
        script.has(ATTR_TYPE) && script.has_none({ATTR_CHARSET, ATTR_LANGUAGE}) &&
        is_php_link_with_id(s, link) && !is_counter_or_widget(s, link)) {
      reporter.report({60022, 42});
    }
  }
}

// Once for the script that loads the miner, once for the code that starts it.
void page_report_miner_at_end(const rule_view& s, rule_reporter& reporter) {
  text_span window = window_before_closing_tag(s);
  // A hit moves the start of the window forward, so end_tag and the lengths tested below count
  // from there and not from the start of the original window.
  if (!s.seek(window, {920})) return;
  const position end_tag = s.find(window, 1575);
  if (!end_tag) return;

  const text_span loader = window.first(end_tag);
  if (between(loader.len, 40, 100) && s.holds_in_order(loader, {1449, 724, 1406, 724, 1657})) {
    reporter.report({20652, 51});
  }
  // The window still contains the loader text and what follows it, so this sequence may begin
  // before end_tag. Both tests run independently, which is how one page can yield two reports with
  // the same id.
  if (window.len > 100 && s.holds_in_order(window, {1560, 724, 1560, 749})) {
    reporter.report({20652, 51});
  }
}

verdict page_judge_script_between_hex_marks(const rule_view& s) {
  for (const page_node script : s.page.nodes(TAG_SCRIPT)) {
    if (!(script.is_start() && s.holds(script.value(ATTR_TYPE), 1357) &&
          between(s.rest_from(script.value(ATTR_SRC), {239, 1155}), 8, 19))) {
      continue;
    }
    // The tag before the script selects the verdict, but it counts only once the bytes around the
    // element confirm it. If they don't, the loop moves on, so an unmarked script doesn't hide a
    // marked one further down.
    const verdict found = verdict_for_script_after(script.prev());
    if (found.id != NO_MATCH.id && stands_between_hex_marks(s, script)) return found;
  }
  return NO_MATCH;
}

bool page_has_script_with_tiny_name(const rule_view& s) {
  for (const page_node script : s.page.start_tags(TAG_SCRIPT, 20)) {
    const page_url link = script.url(ATTR_SRC);
    // A whole link of 11 to 39 bytes with a file name of at most 2 and a path of 1 to 4 leaves
    // most of the length to the host.
    if (link.full().len > 10 && link.full().len < 40 && link.is(URL_SCHEME_HTTP) &&
        link.file().len < 3 && link.path().len > 0 && link.path().len < 5 &&
        s.holds(link.full(), 1577) && s.holds_any(link.host(), {702, 1130})) {
      return true;
    }
  }
  return false;
}

bool page_has_script_after_title(const rule_view& s) {
  // The walk meets end tags as well as start tags. In an ordinary page it is the title's end tag
  // whose next node is the script, so the title node isn't required to be a start tag.
  return s.page.nodes(TAG_TITLE, 4).any([&s](page_node title) {
    const page_url link = title.next().url(ATTR_SRC);
    return title.next().is_start(TAG_SCRIPT) && link.full().len > 25 && link.full().len < 30 &&
           s.begins_with(link.host(), set2(344)) && s.begins_with(link.path(), set2(40));
  });
}

// The caller supplies the keyword, so one walk serves several rules. Any fitting script among
// those visited is enough; it needn't be the first.
bool page_has_early_script_from(const rule_view& s, keyword mark) {
  return s.page.nodes(TAG_SCRIPT, 6).any([&](page_node script) {
    const text_span source = script.value(ATTR_SRC);
    return script.is_start() && between(source.len, 10, 100) && s.holds(source, mark);
  });
}

// ---- Frames

namespace {

// Size and link length are kept apart from is_video because page_has_five_videos_and_a_lookalike
// applies them to the frame that is not a video too.
bool has_video_size(page_node frame) {
  return frame.width() == 640 && frame.height() == 360 && frame.url(ATTR_SRC).full().len <= 89;
}

bool is_video(const rule_view& s, page_node frame) {
  const page_url link = frame.url(ATTR_SRC);
  return has_video_size(frame) && s.holds(link.host(), 459) && link.is(URL_EXTENSION_NONE) &&
         (link.is(URL_SCHEME_HTTP) || link.is(URL_SCHEME_HTTPS));
}

}  // namespace

void page_report_frames_in_positioned_divs(const rule_view& s, rule_reporter& reporter) {
  for (const page_node style : s.page.nodes(TAG_STYLE, 4)) {
    // Two steps from the style's start tag: the first lands on its end tag, the second on what
    // follows. From an end tag the same steps would land one element too far, hence the is_start()
    // test below.
    const page_node div = style.next().next();
    const page_url link = div.next().url(ATTR_SRC);
    // The nodes must follow each other without a gap: style, div with a class, iframe. The file
    // name is compared exactly, as in q.php, so a longer name containing that letter doesn't fit.
    if (style.is_start() && div.is(TAG_DIV) && div.has(ATTR_CLASS) && div.next().is(TAG_IFRAME) &&
        link.full().len > 50 && link.file() == "q" && link.is(URL_EXTENSION_PHP) &&
        s.holds_all(style.child().text(), {156, 1057})) {
      reporter.report({30309, 28});
    }
  }
}

bool page_has_five_videos_and_a_lookalike(const rule_view& s) {
  i64 videos = 0;
  for (const page_node frame : s.page.start_tags(TAG_IFRAME)) {
    if (is_video(s, frame)) {
      ++videos;
      continue;
    }
    const page_url link = frame.url(ATTR_SRC);
    // The first frame that isn't a video decides the answer and ends the walk. It must come right
    // after exactly five videos, and its own end tag must be the last iframe tag of the page. Six
    // videos before it fail, and so do five with nothing behind them.
    return videos == 5 && has_video_size(frame) && frame.next_same() &&
           !frame.next_same().next_same() && link.is(URL_SCHEME_HTTP) &&
           link.is(URL_EXTENSION_HTML) && link.file().len <= 4;
  }
  return false;
}

bool page_ends_in_hidden_php_frame(const rule_view& s) {
  const page_node body = s.page.first(TAG_BODY);
  const page_node frame = s.page.first(TAG_IFRAME);
  const page_url link = frame.url(ATTR_SRC);
  // The node after the first body tag of the same kind is normally the end tag, so its prev() is
  // the last node inside the body. Either tag of an iframe is accepted there.
  return body.next_same().prev().is(TAG_IFRAME) &&
         s.holds_in_order(body.value(ATTR_STYLE), {1480, 258}) && frame.width() == 1 &&
         frame.height() == 1 && s.holds_in_order(frame.value(ATTR_STYLE), {1433, 258}) &&
         link.query().len >= 4 && s.length_of(set2(318, 10)) == 3 &&
         s.begins_with(link.query(), set2(318, 10)) && s.length_of(set2(288, 10)) == 6 &&
         s.length_of(set2(59, 10)) == 8 &&
         s.holds_any(link.host(), {set2(288, 10), set2(59, 10)}) && link.is(URL_EXTENSION_PHP) &&
         s.length_of(set2(18, 10)) == 5 && s.holds(link.file(), set2(18, 10));
}

// Picks the first frame whose host has more than 8 bytes and ignores the others. Without one it
// returns before storing, so the features keep whatever they held.
void page_store_frame_features(const rule_view& s) {
  const page_node frame = s.page.nodes(TAG_FRAME).find(
      [](page_node node) { return node.url(ATTR_SRC).host().len > 8; });
  if (!frame) return;

  // Text and length are written together so that the two features of a link part can't disagree.
  const auto store = [&s](string_feature text, int_feature length, text_span part) {
    feat_set_string(s.state.features, text, part);
    feat_set_int(s.state.features, length, part.len);
  };
  const page_url link = frame.url(ATTR_SRC);
  store(FEAT_FRAME_HOST, FEAT_FRAME_HOST_LENGTH, link.host());
  store(FEAT_FRAME_PATH, FEAT_FRAME_PATH_LENGTH, link.path());
  store(FEAT_FRAME_FILE, FEAT_FRAME_FILE_LENGTH, link.file());
  store(FEAT_FRAME_QUERY, FEAT_FRAME_QUERY_LENGTH, link.query());
}

// ---- Data in bulk

namespace {

// A start tag whose text is longer than this and begins with little but name characters.
bool holds_encoded_text(page_node node, i64 longer_than) {
  const text_span text = node.child().text();
  // At least 61 of the first 100 bytes must be name characters, which leaves room for up to 39
  // others such as padding or line breaks. Sampling the start keeps the cost the same for very
  // long texts.
  return text.len > longer_than && text_count_class(text.first(100), CC_NAME) > 60;
}

page_node find_first_encoded_text(const rule_view& s) {
  // The order of tags takes precedence over the order in the page: a fitting div wins over an h3
  // that stands before it. The id must have 11 to 39 bytes.
  for (const html_tag_id tag : {TAG_DIV, TAG_H3, TAG_LI}) {
    const page_node found = s.page.nodes(tag, 5).find([](page_node node) {
      const i64 id_length = node.value(ATTR_ID).len;
      return id_length > 10 && id_length < 40 && holds_encoded_text(node, 10240);
    });
    if (found) return found;
  }
  return {};
}

// The offset of the tag near the end of the page, or of the style's end tag, that a very long
// stretch without tags follows.
position find_long_gap(const rule_view& s) {
  const page_node last = s.page.last_node();
  if (!last.is_end(TAG_SCRIPT) && !last.is_end(TAG_STYLE)) return NOT_FOUND;

  if (last.is(TAG_SCRIPT) && last.prev().is_end(TAG_HTML)) {
    // Here the script's end tag directly follows the end of the html element, and the distance
    // between the two is the gap. This case is final: a short gap gives NOT_FOUND without a look
    // at the styles.
    return last.offset() - last.prev().offset() > 65536 ? last.prev().offset() : NOT_FOUND;
  }
  if (last.is(TAG_STYLE) && s.loaded.len - last.offset() > 65536) {
    // The bytes behind the tag must exceed those before it by more than 65536. With 200000 bytes
    // and the tag at 60000, 200000 - 120000 = 80000 passes; with the tag at 80000 the result is
    // 40000 and the search fails.
    return s.loaded.len - 2 * last.offset() > 65536 ? last.offset() : NOT_FOUND;
  }
  // Start and end tags both count, so more than 6 means more than three complete style elements.
  if (s.page.count(TAG_STYLE) > 6) return NOT_FOUND;
  page_node style = s.page.first(TAG_STYLE);
  for (int tries = 0; tries < 3; ++tries, style = style.next_same()) {
    if (!style.is_start()) continue;
    // The body steps from a start tag to its end tag and the loop header from there to the next
    // start tag, so three tries cover up to three elements. The gap is measured from the end tag
    // to the node after it.
    style = style.next_same();
    if (style.is_end() && style.next().offset() - style.offset() > 65536) return style.offset();
  }
  return NOT_FOUND;
}

}  // namespace

bool page_is_mostly_encoded_texts(const rule_view& s) {
  const page_node first = find_first_encoded_text(s);
  if (!first) return false;

  const i64 first_id_length = first.value(ATTR_ID).len;
  i64 sum = first.child().text().len;
  i64 longest = 0;  // of the later ones
  for (const page_node node : first.next_same().onwards_same(10)) {
    const i64 id_length = node.value(ATTR_ID).len;
    // Later ids must resemble the first in length: with 20 bytes there, 11 to 29 are accepted
    // here. Their texts may be far shorter than the first, above 1024 bytes instead of 10240.
    if (id_length > first_id_length / 2 && id_length < first_id_length + 10 &&
        holds_encoded_text(node, 1024)) {
      sum += node.child().text().len;
      longest = std::max(longest, node.child().text().len);
    }
  }
  const i64 total = s.loaded.len;
  // For a page of 200000 bytes one later text must exceed 100000 and all counted texts together
  // 180000. As longest leaves out the first text, a page with a single encoded text can't match.
  return longest > 65536 && longest > total / 2 && sum > total - total / 10;
}

bool page_is_mostly_long_spans(const rule_view& s) {
  const i64 total = s.loaded.len;
  i64 sum = 0;
  i64 long_spans = 0;
  i64 steps = 0;
  position end = 0;  // a span without an end of its own keeps that of the one before
  for (const page_node span : s.page.nodes(TAG_SPAN)) {
    if (span.is_start() && span.has(ATTR_ID)) {
      const page_node closing = span.next_same();
      if (closing.is_end()) end = closing.offset();
      // An unclosed span is taken to run to the end of the page, but not until a long one has been
      // seen. Setting end to the total also makes the test at the bottom leave the loop after this
      // span is counted.
      if (!closing && long_spans > 0) end = total;
      if (span.offset() > 0 && end - span.offset() > 1024) {
        sum += *(end - span.offset());
        ++long_spans;
      }
    }
    // Steps count nodes, end tags included. If the first six have brought no long span, the walk
    // gives up.
    if (end >= total || (steps > 4 && sum == 0)) break;
    ++steps;
  }
  // At least two long spans must leave fewer than 8192 bytes of the page uncovered: in a page of
  // 100000 bytes their sum must be above 91808. Demanding a sum below the total rejects counts
  // that overlap.
  return long_spans > 1 && sum < total && total - sum < 8192;
}

bool page_has_program_between_tags(const rule_view& s) {
  // The 100 bytes begin at the tag before the gap, so both keywords must turn up, in this order,
  // right where the gap starts.
  return s.holds_in_order(s.page.span(find_long_gap(s), 100), {171, 1190});
}

// A script that writes out a program, which follows in hex digits without a break.
bool page_opens_with_program_dropper(const rule_view& s) {
  text_span head = s.loaded.first(4096);
  if (!(s.loaded[0] == '<' && s.begins_with(s.loaded.first(8), set2(265)) &&
        s.page.first_node().offset() >= 3 &&
        s.seek(head, {717, 1012, 750, 1425, 507, 602, 1190}))) {
    return false;
  }
  // The rest of head ends at 4096, so its offset is translated back into the full page to let the
  // program run on beyond that limit. More than 4096 bytes must follow, and a space among the
  // first 4096 rules it out.
  const text_span program = s.loaded.from(s.loaded.offset_of(head));
  return program.len > 4096 && !text_find_byte(program.first(4096), ' ');
}

bool page_has_shell_command_in_param(const rule_view& s) {
  // The first param with the three keywords in order is the one judged by both alternatives below;
  // later ones aren't tried.
  const page_node param = s.page.nodes(TAG_PARAM).find([&s](page_node node) {
    const text_span value = node.value(ATTR_VALUE);
    return node.length() > 100 && value.len > 100 && s.holds_in_order(value, {1621, 171, 557});
  });
  const text_span command = param.value(ATTR_VALUE);
  // Either the command makes up more than a quarter of a small page, so over 300 bytes in a page
  // of 1200, or it is of moderate length with another set of keywords and the page size doesn't
  // matter.
  return (command.len > s.loaded.len / 4 && between(s.loaded.len, 800, 2048) &&
          s.holds_all(command, {965, 171, 1259, 499})) ||
         (between(command.len, 100, 400) && s.holds_all(command, {557, 1090, 1610, 1449}));
}

// ---- Forms

namespace {

bool posts_to_php_script(const rule_view& s, text_span action) {
  // A longer action needs two keywords, while one under 20 bytes gets by with the second alone if
  // it has few other characters.
  return (action.len > 8 && s.rest_from(action, {481, 1327}) < 5) ||
         (action.len < 20 && stats_count_others(action) < 3 && s.rest_from(action, {1327}) < 5);
}

// The marks of a login form that this input carries: where to continue, and for which service.
i64 count_login_marks(const rule_view& s, page_node input) {
  const text_span value = input.value(ATTR_VALUE);
  // The second mark is sought in whatever the search for the first has left.
  text_span rest = input.value(ATTR_NAME);
  i64 marks = 0;
  if (s.seek(rest, {1459}) && input.has(ATTR_VALUE)) {
    rest = value;
    // The comparison adds 0 or 1. A value of 40 bytes or more skips the seek, so rest stays at the
    // whole value for the second mark.
    marks += value.len < 40 && s.seek(rest, {567});
  }
  return marks + (s.holds(rest, 465) && value.len < 5 && s.holds(value, 123));
}

i64 count_divs_at_start_of(page_node form) {
  i64 divs = 0;
  for (const page_node node : form.next().onwards(30)) {
    // Divs behind the form don't count. The end of the body serves as a second stop for a form
    // that is never closed.
    if (node.is_end(TAG_FORM) || node.is_end(TAG_BODY)) break;
    divs += node.is_start(TAG_DIV);
  }
  return divs;
}

bool title_names_provider(const rule_view& s) {
  return s.begins_with_any(s.page.title(), {set2(374), set2(1)});
}

bool is_provider_image(const rule_view& s, text_span source) {
  const auto holds_long = [&](keyword name) { return s.holds_longer_than(source, name, 4); };
  // The fourth keyword gets its own test because it counts only at a length of exactly three.
  return source.len > 8 &&
         (holds_long(set2(141, 32)) || holds_long(set2(278, 32)) || holds_long(set2(35, 32)) ||
          (s.length_of(set2(83, 32)) == 3 && s.holds(source, set2(83, 32))));
}

bool is_provider_option(const rule_view& s, page_node option) {
  const text_span text = option.child().text();
  return option.is_start(TAG_OPTION) && between(text.len, 3, 20) &&
         (s.holds_any(text, {set2(278), set2(35), set2(83), set2(269)}) ||
          (between(text.len, 6, 12) && text[0] == 'g' && s.holds(text, set2(22))));
}

}  // namespace

bool page_has_hidden_frame_before_mail_form(const rule_view& s) {
  const page_node frame = s.page.first(TAG_IFRAME);
  const page_node form = s.page.first(TAG_FORM);
  if (!(frame.offset() < form.offset() && s.holds_in_order(frame.value(ATTR_SRC), {781, 1316}) &&
        s.holds_in_order(frame.value(ATTR_STYLE), {258, 1057}) &&
        !frame.next_same().onwards_same().any([](page_node later) { return later.is_start(); }) &&
        s.holds_in_order(form.value(ATTR_ACTION), {1449, 414, 1327}))) {
    return false;
  }
  for (const page_node input : form.next().onwards(10)) {
    // The inputs have to follow the form tag without anything between them; the first other node
    // ends the walk. Name and value must fit in the same input.
    if (!input.is(TAG_INPUT)) break;
    if (s.holds(input.value(ATTR_NAME), 1459) &&
        s.holds_in_order(input.value(ATTR_VALUE), {567, 123})) {
      return true;
    }
  }
  return false;
}

bool page_has_copied_login_form(const rule_view& s) {
  const page_node form = s.page.first(TAG_FORM);
  const text_span action = form.value(ATTR_ACTION);
  // Keyword 567 is what count_login_marks seeks in the value of an input, yet it must be absent
  // from the action: the form mentions it but posts elsewhere.
  if (!(s.holds(form.value(ATTR_ID), 1466) && !s.holds(action, 567) &&
        posts_to_php_script(s, action))) {
    return false;
  }
  i64 named_inputs = 0;
  i64 marks = 0;
  for (const page_node node : form.next().onwards()) {
    if (node.is(TAG_FORM)) break;
    if (!node.is(TAG_INPUT) || node.value(ATTR_NAME).empty()) continue;
    marks += count_login_marks(s, node);
    // The answer falls at the tenth input with a name, whose marks are already included. Exactly
    // two marks are needed, later inputs aren't read, and a form with fewer than ten named inputs
    // gives false.
    if (++named_inputs == 10) return marks == 2;
  }
  return false;
}

bool page_has_form_on_styled_body(const rule_view& s) {
  const text_span style = s.page.first(TAG_BODY).value(ATTR_STYLE);
  const page_node form = s.page.first(TAG_FORM);
  const text_span action = form.value(ATTR_ACTION);
  // The shortest style accepted has 51 bytes, so the slices of 50 and 30 bytes always fit, though
  // they may overlap.
  if (!((between(style.len, 51, 99) || style.len > 32768) &&
        s.holds_all(style.first(50), {set2(97), set2(91)}) &&
        s.holds_all(style.last(30), {set2(317), set2(332)}) && action.len > 4 && action.len < 32 &&
        ends_in_php(s, action))) {
    return false;
  }
  const position end = form.next_same().offset();
  // Two form tags mean one closed form, a single tag an unclosed one. In a page of 40000 bytes the
  // closed form must span more than 1024 and end past 20000, the unclosed one must start past
  // 10000.
  return ((s.page.count(TAG_FORM) == 2 && end - form.offset() > 1024 && end > s.loaded.len / 2) ||
          (s.page.count(TAG_FORM) == 1 && form.offset() > s.loaded.len / 4)) &&
         between(count_divs_at_start_of(form), 2, 4);
}

// Nearly every form, but not all, posts to a PHP script that is named after a mail provider.
bool page_has_form_per_provider(const rule_view& s) {
  const i64 named = s.page.start_tags(TAG_FORM).count([&s](page_node form) {
    const text_span action = form.value(ATTR_ACTION);
    return between(form.length(), 51, 199) && between(action.len, 6, 31) && s.holds(action, 1327) &&
           s.holds_any(action, {1645, 964, 855, 517, 1642});
  });
  // The tag count includes end tags, hence the half. With five forms, three or four named ones
  // match; five don't, since at least one form has to be different.
  const i64 forms = s.page.count(TAG_FORM) / 2;
  return named >= 3 && named < forms && forms - named <= 2;
}

bool page_has_form_named_after_title(const rule_view& s) {
  const page_node form = s.page.start_tags(TAG_FORM).find([&s](page_node node) {
    const text_span action = node.value(ATTR_ACTION);
    return action.len > 4 && ends_in_php(s, action);
  });
  const text_span action = form.value(ATTR_ACTION);
  // Reads the stored title, so FEAT_TITLE must have been set before this rule runs. The action may
  // be about ten bytes longer than the title: with the title "login", "login.php" has 9 bytes and
  // fits the range from 5 to 15.
  const text_span title = s.feature(FEAT_TITLE);
  return between(action.len, title.len, title.len + 10) && text_contains(action, title);
}

bool page_has_lure_on_submit(const rule_view& s) {
  const text_span action = s.page.first(TAG_FORM).value(ATTR_ACTION);
  if (!(between(action.len, 4, 16) && ends_in_php(s, action))) return false;

  // Only the first submit input with a label is judged. Skipping empty labels keeps a blank button
  // from hiding a later one.
  const page_node submit = s.page.start_tags(TAG_INPUT).find([&s](page_node input) {
    return s.begins_with(input.value(ATTR_TYPE), set2(216)) && !input.value(ATTR_VALUE).empty();
  });
  const text_span label = submit.value(ATTR_VALUE);
  // A longer label is tested at both ends, in its first 3 and last 4 bytes, so its middle may
  // vary. A label of at most 9 bytes just has to begin with another keyword.
  return (between(label.len, 10, 20) && s.begins_with(label.first(3), set2(283)) &&
          s.begins_with(label.last(4), set2(37))) ||
         (label.len <= 9 && s.begins_with(label, set2(242)));
}

verdict page_judge_provider_menu(const rule_view& s) {
  const page_node form = s.page.first(TAG_FORM);
  const text_span action = form.value(ATTR_ACTION);
  // The next form tag must be an end tag, so the form is closed before another opens. An action of
  // "#" is accepted as well as one with the keyword.
  if (!((action == "#" || (action.len > 4 && s.holds(action, 1327))) && form.next_same().is_end() &&
        has_provider_menu(s, form, 401, 1023) && loads_menu_plugin(s))) {
    return NO_MATCH;
  }
  const text_span heading = s.page.text_of(TAG_H2);
  const bool is_branded =
      (heading.len > s.length_of(set2(211, 45)) && s.holds(heading, set2(211))) ||
      title_names_provider(s);
  // A menu without a known name still gives a verdict, but under another id and with 5 instead of
  // 38.
  return is_branded ? verdict{20523, 38} : verdict{20402, 5};
}

bool page_has_form_with_menu_plugin(const rule_view& s) {
  const text_span action = s.page.first(TAG_FORM).value(ATTR_ACTION);
  const auto is_script_file = [&s](page_url link) {
    return link.is(URL_EXTENSION_JS) || s.holds(link.file(), 1657);
  };
  // Unlike page_judge_provider_menu, this demands the provider's name in the title and has no
  // weaker result without it. The predicate passed along widens the accepted plugin links from the
  // JS extension to files that hold the keyword.
  return (action == "#" || (action.len >= 5 && ends_in_php(s, action))) &&
         loads_menu_plugin(s, is_script_file) && title_names_provider(s);
}

bool page_has_form_opening_with_providers(const rule_view& s) {
  const page_node form = s.page.start_tags(TAG_FORM).find([&s](page_node node) {
    const text_span action = node.value(ATTR_ACTION);
    return between(action.len, 4, 16) && ends_in_php(s, action);
  });
  // The select has to be the very first node inside the first form that fits; a label or an input
  // before it gives false.
  const page_node select = form.next();
  if (!select.is(TAG_SELECT)) return false;

  const position end = select.next_same().offset();
  i64 providers = 0;
  // The next select tag, normally the end tag, bounds the walk, so options of a later menu aren't
  // counted.
  for (page_node node = select.next(); node.offset() < end; node = node.next()) {
    providers += is_provider_option(s, node);
  }
  return between(providers, 4, 6);
}

bool page_has_table_of_provider_images(const rule_view& s) {
  const page_node table = s.page.first(TAG_TABLE);
  const position end = table.next_same().offset();
  const i64 images = table.onwards(50).count([&](page_node node) {
    // The end is the offset of the next table tag of either kind, so a nested table cuts the count
    // short as well.
    return node.offset() < end && node.is(TAG_IMG) && is_provider_image(s, node.value(ATTR_SRC));
  });
  // Either there is one image for each table cell on the page, or there are about four to six.
  // Asking for at least one image keeps a page without cells and images from matching as 0 == 0.
  return images >= 1 && (s.page.count(TAG_TD) / 2 == images || between(images, 4, 6));
}

bool page_has_three_linked_provider_images(const rule_view& s) {
  const auto is_linked_provider = [&s](page_node image) {
    const text_span label = image.value(ATTR_ALT);
    // The image must come directly after a link tag, which is how it is taken to be clickable. The
    // same image needs both a fitting label and a fitting source.
    return image.is_start() && image.prev().is(TAG_A) && between(label.len, 10, 14) &&
           s.holds(label, set2(374)) &&
           s.holds_any(image.value(ATTR_SRC), {set2(278), set2(35), set2(83)});
  };
  return s.page.nodes(TAG_IMG).count(is_linked_provider) >= 3;
}

// ---- Links and refreshes

namespace {

// Whether all but 100 of the bytes before the last 100 are digits and commas.
bool is_list_of_numbers(text_span text) {
  // The text must have at least 100 bytes, which the caller ensures by asking for more than 1024.
  // For 1500 bytes the list has 1400, of which at least 1300 must be digits or commas.
  const text_span list = text.first(text.len - 100);
  return stats_count_digits(list) + text_count_byte(list, ',') >= text.len - 200;
}

bool is_refresh(const rule_view& s, page_node meta) {
  return s.begins_with(meta.value(ATTR_HTTP_EQUIV), 906);
}

bool passes_mail_address(const rule_view& s, text_span content) {
  // Cutting off the last 10 bytes means that a '?' must have at least that much behind it. Callers
  // pass a content of 50 bytes or more, so the subtraction stays positive.
  const position query = text_find_byte(content.first(content.len - 10), '?', 20);
  // The '@' is sought from the '?' up to four bytes before the end, which leaves space for a
  // domain behind it.
  return s.begins_with(content.sub(query + 1, 5), set2(28)) && !s.holds(content, set2(258)) &&
         text_find_byte(content.slice(query, content.len - 4), '@');
}

}  // namespace

// A link into the help centre's search that carries a command in character codes.
bool page_opens_with_help_centre_link(const rule_view& s) {
  const page_node anchor = s.page.first(TAG_A);
  const page_url link = anchor.url(ATTR_HREF);
  const text_span full = link.full();
  if (!(anchor.is_start() && full.len > 1024 && full.len < 4096 && link.is(URL_SCHEME_HCP))) {
    return false;
  }
  const position rest = s.rest_from(full, {1232, 55, 1389, 1623, 965, 616, 763});
  if (rest > 100 && full.len - rest > 1024) return true;

  text_span codes = full;
  // The same sequence as above except for the fifth keyword. Here the seek leaves what follows the
  // last keyword, and that remainder must be a list of numbers of 1025 to 2047 bytes.
  return s.seek(codes, {1232, 55, 1389, 1623, 839, 616, 763}) && codes.len > 1024 &&
         codes.len <= 2047 && is_list_of_numbers(codes);
}

bool page_has_long_download_link(const rule_view& s) {
  return s.page.nodes(TAG_A).any([&s](page_node anchor) {
    const page_url link = anchor.url(ATTR_HREF);
    const text_span text = anchor.child().text();
    return between(link.full().len, 200, 500) && s.holds(link.host(), set2(21, 32)) &&
           s.holds(link.full().first(50), set2(340, 32)) && between(text.len, 15, 40) &&
           s.holds(text, set2(242, 32));
  });
}

// Every link is "#" or empty, and all but one or two of them carry a known label.
bool page_links_lead_nowhere(const rule_view& s) {
  i64 dead = 0;
  i64 labelled = 0;
  for (const page_node anchor : s.page.nodes(TAG_A)) {
    const text_span text = anchor.child().text();
    const text_span target = anchor.value(ATTR_HREF);
    // End tags have no href and drop out here. A link without href or text is skipped too, yet it
    // still counts in the total below and so prevents a match.
    if (!anchor.has(ATTR_HREF) || text.empty()) continue;
    if (target == "#") {
      ++dead;
      labelled += s.holds_any(text, {set2(2), set2(65)});
    } else if (target.empty() && s.holds(text, set2(374))) {
      ++dead;
      ++labelled;
    }
  }
  // With eight links all eight must be dead, and six or seven of them labelled. Eight labelled
  // links fail, because at least one must be without a label.
  return s.page.count(TAG_A) / 2 == dead && labelled < dead && dead - labelled <= 2;
}

bool page_has_link_with_long_file_name(const rule_view& s) {
  // The search settles on the first link whose file name is longer than its host; if the keywords
  // don't fit that one, later links aren't tried.
  const page_node anchor = s.page.nodes(TAG_A).find([](page_node node) {
    const page_url link = node.url(ATTR_HREF);
    return node.child() && (link.is(URL_SCHEME_HTTP) || link.is(URL_SCHEME_HTTPS)) &&
           between(link.host().len, 10, 20) && link.host().len < link.file().len;
  });
  const page_url link = anchor.url(ATTR_HREF);
  return s.holds(link.host(), set2(374)) && s.holds(link.file().first(10), set2(331));
}

bool page_has_early_long_link_to(const rule_view& s, keyword host_mark) {
  const page_node anchor = s.page.nodes(TAG_A, 4).find([](page_node node) {
    const page_url link = node.url(ATTR_HREF);
    return node.is_start() && between(link.full().len, 100, 200) && link.is(URL_SCHEME_HTTP);
  });
  // Scheme and length select the link, and the host is checked afterwards. A fitting link behind
  // the selected one therefore has no effect, unlike in page_has_early_named_link_to, where any of
  // the visited links may match.
  return s.holds(anchor.url(ATTR_HREF).host(), host_mark);
}

bool page_has_early_named_link_to(const rule_view& s, keyword host_mark) {
  return s.page.nodes(TAG_A, 20).any([&](page_node anchor) {
    const page_url link = anchor.url(ATTR_HREF);
    return anchor.is_start() && link.is(URL_SCHEME_HTTP) && link.query().len == 0 &&
           link.file().len > link.full().len / 3 && between(link.host().len, 16, 25) &&
           s.holds(link.host(), host_mark);
  });
}

bool page_has_two_php_choices(const rule_view& s) {
  bool has_first = false;
  bool has_second = false;
  for (const page_node anchor : s.page.nodes(TAG_A)) {
    const text_span target = anchor.value(ATTR_HREF);
    if (!(anchor.is_start() && between(target.len, 8, 16) && ends_in_php(s, target))) continue;
    // The two targets may come in either order, but each link counts for one of them, so two
    // separate links are needed.
    if (s.begins_with(target, set2(71))) {
      has_first = true;
    } else if (s.begins_with(target, set2(32))) {
      has_second = true;
    }
  }
  return has_first && has_second;
}

bool page_links_to_subdomain(const rule_view& s, page_node node, keyword label) {
  const text_span host = node.url(ATTR_HREF).host();
  const i64 length = s.length_of(label);
  // The dot right behind the label makes sure that it is the complete first part of the host and
  // not just the start of a longer name. With a label of 5 bytes the host needs at least 11, which
  // also keeps host[5] in range.
  return host.len > 2 * length && s.begins_with(host, label) && host[length] == '.';
}

bool page_refreshes_with_mail_address(const rule_view& s) {
  const page_node meta = s.page.nodes(TAG_META).find([&s](page_node node) {
    return is_refresh(s, node) && between(node.value(ATTR_CONTENT).len, 50, 150);
  });
  const text_span content = meta.value(ATTR_CONTENT);
  // Testing meta first matters: passes_mail_address subtracts from the content's length and relies
  // on the minimum that the search has set. The last keyword is an exception that overrides both
  // alternatives.
  return meta && (s.holds(content, set2(304)) || passes_mail_address(s, content)) &&
         !s.holds(content, set2(31));
}

bool page_refreshes_to_subdomain(const rule_view& s) {
  const page_node meta = s.page.nodes(TAG_META).find([&s](page_node node) {
    return node.is_empty_tag() && is_refresh(s, node) && node.value(ATTR_CONTENT).len > 40;
  });
  const text_span content = meta.value(ATTR_CONTENT);
  const position label_end = s.find(content, set2(110)) + s.length_of(set2(110, 45));
  // The byte right after the keyword must be a dot with something behind it. A keyword of 6 bytes
  // found at 12 puts the dot at content[18], and the length test keeps that index in range.
  return label_end + 1 < content.len && content[label_end] == '.';
}
