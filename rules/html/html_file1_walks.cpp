/*
 * Answers yes-or-no questions and makes counts about a page, from its bytes, its keywords, its
 * script blocks and its nodes. The byte loops step by hand and jump over what they have just
 * counted, so that no two matches overlap. The script tests hand a lambda to a walk over the
 * blocks, and the node tests move along the page by prev, next and child. Nothing is kept from one
 * call to the next, so the functions can be called in any order.
 */
#include "rules/html/html_file1_walks.h"

#include <algorithm>
#include <limits>

namespace {

bool is_lower_case(u8 byte) { return char_is(byte, CC_LOWER); }

// The \xNN escapes that end before the last byte, whatever their two digits are.
i64 count_hex_escapes(text_span text) {
  // An escape in the last four bytes is left out by the limit: in \x41\x42, eight bytes long, the
  // loop stops at 4 and the result is 1. Texts of four bytes or fewer give 0.
  i64 escapes = 0;
  for (i64 at = 0; at < text.len - 4;) {
    const bool escape = text.has_at(at, "\\x");
    escapes += escape;
    at += escape ? 4 : 1;
  }
  return escapes;
}

// Reads two bytes without a test of its own; both callers stop at len - 4, so the second byte is
// inside the text.
bool is_hex_pair(text_span text, i64 at) { return text[at].is(CC_HEX) && text[at + 1].is(CC_HEX); }

// Whether the element opens the page, or follows an element of its kind, the head or the page.
bool is_placed_like_an_injection(page_node element) {
  const page_node before = element.prev();
  return !before || element.prev_same().is_end() || before.is_end(TAG_HEAD) ||
         before.is_end(TAG_HTML);
}

// Empty unless the node is a start tag with a text behind it.
text_span text_inside(page_node node) {
  return node.is_start() && node.child().is_text() ? node.child().text() : text_span();
}

}  // namespace

// ---- Runs of bytes

i64 count_separated_hex_pairs(text_span text) {
  // In 41,42,43 the pairs at 0 and 3 are counted; the one at 6 is not, as the limit is 8 - 3 = 5.
  // A counted pair thus has at least two bytes behind it.
  i64 pairs = 0;
  for (i64 at = 0; at < text.len - 3;) {
    const bool pair = is_hex_pair(text, at);
    pairs += pair;
    at += pair ? 3 : 1;
  }
  return pairs;
}

// A miss moves on by one byte, so a run may begin at any offset: x4142yyy misses at 0, then finds
// pairs at 1 and 3, which gives 2.
i64 longest_run_of_hex_pairs(text_span text) {
  i64 longest = 0;
  i64 run = 0;
  for (i64 at = 0; at < text.len - 3;) {
    const bool pair = is_hex_pair(text, at);
    run = pair ? run + 1 : 0;
    longest = std::max(longest, run);
    at += pair ? 2 : 1;
  }
  return longest;
}

// ---- The scan text

bool has_string_sum_before_write(const rule_view& s) {
  position decoder = s.chain(600, 0, {1651, 1651, 234, 234, 1651, 670, 1007, 11, 606, 234});
  if (!decoder) {
    decoder = s.chain(600, 0, {1651, 234, 664, 1651, 1651, 234, 670, 1007, 11, 1184, 234});
  }
  if (!decoder) {
    decoder = s.chain(600, 0, {1651, 1651, 234, 234, 672, 1651, 1651, 234, 1007, 11, 1184, 234});
  }
  const position write = s.next(1550, decoder + 1);
  if (!between(write - decoder, 1001, 2999)) return false;
  // Over 100 quotes and over 100 plus signs in at most 2999 bytes make about one byte in fifteen
  // one or the other.
  const text_span sum = s.text.slice(decoder, write);
  return text_count_bytes(sum, QUOTES) > 100 && text_count_byte(sum, '+') > 100;
}

bool has_base64_decoder_and_another(const rule_view& s) {
  const position opening = s.chain(40, 0, {1651, 1706});
  position at = s.repeated_chain(4, 30, opening + 1, {526, 1023});
  // Each search starts one past the hit before it, which fixes the order of the four keywords;
  // unlike the chains, these steps are given no distance.
  for (const keyword_id id : {1651, 522, 761, 1540}) at = s.next(id, at + 1);
  return s.repeated_chain(2, 25, at + 1, {105, 11}).found();
}

// ---- Script blocks

bool has_injected_late_decoder(const rule_view& s) {
  for (const html_script_block& block : s.page.scripts()) {
    const text_span script = s.page.text_of(block);
    const position decoder = s.find(script, 1023);
    if (!decoder || decoder <= 800) continue;
    // Turns the bytes that are left at the chain into an offset in the script, to compare with
    // decoder: 1900 left of 3000 give 1100.
    const position write = script.len - s.rest_from(script.from(decoder), {90, 572, 522});
    if (write - decoder <= 139) return is_placed_like_an_injection(s.page.owner_of(block));
  }
  return false;
}

// The last byte is left out of the run, so 401 small letters that end the script count as 400 and
// fail.
bool has_decoder_of_lower_case_run(const rule_view& s) {
  return s.page.any_script(501, 1999, [&](text_span script) {
    return s.holds_all(script, {11, 1007, 670, 105, 1550}) &&
           text_longest_run(script.first(script.len - 1), is_lower_case) > 400;
  });
}

