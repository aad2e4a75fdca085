// The page rules that judge a document as a whole. Most weigh its counts of tags, end tags among
// them, against its length, and then look at its links, its forms and its title.

#include "rules/html/page_document_walks.h"
#include "rules/html/page_rules.h"

namespace {

// Both bounds belong to the range. End tags count as well, so a range of 1 to 2 fits a single
// element with or without its end tag, and a limit is best read as tags, not elements.
bool count_between(const rule_view& s, html_tag_id tag, i64 min, i64 max) {
  return between(s.page.count(tag), min, max);
}

// A block is either two numbers with a predicate, a function that is handed a reporter, or a lone
// function that returns its own result. Within the predicates, && puts lengths and counts before
// the page_ helpers, so a new cheap test belongs ahead of the helper call it is meant to spare.
constexpr rule_block BLOCKS[] = {
    {[](const rule_view& s, rule_reporter& reporter) {
      if (s.size < 150000) page_report_untyped_scripts(s, reporter);
    }},
    {30310, 28,
     [](const rule_view& s) {
       return s.loaded.len < 1000 && s.page.has(TAG_IFRAME) && s.page.title().len > 7 &&
              s.begins_with(s.page.title(), set2(178)) && page_has_five_videos_and_a_lookalike(s);
     }},
    {[](const rule_view& s, rule_reporter& reporter) {
      if (between(s.size, 20001, 69999)) page_report_frames_in_positioned_divs(s, reporter);
    }},
    {[](const rule_view& s, rule_reporter& reporter) {
      if (s.size < 100000) page_report_short_script_links(s, reporter);
    }},
    {30354, 28,
     [](const rule_view& s) {
       return s.size < 1000 && s.page.node_count() <= 14 && page_ends_in_hidden_php_frame(s);
     }},
    // Nothing but a link, and a refresh that follows it after two seconds.
    {60003, 43,
     [](const rule_view& s) {
       if (!(s.size < 300 && s.page.node_count() <= 14)) return false;
       const page_node meta = s.page.first(TAG_META);
       const text_span content = meta.value(ATTR_CONTENT);
       const text_span target = s.page.first(TAG_A).value(ATTR_HREF);
       // The lengths pin down the form of the refresh: a target of 11 characters needs a content
       // of 17, which is "2;", the target and four more characters, just enough for "url=". The
       // minimum of 11 also keeps an empty link out, since an empty text is contained in any
       // content.
       return !s.page.has(TAG_BODY) && s.page.has(TAG_FONT) &&
              s.holds(meta.value(ATTR_HTTP_EQUIV), 906) && target.len >= 11 &&
              content.len == target.len + 6 && content.starts_with("2;") &&
              text_contains(content, target);
     }},
    {[](const rule_view& s, rule_reporter& reporter) {
      if (s.size < 10000) page_report_php_scripts_with_id(s, reporter);
    }},
    {20083, 27,
     [](const rule_view& s) { return s.size >= 4097 && page_opens_with_help_centre_link(s); }},
    {page_judge_script_between_hex_marks},
    {20112, 27,
     [](const rule_view& s) {
       // The keyword looked for in the first 50 characters is also the one that opens the sequence
       // given to rest_from, so the short look spares the longer search on pages that do not start
       // this way.
       return between(s.loaded.len, 401, 799) && s.page.node_count() < 4 &&
              s.holds(s.loaded.first(50), 1385) &&
              s.rest_from(s.loaded, {1385, 451, 81, 340, 22, 340, 22, 772, 626, 772}) <= 49;
     }},
    // A refresh for browsers that run no script.
    {20145, 38,
     [](const rule_view& s) {
       // Only the node right after the first noscript tag is examined. A refresh that stands
       // further on, or in a second noscript, does not match.
       const page_node meta = s.page.first(TAG_NOSCRIPT).next();
       return meta.is(TAG_META) && s.holds(meta.value(ATTR_HTTP_EQUIV), 906) &&
              s.holds_any(meta.text(), {596, 1511});
     }},
    {20149, 27,
     [](const rule_view& s) {
       return between(s.loaded.len, 81921, 204799) && page_is_mostly_encoded_texts(s);
     }},
    {20229, 38, page_has_hidden_frame_before_mail_form},
    {20230, 38, page_has_copied_login_form},
    {20367, 38,
     [](const rule_view& s) {
       // Scripts must make up less than a tenth of the nodes: with 500 nodes, 49 scripts pass (490
       // < 500) and 50 do not. Multiplying instead of dividing avoids rounding. From 991 nodes on,
       // the fixed limit of 99 scripts is the tighter one.
       return s.page.node_count() > 200 && s.page.script_count() < 100 &&
              10 * s.page.script_count() < s.page.node_count() && page_has_script_with_tiny_name(s);
     }},
    {20416, 38,
     [](const rule_view& s) {
       return between(s.loaded.len, 102401, 524287) && page_has_program_between_tags(s);
     }},
    {20464, 38,
     [](const rule_view& s) {
       // Two button tags are what one button and its end tag give. The form, the inputs and the
       // links have lower limits too, so a page that lacks one of these is ruled out before
       // page_has_form_on_styled_body runs.
       return s.page.node_count() <= 99 && count_between(s, TAG_FORM, 1, 2) &&
              count_between(s, TAG_INPUT, 2, 4) && s.page.count(TAG_BUTTON) == 2 &&
              count_between(s, TAG_DIV, 6, 40) && count_between(s, TAG_LINK, 1, 3) &&
              s.page.title().len > 10 && s.begins_with(s.page.title(), set2(166)) &&
              page_has_form_on_styled_body(s);
     }},
    {20466, 38,
     [](const rule_view& s) {
       // This shares the title's opening with 20464 but sets no minimum for the tags, so a page
       // without a form or a button can match. The title has to make up for that: 41 to 49 long,
       // and holding a second keyword.
       return s.page.node_count() <= 99 && s.page.count(TAG_FORM) <= 2 &&
              s.page.count(TAG_INPUT) <= 4 && s.page.count(TAG_BUTTON) <= 2 &&
              s.page.count(TAG_DIV) <= 40 && s.page.count(TAG_LINK) <= 3 &&
              between(s.page.title().len, 41, 49) && s.begins_with(s.page.title(), set2(166)) &&
              s.holds(s.page.title(), set2(137));
     }},
    {20465, 38,
     [](const rule_view& s) {
       // One title and its end tag count as 2, so the minimum of 3 asks for title tags beyond a
       // single complete title.
       return s.page.node_count() > 100 && s.page.count(TAG_SCRIPT) <= 19 &&
              count_between(s, TAG_TITLE, 3, 10) && page_has_script_after_title(s);
     }},
    {20507, 27,
     [](const rule_view& s) {
       const i64 nodes = s.page.node_count();
       const i64 objects = s.page.count(TAG_OBJECT);
       // At least half of the nodes must be object tags: 9 nodes need 5 of them, since 2 * 4 is
       // only 8. Without objects the range shrinks to 0, which a page of one or more nodes cannot
       // meet. At most 9 nodes in over 400000 bytes means that nearly all of the page is content,
       // not markup.
       return between(s.size, 400001, 599999) && s.loaded.len > 65536 && between(nodes, 1, 9) &&
              between(nodes, objects, 2 * objects) && page_opens_with_program_dropper(s);
     }},
    // A login form that lets its victim choose a mail provider.
    {[](const rule_view& s) {
      if (!(between(s.loaded.len, 16385, 65535) && count_between(s, TAG_SCRIPT, 4, 13) &&
            between(s.page.node_count(), 81, 799) && count_between(s, TAG_FORM, 1, 4) &&
            count_between(s, TAG_SELECT, 1, 4))) {
        // This block returns a result instead of true or false, so a page outside the counts has
        // to answer NO_MATCH itself. For the others, the answer of page_judge_provider_menu is
        // passed on as it is.
        return NO_MATCH;
      }
      return page_judge_provider_menu(s);
    }},
    {20524, 38,
     [](const rule_view& s) {
       const i64 forms = s.page.count(TAG_FORM);
       const i64 inputs = s.page.count(TAG_INPUT);
       // s.len and s.loaded.len are different measures: one must stay below 1024 while the other
       // is at least 40001, so they cannot be swapped. The inputs follow the forms: 8 form tags
       // allow 9 to 23 input tags, and 15 allow 16 to 44.
       return between(s.loaded.len, 40001, 79999) && s.len < 1024 && between(forms, 8, 15) &&
              inputs > forms && inputs < 3 * forms && count_between(s, TAG_SCRIPT, 4, 9) &&
              s.begins_with_any(s.page.title(), {set2(1), set2(374)}) &&
              page_has_form_per_provider(s);
     }},
    // A login form for an office suite that promises a file.
    {20538, 38,
     [](const rule_view& s) {
       return between(s.loaded.len, 2048, 8192) && s.page.node_count() < 200 &&
              s.page.script_count() <= 3 && s.page.count(TAG_FORM) == 2 &&
              count_between(s, TAG_INPUT, 2, 4) &&
              s.holds_all(s.page.title(), {set2(182), set2(151)}) && page_has_lure_on_submit(s);
     }},
    // A tiny object in a mail.
    {20541, 38,
     [](const rule_view& s) {
       // The object is fetched before the counts are tested, but its width and height are read
       // only after the count of 2 has shown that there is an object tag. The sides must be equal
       // as well as small, so 4 by 4 passes and 4 by 1 does not.
       const page_node object = s.page.first(TAG_OBJECT);
       return between(s.loaded.len, 800, 8192) && s.page.node_count() < 300 &&
              between(s.page.script_count(), 1, 3) && s.page.count(TAG_OBJECT) == 2 &&
              object.width() == object.height() && object.height() <= 4 &&
              count_between(s, TAG_PARAM, 2, 6) && s.feature(FEAT_ORIGIN_MSG) &&
              page_has_shell_command_in_param(s);
     }},
    {20542, 38,
     [](const rule_view& s) {
       return between(s.loaded.len, 16384, 32768) && s.page.count(TAG_FORM) == 2 &&
              count_between(s, TAG_SCRIPT, 6, 12) && count_between(s, TAG_INPUT, 3, 8) &&
              between(s.page.node_count(), 81, 799) && page_has_form_with_menu_plugin(s);
     }},
    {20572, 38,
     [](const rule_view& s) {
       const i64 total = s.loaded.len;
       const i64 nodes = s.page.node_count();
       // The node limits scale with the length and are then capped: 2000 bytes allow 11 to 25
       // nodes, and 4000 allow 20 to 49, where the scaled limit alone would be 50. The two link
       // tags asked for here are what makes the first link below worth reading.
       if (!(between(total, 2000, 6000) && between(nodes, 11, 49) &&
             between(nodes, total / 200, total / 80) && s.page.count(TAG_A) == 2 &&
             count_between(s, TAG_DIV, 2, 4) && s.page.script_count() <= 2 &&
             count_between(s, TAG_STYLE, 1, 2))) {
         return false;
       }
       const page_url link = s.page.first(TAG_A).url(ATTR_HREF);
       // With 4000 bytes the link must be 100 to 400 long, and a link of 120 needs a query of at
       // least 61. The host must hold the text of the set and also be longer than it, so a host
       // that consists of that text alone does not match.
       return between(link.full().len, total / 40, total / 10) &&
              between(link.host().len, 15, 30) && link.query().len > link.full().len / 2 &&
              s.length_of(set2(361, 32)) < link.host().len && s.holds(link.host(), set2(361, 32));
     }},
    {20594, 38,
     [](const rule_view& s) {
       return between(s.loaded.len, 2048, 8192) && s.page.node_count() < 100 &&
              count_between(s, TAG_A, 1, 3) && page_has_long_download_link(s);
     }},
    {20631, 38,
     [](const rule_view& s) {
       const i64 tables = s.page.count(TAG_TABLE);
       // The cells are weighed against the tables: 2 table tags need 8 to 12 cell tags, and 4 need
       // 16 to 24. Where all tags are closed, both counts double and the ratio stays at 4 to 6
       // cells a table.
       return between(s.loaded.len, 8192, 16384) && between(s.page.node_count(), 100, 299) &&
              between(tables, 2, 4) && count_between(s, TAG_TD, 4 * tables, 6 * tables) &&
              s.holds_longer_than(s.feature(FEAT_TITLE), set2(1, 32), 4) &&
              page_has_table_of_provider_images(s);
     }},
    {20632, 38,
     [](const rule_view& s) {
       const i64 total = s.loaded.len;
       const i64 nodes = s.page.node_count();
       // The density limits are strict and the divisions round down: 16384 bytes give 54 and 163,
       // so 55 to 162 nodes pass.
       return between(total, 16384, 65536) && nodes > total / 300 && nodes < total / 100 &&
              count_between(s, TAG_OPTION, 51, 119) && count_between(s, TAG_A, 2, 16) &&
              count_between(s, TAG_SELECT, 1, 2) && count_between(s, TAG_FORM, 1, 2) &&
              between(s.feature(FEAT_TITLE).len, 20, 40) &&
              s.holds_all(s.feature(FEAT_TITLE), {set2(295), set2(374)}) &&
              page_links_lead_nowhere(s);
     }},
    {20633, 38,
     [](const rule_view& s) {
       const i64 total = s.loaded.len;
       const i64 nodes = s.page.node_count();
       const i64 images = s.page.count(TAG_IMG);
       const i64 forms = s.page.count(TAG_FORM);
       // The link tags must lie between one and two times the form tags, so 12 link tags, which
       // six closed links give, go with 6 to 12 form tags. An img has no end tag, so its count is
       // that of the images themselves.
       return between(total, 32768, 131072) && nodes > total / 300 && nodes < total / 100 &&
              count_between(s, TAG_OPTION, 101, 149) && count_between(s, TAG_A, 10, 20) &&
              between(images, 7, 9) && count_between(s, TAG_A, images, 3 * images) &&
              count_between(s, TAG_SELECT, 1, 2) && forms >= 4 &&
              count_between(s, TAG_A, forms, 2 * forms) &&
              between(s.feature(FEAT_TITLE).len, 6, 12) &&
              s.holds(s.feature(FEAT_TITLE), set2(1)) && page_has_three_linked_provider_images(s);
     }},
    {20634, 38,
     [](const rule_view& s) {
       const i64 total = s.loaded.len;
       const i64 nodes = s.page.node_count();
       // The density begins where that of 20632 and 20633 ends: 20000 bytes need 201 to 499 nodes
       // here, but fewer than 200 there. A page can therefore not match this block and one of
       // those two.
       return between(total, 10240, 32768) && nodes > total / 100 && nodes < total / 40 &&
              count_between(s, TAG_OPTION, 81, 109) && count_between(s, TAG_A, 25, 40) &&
              count_between(s, TAG_IMG, 3, 10) && count_between(s, TAG_SELECT, 2, 4) &&
              count_between(s, TAG_FORM, 2, 4) && s.feature(FEAT_TITLE_NAMES_SERVICE) &&
              page_has_form_opening_with_providers(s);
     }},
    {20635, 38,
     [](const rule_view& s) {
       return between(s.loaded.len, 10240, 32768) && s.page.node_count() < 200 &&
              count_between(s, TAG_FORM, 2, 6) && count_between(s, TAG_DIV, 50, 100) &&
              count_between(s, TAG_IMG, 1, 5) && count_between(s, TAG_A, 4, 20) &&
              count_between(s, TAG_INPUT, 10, 30) && count_between(s, TAG_SPAN, 1, 4) &&
              s.feature(FEAT_TITLE_NAMES_SERVICE) && between(s.feature(FEAT_TITLE).len, 25, 45) &&
              s.holds_all(s.feature(FEAT_TITLE), {set2(295), set2(71)}) &&
              page_has_form_named_after_title(s);
     }},
    {20640, 38,
     [](const rule_view& s) {
       return between(s.loaded.len, 300, 102400) && s.page.node_count() < 100 &&
              count_between(s, TAG_A, 2, 4) && s.page.count(TAG_DIV) <= 39 &&
              s.page.script_count() == 0 && page_has_link_with_long_file_name(s);
     }},
    // This reports nothing: the host's rules judge the frame.
    {[](const rule_view& s, rule_reporter&) {
      // The stored features are the whole effect of this block, so changing this condition changes
      // what the host's rules get to see. There is no lower limit for the frames: a page without a
      // frame tag also reaches the helper.
      if (between(s.loaded.len, 1024, 8192) && s.page.count(TAG_FRAME) < 3) {
        page_store_frame_features(s);
      }
    }},
    // A coin miner that was appended to an XML file.
    {[](const rule_view& s, rule_reporter& reporter) {
      if (between(s.loaded.len, 500, 524288) && s.feature(FEAT_BEGINS_WITH_XML) &&
          s.page.node_count() <= 99) {
        page_report_miner_at_end(s, reporter);
      }
    }},
    {20669, 27,
     [](const rule_view& s) {
       // With at least 120000 bytes in at most 80 nodes, a node averages 1500 bytes or more. The
       // last node must be a span tag, so a page that closes other elements after its spans does
       // not match.
       return between(s.loaded.len, 120000, 150000) && between(s.page.node_count(), 40, 80) &&
              s.page.last_node().is(TAG_SPAN) && count_between(s, TAG_SPAN, 6, 9) &&
              page_is_mostly_long_spans(s);
     }},
    {20673, 27,
     [](const rule_view& s) {
       // These tests come first so that a script tag is known to exist before its link is taken
       // apart below.
       if (!(between(s.loaded.len, 500, 2048) && count_between(s, TAG_SCRIPT, 1, 2) &&
             s.feature(FEAT_BEGINS_WITH_XML) && s.page.node_count() <= 19)) {
         return false;
       }
       const page_node script = s.page.first(TAG_SCRIPT);
       const page_url link = script.url(ATTR_SRC);
       return between(script.length(), 100, 200) && link.is(URL_EXTENSION_PHP) &&
              link.host().len == 20 && s.holds(link.host(), set2(77)) &&
              between(link.query().len, 30, 60) && s.holds(link.query(), set2(127));
     }},
    {20731, 38,
     [](const rule_view& s) {
       return between(s.loaded.len, 2048, 8192) && s.page.script_count() == 0 &&
              s.page.node_count() < 150 && count_between(s, TAG_A, 2, 30) &&
              s.page.count(TAG_DIV) <= 39 && page_has_early_long_link_to(s, set2(313));
     }},
    {20817, 38,
     [](const rule_view& s) {
       // The two length ranges leave a gap: a page of 601 to 999 bytes does not match.
       return (between(s.loaded.len, 100, 600) || between(s.loaded.len, 1000, 3000)) &&
              s.page.node_count() < 30 && s.page.count(TAG_A) == 0 &&
              count_between(s, TAG_META, 1, 3) && page_refreshes_with_mail_address(s);
     }},
    // A refresh, in a page that hidden text fills.
    {20771, 38,
     [](const rule_view& s) {
       const i64 total = s.loaded.len;
       if (!(between(total, 300, 2048) && between(s.page.node_count(), 4, 8) &&
             s.page.count(TAG_META) == 2 && s.page.count(TAG_DIV) <= 3)) {
         return false;
       }
       // Of the two meta tags that the count asks for, the second must be the refresh; the first
       // is not examined.
       const page_node meta = s.page.first(TAG_META).next_same();
       const text_span content = meta.value(ATTR_CONTENT);
       const page_node div = s.page.first(TAG_DIV);
       const position hidden = div.child().length();
       // The length of the div is that of its tag alone: it stays below 40 while the child has to
       // exceed 100 even in the shortest page. The share asked of the hidden text grows with the
       // page: 500 bytes need more than 166, and 1500 need more than 750.
       return s.holds(meta.value(ATTR_HTTP_EQUIV), 906) && between(content.len, 50, 150) &&
              div.length() < 40 && s.holds(div.value(ATTR_STYLE), 967) &&
              s.holds(content.last(8), 693) &&
              ((total < 600 && hidden > total / 3) || (total > 600 && hidden > total / 2));
     }},
    {20773, 38,
     [](const rule_view& s) {
       const i64 nodes = s.page.node_count();
       // Link tags make up a quarter to a half of the nodes: 1000 nodes need 250 to 500, or 125 to
       // 250 closed links. The title and the early link are tested against the same set, so a
       // change to one belongs in the other too.
       return between(s.loaded.len, 16384, 65536) && nodes > 500 && nodes < 1500 &&
              count_between(s, TAG_A, nodes / 4, nodes / 2) &&
              between(s.page.title().len, 20, 50) && s.holds(s.page.title(), set2(181)) &&
              page_has_early_named_link_to(s, set2(181));
     }},
    {20792, 38,
     [](const rule_view& s) {
       if (!(between(s.loaded.len, 3000, 6000) && between(s.page.node_count(), 31, 79) &&
             between(s.page.title().len, 10, 30) && s.begins_with(s.page.title(), set2(71)) &&
             s.holds(s.page.title(), set2(215)))) {
         return false;
       }
       const auto is_marked = [&s](page_node node) {
         return page_links_to_subdomain(s, node, set2(145));
       };
       // The count of link tags chooses what is judged. With 2 to 4 of them the links alone
       // decide, and a base tag that would match is not looked at; with fewer or more, only the
       // base tags can bring a match.
       if (count_between(s, TAG_A, 2, 4)) return s.page.nodes(TAG_A).any(is_marked);
       return count_between(s, TAG_BASE, 1, 2) && s.page.nodes(TAG_BASE).any(is_marked);
     }},
    {20796, 38,
     [](const rule_view& s) {
       // Unlike in 20792, the base must also be an empty tag, and links are not considered. The
       // lambda is built up front but called only once the counts and the title have passed.
       const auto is_marked = [&s](page_node base) {
         return base.is_empty_tag() && page_links_to_subdomain(s, base, set2(145));
       };
       return between(s.loaded.len, 16384, 32768) && between(s.page.node_count(), 41, 79) &&
              between(s.page.title().len, 20, 50) && count_between(s, TAG_BASE, 1, 2) &&
              s.begins_with(s.page.title(), set2(295)) &&
              s.holds_all(s.page.title(), {set2(71), set2(215)}) &&
              s.page.nodes(TAG_BASE).any(is_marked);
     }},
    {20797, 38,
     [](const rule_view& s) {
       return between(s.loaded.len, 131072, 262144) && between(s.page.node_count(), 31, 59) &&
              between(s.page.title().len, 15, 35) && s.begins_with(s.page.title(), set2(295)) &&
              s.holds_any(s.page.title(), {set2(215), set2(72)}) && s.page.count(TAG_META) <= 19 &&
              page_refreshes_to_subdomain(s);
     }},
    {20814, 38,
     [](const rule_view& s) {
       // More than 20 script tags, with end tags counted, means at least 11 scripts where each is
       // closed.
       return between(s.loaded.len, 8192, 131072) && s.page.node_count() > 100 &&
              s.page.count(TAG_SCRIPT) > 20 && between(s.page.title().len, 10, 100) &&
              s.holds(s.page.title(), set2(62)) && page_has_early_script_from(s, set2(81));
     }},
    {20845, 38,
     [](const rule_view& s) {
       // As the title is 8 to 10 long, its last five characters are a true tail, which starts
       // after 3 to 5 others. The keyword must stand exactly at that point, not just somewhere in
       // the title.
       return between(s.loaded.len, 1024, 4096) && between(s.page.node_count(), 31, 49) &&
              count_between(s, TAG_A, 3, 8) && between(s.page.title().len, 8, 10) &&
              s.begins_with(s.page.title().last(5), set2(339)) && page_has_two_php_choices(s);
     }},
};

}  // namespace

// Several blocks read features of the page, so this has to run after ruleset_page_run has stored
// them, as the order there ensures.
status ruleset_page_document(scan_state& state, detection_list& list) {
  return ruleset_run_blocks(BLOCKS, state, list);
}
