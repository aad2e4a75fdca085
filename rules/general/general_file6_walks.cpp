/*
 * Counts bytes, decodes lists of character codes, follows keywords through the text and walks page
 * elements for the sixth general rule file. The functions read the view or stretch they are given
 * and keep no state between calls, so their order does not matter. The searches run for a fixed
 * number of tries, and each try starts behind the place where the last one stopped. Three of the
 * functions return a verdict or NO_MATCH, the others a flag, a position or a length.
 */
#include "rules/general/general_file6_walks.h"

#include <array>

#include "rules/general/popup_links.h"
#include "rules/keyword_walks.h"
#include "text/calls.h"
#include "text/scanners.h"

// ---- Bytes of the scan text

bool has_quotes_only_near_ends(text_span stretch) {
  // In a stretch of 1000 bytes the part from offset 101 up to 900 must hold no quote. Both quotes
  // may lie at the same end.
  return text_count_byte(stretch, '"') == 2 &&
         !text_find_byte(stretch.slice(101, stretch.len - 100), '"');
}

// With the first ';' at 600, a match could have 270 digits and 270 punctuation marks (45 and 45
// percent), 100 pluses and 120 parentheses: the digits lie between 200 and 300, and so do the 220
// pluses and parentheses.
bool opens_with_number_sums(text_span stretch) {
  const position length = text_find_byte(stretch.first(1024), ';');
  if (!between(length, 500, 1024)) return false;
  const byte_histogram bytes = stats_build_histogram(stretch.first(length));
  const i64 digits = stats_hist_digit_count(bytes);
  const position digit_share = percent(digits, length);
  const position punctuation_share = percent(stats_hist_punct_count(bytes), length);
  return bytes['\''] <= 4 && between(punctuation_share, 30, 50) && between(digit_share, 30, 50) &&
         between(digits, 2 * bytes['+'], 3 * bytes['+']) && punctuation_share + digit_share > 80 &&
         between(bytes['+'] + bytes['('] + bytes[')'], length / 3, length / 2);
}

// The two cases ask for punctuation shares that do not overlap, above 98 and from 50 to 60
// percent, so a script can meet one of them at most.
verdict judge_symbol_script(text_span script) {
  const byte_histogram bytes = stats_build_histogram(script);
  const i64 dollars = bytes['$'];
  const i64 pluses = bytes['+'];
  const i64 dots = bytes['.'];
  // A script without '+' stops here, because its dots are then at least as many as its pluses.
  // That includes the empty script, so the shares below are not computed for a length of zero.
  if (!between(dollars, pluses, 3 * pluses) || dots >= pluses) return NO_MATCH;

  const auto share = [&](i64 count) { return percent(count, script.len); };
  const i64 punctuation = stats_hist_punct_count(bytes);
  const i64 symbols = dollars + bytes['_'] + pluses;
  // For example, 1000 bytes with 990 punctuation marks, among them 300 '$', 130 '_', 150 '+' and
  // 120 '.', pass: the three symbols add up to 580, which is more than 500.
  if (share(punctuation) > 98 && stats_hist_most_frequent(bytes) == '$' &&
      symbols > script.len / 2 && between(share(dollars), 20, 50) && between(share(dots), 10, 20) &&
      between(share(pluses), 10, 20)) {
    return {20681, 27};
  }
  if (between(share(punctuation), 50, 60) && symbols > script.len / 4 &&
      between(share(dollars), 10, 20) && between(share(dots), 5, 10) &&
      between(share(pluses), 5, 10)) {
    return {20696, 27};
  }
  return NO_MATCH;
}

namespace {

// One byte for each run of digits, as far as they fit `out`.
text_span decode_character_codes(text_span list, std::span<char> out) {
  i64 length = 0;
  for (i64 at = 0; at < list.len && length < std::ssize(out); ++at) {
    const text_span digits = text_leading_run(list.from(at), CC_DIGIT);
    if (!digits.empty()) out[length++] = static_cast<char>(text_parse_saturating(digits, 10));
    // Together with the loop's own step this also passes the byte behind the run. "118,97,114"
    // thus gives three bytes, and a code above 255 keeps its low eight bits, so 321 becomes 65.
    at += digits.len;
  }
  return {out.data(), length};
}

}  // namespace

bool evaluates_marked_character_codes(const rule_view& s, position eval) {
  constexpr i64 MAX_CODES = 800;
  const text_span call = s.text.sub(eval, 4000);
  const position opening = text_find_byte(call.first(60), '(', 10);
  const position closing = text_find_byte(call, ')');
  if (!between(closing - opening, 1000, 4000)) return false;

  std::array<char, MAX_CODES + 1> buffer;  // the spare byte shows a list that is too long
  const text_span decoded = decode_character_codes(call.slice(opening, closing), buffer);
  // A list of 900 codes fills the buffer to 801 bytes and is refused, where a buffer of 800 would
  // make it look like a list that just fits.
  return between(decoded.len, 400, MAX_CODES) &&
         s.holds_all(decoded, {set2(272), set2(298), set2(20), set2(13)});
}