// One keyword must be in the last 50 bytes, while the other must be missing from the whole script.
bool has_string_pieces_ending_in_eval(const rule_view& s) {
  return s.page.any_script(5000, 20000, [&](text_span script) {
    return s.holds(script.last(50), 1674) && !s.holds(script, 1651) &&
           text_count_byte(script, '=') > 100 && text_count_byte(script, '"') > 100 &&
           text_count_byte(script, '+') > 100;
  });
}

bool has_script_of_hex_escapes(const rule_view& s) {
  return s.page.any_script(500, 1000, [&](text_span script) {
    return !s.holds_any(script, {672, 1651}) && s.holds_all(script, {651, 789}) &&
           count_hex_escapes(script) >= 100;
  });
}

bool has_script_opening_with_percent_escapes(const rule_view& s) {
  return s.page.any_script(5000, std::numeric_limits<i64>::max(), [&](text_span script) {
    // A text of plain %NN escapes has about 1333 percent signs in 4000 bytes and passes; six-byte
    // %uNNNN escapes give about 666 and fail.
    return s.holds_any(script, {7, 1223, 789}) && text_count_byte(script.first(4000), '%') > 1000;
  });
}

bool has_short_vbscript_with(const rule_view& s, keyword mark) {
  return std::ranges::any_of(s.page.scripts(), [&](const html_script_block& block) {
    const text_span script = s.page.text_of(block);
    return between(script.len, 601, 999) && block.language == SCRIPT_LANG_VBSCRIPT &&
           s.holds(script, mark);
  });
}

bool has_script_decoding_numbers(const rule_view& s) {
  return s.page.any_script(1500, 20000, [&](text_span script) {
    return s.holds_any(script, {91, 1231}) && s.holds_all(script, {664, 670, 1651, 1007, 11}) &&
           s.holds_any(script, {1157, 463, 1616}) && s.holds_any(script, {789, 61});
  });
}

bool has_script_writing_decoded_characters(const rule_view& s) {
  return s.page.any_script(400, 1500, [&](text_span script) {
    return s.holds_all(script, {386, 11, 1023, 670, 522}) && s.holds_any(script, {1108, 1131});
  });
}

// ---- The document

bool is_mostly_texts_with_ids(const rule_view& s) {
  i64 with_id = 0;
  i64 text_bytes = 0;
  for (const page_node node : s.page.first_node().onwards()) {
    if (!node.has(ATTR_ID)) continue;
    ++with_id;
    text_bytes += node.child().text().len;
  }
  const i64 nodes = s.page.node_count();
  // The test for more than ten nodes comes first and keeps the division from a zero. Of 100 nodes,
  // 25 with an id give 50 and fail, 26 give 52 and pass.
  return nodes > 10 && with_id * 200 / nodes > 50 && s.loaded.len / 2 < text_bytes;
}

bool opens_with_refresh_header(const rule_view& s) {
  const page_node header = s.page.nodes(TAG_META).find([](page_node meta) {
    return meta.has_all({ATTR_HTTP_EQUIV, ATTR_CONTENT});
  });
  return s.holds(header.value(ATTR_HTTP_EQUIV), 906) && s.holds(header.value(ATTR_CONTENT), 532);
}

i64 count_styled_nodes_with_id(const page_view& page) {
  return page.first_node().onwards().count([](page_node node) {
    return node.has_all({ATTR_ID, ATTR_STYLE});
  });
}

i64 count_distinct_tags(const page_view& page) {
  i64 distinct = 0;
  for (int tag = TAG_A; tag < HTML_TAG_COUNT; ++tag) {
    distinct += page.has(static_cast<html_tag_id>(tag));
  }
  return distinct;
}

bool has_div_full_of_digits(const page_view& page) {
  return page.nodes(TAG_DIV).any([](page_node div) {
    const text_span text = text_inside(div);
    // The length goes first: a text of 30000 bytes or fewer cannot hold more digits, and need not
    // be counted.
    return text.len > 30000 && stats_count_digits(text) > 30000;
  });
}

bool is_made_of_digit_divs(const page_view& page) {
  i64 divs = 0;
  i64 digits = 0;
  for (const page_node div : page.nodes(TAG_DIV)) {
    const text_span text = text_inside(div);
    if (text.len <= 20) continue;
    ++divs;
    digits += stats_count_digits(text);
  }
  // With 150 counted divs, 300 to 314 nodes pass. Divs whose text was too short to count use up
  // part of those 14.
  return digits > 30000 && divs > 100 && between(page.node_count() - 2 * divs, 0, 14);
}

bool has_huge_id(const page_view& page) {
  return page.first_node().onwards().any(
      [](page_node node) { return node.is_start() && node.value(ATTR_ID).len > 2000; });
}

bool first_script_fills_body(const page_view& page) {
  // The node after the script is taken for its end tag without a test.
  const page_node script = page.first(TAG_SCRIPT);
  return script.prev().is_start(TAG_BODY) && script.next().next().is_end(TAG_BODY);
}

// Takes a start tag as well as an end tag in front of the second body node;
// body_ends_in_closed_script insists on the end tag.
bool body_ends_in_script(const page_view& page) {
  return page.second(TAG_BODY).prev().is(TAG_SCRIPT);
}

bool body_ends_in_closed_script(const page_view& page) {
  return page.second(TAG_BODY).prev().is_end(TAG_SCRIPT);
}