// ---- Keywords

namespace {

// The apostrophe that opens the argument, in one of the next five calls.
position find_decoder_argument(const rule_view& s, position from) {
  for (int tries = 0; tries < 5; ++tries) {
    const position call = s.next(1287, from);
    if (!call || s.len - call < 300) break;
    if (s.text[call + 3] == '\'') return call + 3;
    // The search goes on one byte further, or it would find the same call again.
    from = call + 1;
  }
  return NOT_FOUND;
}

}  // namespace

verdict judge_decoder_argument(const rule_view& s, position from) {
  const text_span rest = s.text.from(find_decoder_argument(s, from));
  const text_span argument = rest.first(text_index_of_byte(rest, ')'));
  const i64 spaces = text_count_byte(argument, ' ');
  // An empty argument ends here, since 0 digits are not more than 0. An argument of 500 bytes
  // needs at least 101 digits.
  if (spaces > 4 || stats_count_digits(argument) <= argument.len / 5) return NO_MATCH;
  const bool has_known_length =
      between(argument.len, 300, 800) || between(argument.len, 5000, 7000);
  // With 101 digits and one space, 500 bytes give 20565 but 1000 bytes give 20637. Two to four
  // spaces lead to 20637 at any length.
  return spaces <= 1 && has_known_length ? verdict{20565, 27} : verdict{20637, 5};
}

verdict judge_written_iframes(const rule_view& s) {
  position closing = 0;
  for (int tries = 0; tries < 3; ++tries) {
    // The search resumes at the end of the previous frame, so a frame of the wrong size uses up a
    // try but does not stop the walk.
    const position opening = s.chain(40, closing, {522, 572, 776});
    closing = s.next(776, s.next(730, opening));
    if (!between(closing - opening, 70, 200)) continue;
    const text_span frame = s.text.slice(opening, closing);
    if (s.holds(frame, set2(302))) return {20638, 27};
    if (s.holds(frame, set2(286))) return {20711, 51};
    // The weakest verdict comes last and needs a text without page nodes. On a real page the walk
    // goes on to the next frame instead.
    if (s.page.node_count() == 0) return {20712, 2};
  }
  return NO_MATCH;
}

// With three declarations the third try finds no further one and returns the third. With four it
// still finds one, the loop runs out and the result is NOT_FOUND.
position find_last_of_few_declarations(const rule_view& s, position from) {
  position declaration = s.next(276, from);
  for (int tries = 0; tries < 3; ++tries) {
    const position following = s.next(276, declaration + 4);
    if (!following) return declaration;
    declaration = following;
  }
  return NOT_FOUND;
}

namespace {

// The parts are single bits, so that a caller can collect them with '|' and compare the sum with
// ALL_PARTS, which is 7.
enum dropper_part : u8 {
  NO_PART = 0,
  SHORT_CREATOR = 1,  // declares variables and creates an element
  WRITER = 2,         // opens something and writes to it
  LONG_CREATOR = 4,   // creates an element
  ALL_PARTS = SHORT_CREATOR | WRITER | LONG_CREATOR,
};

// A heading that holds more than one of the keywords counts as the first part tested.
dropper_part part_named_by(const rule_view& s, text_span heading) {
  if (s.holds(heading, set2(213))) return SHORT_CREATOR;
  if (s.holds(heading, set2(66))) return WRITER;
  return s.holds(heading, set2(79)) ? LONG_CREATOR : NO_PART;
}

// The length runs from the function's name, not from its keyword. A creator of 550 bytes fits both
// creator ranges, so the part found from the name decides which further test applies.
bool has_body_of(const rule_view& s, dropper_part part, position start, position end) {
  if (part == WRITER) {
    return between(end - start, 500, 800) && s.each_once({1229, 1550}, start, end) &&
           s.count(791, start, end) == 2;
  }
  if (!s.each_once({1393, 507, 1592}, start, end)) return false;
  if (part == LONG_CREATOR) return between(end - start, 500, 700);
  return between(end - start, 400, 600) && between(s.count(1151, start, end), 1, 3);
}

}  // namespace

// The first function must be one of the parts. Later ones may be something else, so parts in the
// first, third and fifth place pass, but a repeated part or a part with the wrong body fails the
// whole text.
bool has_three_dropper_functions(const rule_view& s) {
  unsigned seen = NO_PART;
  position name = 0;
  for (int steps = 0; steps < 5; ++steps) {
    const position function = s.next(637, name);
    const position end = s.next(1622, function);
    // The 8 bytes of the keyword and the 24 of the heading must lie within the text.
    if (!end || function + 32 > s.len) break;
    name = function + 8;
    const dropper_part part = part_named_by(s, s.text.sub(name, 24));
    if (part != NO_PART && ((seen & part) != 0 || !has_body_of(s, part, name, end))) return false;
    seen |= part;
    if (seen == NO_PART) return false;
  }
  return seen == ALL_PARTS;
}

namespace {

// Whether `accept(start, end)` holds for one of the first five functions, each taken up to the next
// return, if that is more than 300 bytes away.
template <class Predicate>
bool has_long_function(const rule_view& s, Predicate accept) {
  return any_stretch(s, 637, 234, 5, [&](position start, position end) {
    return end - start > 300 && accept(start, end);
  });
}

}  // namespace

bool has_decoder_pushing_its_parameter(const rule_view& s) {
  return has_long_function(s, [&](position start, position end) {
    if (!s.has_all({194, 660}, start, end)) return false;
    // The function's heading is read like a call, which makes its first parameter the first
    // argument.
    const std::optional<call_args> parameters = text_split_call_arguments(s.text.sub(start, 50));
    if (!parameters || parameters->kind[0] != ARG_NAME) return false;
    const text_span name = text_read_name(s.text.sub(start + 8, 50));
    const text_span parameter = parameters->arg[0];
    const position push = s.next(660, start);
    // With the keyword at 400 and a parameter of three bytes, '(' must be at 404, the parameter at
    // 405 and ')' at 408.
    const position closing = push + parameter.len + 5;
    return between(parameter.len, 1, 20) && push > 99 && closing < end &&
           text_contains(s.text.slice(push - 50, push), name) && s.text[push + 4] == '(' &&
           s.text[closing] == ')' && s.text.has_at(push + 5, parameter);
  });
}

bool has_decoder_ending_in_else(const rule_view& s) {
  return has_long_function(s, [&](position start, position end) {
    // Keyword 194 may occur a third time, but the else is looked for from its second place on.
    const position second_atob = s.next(194, s.next(194, start) + 1);
    const position branch = s.chain(30, second_atob, {833, 432});
    return between(s.count(194, start, end), 2, 3) && branch < end && end - branch <= 49;
  });
}

bool has_marked_function_name(const rule_view& s, position from) {
  position function = s.next(637, from);
  for (int tries = 0; tries < 4; ++tries, function = s.next(637, function + 8)) {
    if (s.begins_with(s.text.slice(function + 9, function + 17), set2(305))) return true;
  }
  return false;
}

// ---- Elements

i64 sum_long_text_elements(const rule_view& s) {
  for (const html_tag_id tag : {TAG_SPAN, TAG_DIV, TAG_P, TAG_B}) {
    i64 sum = 0;
    for (const page_node node : s.page.nodes(tag, 14)) {
      const position length = node.next_same().offset() - node.offset();
      // The next tag of the same kind must be an end tag, so of nested elements the innermost
      // counts. The length includes the start tag.
      if (node.is_start() && node.next_same().is_end() && node.offset() > 0 && length > 1024) {
        sum += *length;
      }
    }
    // Two spans of 2000 and 3000 bytes give 5000, and the other tags are then not looked at.
    if (sum > 0) return sum;
  }
  return 0;
}

bool loads_miner_script(const rule_view& s) {
  return s.page.start_tags(TAG_SCRIPT).any([&](page_node script) {
    const page_url source = script.url(ATTR_SRC);
    return source.is(URL_EXTENSION_JS) && s.begins_with(source.file(), 724);
  });
}

bool loads_script_with_padded_type(const rule_view& s) {
  return s.page.start_tags(TAG_SCRIPT).any([&](page_node script) {
    const text_span type = script.value(ATTR_TYPE);
    const page_url source = script.url(ATTR_SRC);
    // The keyword must start exactly ten bytes before the end, so even the shortest type that
    // passes, of 31 bytes, has 21 bytes ahead of it.
    return type.len > 30 && s.begins_with(type.last(10), 313) && source.is(URL_EXTENSION_JS) &&
           s.begins_with(source.host(), set2(34));
  });
}

bool has_encoded_script_language(const rule_view& s) {
  return s.page.start_tags(TAG_SCRIPT).any([&](page_node script) {
    const text_span language = script.value(ATTR_LANGUAGE);
    return language.len > 10 && s.begins_with(language, set2(254));
  });
}

bool has_few_popup_buttons(const rule_view& s) {
  const page_walk buttons = s.page.nodes(TAG_BUTTON);
  // The walk also meets end tags, hence the test for start tags in the first count.
  return between(buttons.count([](page_node button) { return button.is_start(); }), 2, 4) &&
         between(buttons.count([&](page_node button) { return is_popup_button(s, button); }), 2, 4);
}

bool has_popup_link_on_inline_image(const rule_view& s) {
  // The search stops at the first link that fits. If that link then fails the tests below, later
  // links are not tried.
  const page_node link = s.page.start_tags(TAG_A).find([&](page_node anchor) {
    const text_span target = anchor.value(ATTR_HREF);
    return anchor.next().is(TAG_IMG) && between(target.len, 60, 120) && s.begins_with(target, 313);
  });
  return s.holds_in_order(link.value(ATTR_HREF).first(40), {457, 402}) &&
         link.next().value(ATTR_SRC).len > 4096;
}
