/*
 * Answers single questions about a page that need a loop or several dependent lookups, over the
 * bytes of the scan text, the positions of keywords, or the nodes of the parsed page. The callers
 * hand in a const view or a span, and nothing is kept between calls, so the order of calls does
 * not matter. Within a function the order does matter: limits on length and count come first, and
 * the walk then stops at the first element that settles the answer. Plain numbers are keyword ids,
 * and those in set2 belong to a second keyword set.
 */
#include "rules/general/general_file5_walks.h"

#include <algorithm>

#include "rules/general/popup_links.h"
#include "rules/login_pages.h"

// ---- Bytes of the scan text

bool has_apostrophe_in_middle_word(text_span stretch) {
  // The search stops at whichever byte comes first, so one comparison tells the two cases apart.
  // "say don't go" has 12 bytes: from byte 6 the apostrophe at 7 comes first and it passes. "don't
  // say go" meets a space first and fails.
  const auto ends_word = [](u8 byte) { return byte == '\'' || byte == ' '; };
  return stretch[text_find_if(stretch, ends_word, stretch.len / 2)] == '\'';
}

bool repeats_bytes_after_quote_and_equals(text_span stretch) {
  // With the mark at 5, the sample is bytes 7 to 12 and the search for it starts at 15. Starting
  // past the sample keeps it from matching itself.
  const position mark = text_find(stretch, "\"=");
  return mark + 20 < stretch.len &&
         text_contains(stretch.from(mark + 10), stretch.sub(mark + 2, 6));
}

namespace {

// Walks back from `last` to `first` to an 'f' less than 100 bytes before the end of the next chain
// of a function and two declarations, and answers that end. The next chain changes only where a
// function starts, so it is searched once and then kept up to date.
position find_declaring_function_backwards(const rule_view& s, i64 first, i64 last) {
  position chain_end = s.chain(80, last, {637, 276, 276});
  for (i64 at = last; at >= first; --at) {
    // True when the keyword begins exactly at this byte. The two searches below each start one
    // byte further on, so that two separate declarations are needed. If the second lies more than
    // 80 bytes away, the chain found further on stays the candidate.
    if (s.next(637, at) == at) {
      const position second_declaration = s.next(276, s.next(276, at + 1) + 1);
      if (second_declaration - at <= 80) chain_end = second_declaration;
    }
    // With a chain end at 5090, an 'f' from byte 4991 on is near enough. It may be any 'f', not
    // just the first letter of the keyword.
    if (s.text[at] == 'f' && chain_end < at + 100) return chain_end;
  }
  return NOT_FOUND;
}

}  // namespace

bool has_hash_separated_numbers(const rule_view& s, position loop) {
  constexpr i64 RUN_LENGTH = 1024;
  if (!loop) return false;
  // A loop at 10000 gives the range 1808 to 7952, walked from its far end. For a loop at 5000 the
  // lower limit would be negative, so it is raised to 0.
  const position declaration =
      find_declaring_function_backwards(s, std::max<i64>(0, *loop - 8192), *loop - 2048);
  const text_span run = s.text.sub(declaration + 50, RUN_LENGTH);
  const i64 digits = stats_count_digits(run);
  const i64 hashes = text_count_byte(run, '#');
  // The sum can reach 1024 only if the run has its full length and holds no other byte. A run of
  // 256 hashes and 768 digits passes, with three digits to a hash.
  return digits + hashes == RUN_LENGTH && between(digits, 2 * hashes, 4 * hashes);
}

bool spells_split_in_brackets(const rule_view& s, position anchor) {
  const position bracket = text_find(s.text.first(anchor), "[\"", anchor - 1024);
  if (!bracket || bracket + 64 == s.len) return false;
  char word[7];
  i64 letters = 0;
  bool quoted = false;
  for (const u8 byte : s.text.sub(bracket, 64)) {
    // The flag flips before the letter test, so what joins the pieces is skipped: ["s"+"pl"+"it"]
    // collects the five letters of split. The break below stops at seven letters, before the array
    // could overflow.
    if (byte == '"') quoted = !quoted;
    if (quoted && char_is(byte, CC_LETTER)) word[letters++] = static_cast<char>(byte);
    if (letters == std::ssize(word)) break;
  }
  return s.begins_with({word, letters}, 283);
}

bool is_plain_method_call(text_span text, position name) {
  // The 5 is the length of the name, so a keyword of another length needs another offset.
  return text[name - 1] == '.' && text.has_at(name + 5, "()");
}

bool has_start_call_soon_after(const rule_view& s, position anchor) {
  // Other uses of the word are stepped over, each search starting one byte past the last hit so
  // that it moves on. The distance is always measured from the anchor.
  for (position name = s.word(749, anchor + 1); name - anchor <= 1023;
       name = s.word(749, name + 1)) {
    if (is_plain_method_call(s.text, name)) return true;
  }
  return false;
}

bool is_first_word_quoted(const rule_view& s, keyword_id id) {
  // The first occurrence alone decides, even if a later one is quoted. The two quotes are not
  // compared with each other.
  const position word = s.word(id, 0);
  return s.text[word - 1].is_quote() && s.text[word + s.length_of(id)].is_quote();
}

bool is_written_in_symbols(text_span stretch) {
  // This look at the first 2048 bytes spares the histogram of the whole stretch. Letters and
  // digits further on are tolerated as long as punctuation keeps its 91 percent.
  if (text_find_class(stretch.first(2048), CC_LETTER | CC_DIGIT)) return false;
  const byte_histogram bytes = stats_build_histogram(stretch);
  return percent(stats_hist_punct_count(bytes), stretch.len) >= 91 &&
         between(bytes['_'], 1000, 2000) && between(bytes['$'], 1000, 2000);
}

// ---- Keywords

bool has_marked_link_for_each_php(const rule_view& s) {
  const i64 links = s.count(1327);
  // With three links, the first three marks must pass and a fourth is not looked at. Starting at
  // 10 keeps the window of ten bytes before a mark inside the text.
  position mark = s.next(543, 10);
  for (i64 walked = 0; walked < links; ++walked, mark = s.next(543, mark + 1)) {
    const bool in_link =
        s.len - mark >= 100 && s.has(1327, mark, mark + 50) && s.has(1449, mark - 10, mark);
    if (!in_link) return false;
  }
  // Without this test a text with no links would pass, as the loop would not run.
  return links > 0;
}

bool has_run_of_display_functions(const rule_view& s) {
  i64 functions = 0;
  for (position end = 0; functions < 10; ++functions) {
    const position body = s.chain(80, end, {637, 1029, 1238, 621, 1029});
    end = s.chain(25, body, {1556, 415});
    // The end of the run is no failure: four alike functions and then no further chain still pass.
    // A chain that is found but differs in length or counts rejects the text at once.
    if (!end) break;
    const bool alike = between(end - body, 180, 250) && s.count(1556, body, end) == 2 &&
                       s.count(1431, body, end) == 4 && s.count(621, body, end) == 1 &&
                       s.count(1651, body, end) == 0;
    if (!alike) return false;
  }
  return functions >= 4;
}

namespace {

bool is_made_of_digit_sums(text_span stretch) {
  if (!between(stretch.len, 3000, 15000)) return false;
  const byte_histogram bytes = stats_build_histogram(stretch);
  const auto share = [&](i64 count) { return percent(count, stretch.len); };
  // The plus signs must nearly match the opening brackets: with 600 brackets, 550 to 650 plus
  // signs pass.
  return share(stats_hist_digit_count(bytes)) > 55 && share(stats_hist_punct_count(bytes)) > 20 &&
         between(bytes['('], 250, 1000) && between(bytes['+'], bytes['('] - 50, bytes['('] + 50) &&
         between(share(bytes['(']), 5, 10) && between(share(bytes['+']), 5, 10) &&
         bytes[';'] <= 19 && between(share(stats_hist_weight_of_bytes(bytes, "o01l+()")), 46, 59);
}

}  // namespace

bool has_evals_of_digit_sums(const rule_view& s) {
  for (const position eval : s.starts(672)) {
    // The count of 2 includes the occurrence at eval itself, so one more must follow within 100
    // bytes. The first place with this layout decides, and later ones are not tried.
    if (eval > 150 && s.count(616, eval - 150, eval) == 1 && s.count(234, eval - 150, eval) == 1 &&
        s.count(672, eval, eval + 100) == 2) {
      return is_made_of_digit_sums(s.text.from(eval));
    }
  }
  return false;
}

// ---- Forms

namespace {

bool posts_to_php_with_handler(const rule_view& s, page_node form) {
  const text_span action = form.value(ATTR_ACTION);
  return action.len >= 5 && s.holds(action, 1327) && between(form.value(ATTR_ONSUBMIT).len, 20, 40);
}

}  // namespace

bool has_only_like_php_forms(const rule_view& s) {
  // The count takes in start and end tags, hence the division: at least 8 tags, or four forms, are
  // needed.
  const i64 forms = s.page.count(TAG_FORM) / 2;
  if (forms <= 3) return false;
  i64 closed = 0;
  i64 tags = 0;
  i64 tags_of_first = 0;
  for (const page_node node : s.page.first(TAG_FORM).onwards()) {
    if (!node.is(TAG_FORM)) {
      tags += node.is_start() && !node.is(TAG_P);
    } else if (node.is_start()) {
      if (!posts_to_php_with_handler(s, node)) return false;
      // The count restarts here so that tags between two forms are not charged to the next one.
      tags = 0;
    } else {
      if (closed == 0) tags_of_first = tags;
      // The first form is the yardstick and passes against itself. If it holds 5 tags, later forms
      // may hold 4 to 7, since the limit of 4 cuts off the 3 that the tolerance would allow.
      if (!(between(tags, 4, 8) && between(tags - tags_of_first, -2, 2))) return false;
      if (++closed == forms) return true;
    }
  }
  return false;
}

i64 count_long_php_form_tags(const rule_view& s) {
  return s.page.start_tags(TAG_FORM).count([&](page_node form) {
    const text_span action = form.value(ATTR_ACTION);
    return between(form.length(), 351, 499) && between(action.len, 5, 32) && s.holds(action, 1327);
  });
}

bool has_marked_span_in_form(const rule_view& s) {
  for (const page_node node : s.page.first(TAG_FORM).onwards()) {
    // The walk runs on through the page and not just through the form, so this is what ends it.
    // The end of any div counts, even one opened before the form.
    if (node.is_end(TAG_FORM) || node.is_end(TAG_DIV)) return false;
    if (node.is(TAG_SPAN) && s.holds_longer_than(node.child().text(), set2(270, 32), 10)) {
      return true;
    }
  }
  return false;
}

bool has_view_document_submit(const rule_view& s) {
  return s.page.start_tags(TAG_INPUT).any([&](page_node input) {
    return s.begins_with(input.value(ATTR_TYPE), set2(216)) &&
           s.holds_longer_than(input.value(ATTR_VALUE), set2(61, 32), 10);
  });
}

bool has_view_file_input(const rule_view& s) {
  for (const page_node input : s.page.nodes(TAG_INPUT)) {
    const text_span handler = input.value(ATTR_ONCLICK);
    const text_span label = input.value(ATTR_VALUE);
    if (input.is_start() && between(handler.len, 80, 120) && s.holds(handler, set2(306, 32)) &&
        between(label.len, 8, 16) && s.holds_all(label, {set2(37, 32), set2(140, 32)})) {
      return true;
    }
  }
  return false;
}

bool has_sign_in_lure_button(const rule_view& s) {
  const page_node button = s.page.first(TAG_BUTTON);
  const text_span label = button.child().text();
  return button.is_start() && s.begins_with(button.value(ATTR_ID), set2(364)) &&
         between(label.len, 8, 30) &&
         (s.holds_all(label, {set2(37), set2(140)}) || s.holds(label, set2(61)) ||
          s.holds_all(label, {set2(342), set2(22)}));
}

// ---- Links

bool has_long_link_target(const rule_view& s) {
  return s.page.nodes(TAG_LINK, 4).any([](page_node link) {
    return between(link.length(), 1025, 2047) && between(link.value(ATTR_HREF).len, 1024, 2048);
  });
}

namespace {

bool is_popup_anchor(const rule_view& s, page_node anchor) {
  const text_span target = anchor.value(ATTR_HREF);
  // The keywords are sought in the first 40 bytes alone, while the length limit is on the whole
  // target.
  text_span head = target.first(40);
  return between(target.len, 60, 100) && s.seek(head, {313}) && calls_popup(s, head);
}

}  // namespace

bool has_mostly_popup_links(const rule_view& s) {
  // Anchors take precedence, and buttons are judged only when the number of anchors is out of
  // range.
  const bool by_anchors = between(s.page.count(TAG_A), 5, 30);
  if (!by_anchors && !between(s.page.count(TAG_BUTTON), 5, 20)) return false;
  i64 links = 0;
  i64 popups = 0;
  for (const page_node link : s.page.start_tags(by_anchors ? TAG_A : TAG_BUTTON, 10)) {
    ++links;
    popups += by_anchors ? is_popup_anchor(s, link) : is_popup_button(s, link);
  }
  // The half is rounded down, so one pop-up among three links is enough, and four among nine.
  return links >= 3 && popups >= links / 2;
}

i64 count_repeated_short_targets(const rule_view& s) {
  text_span first_target;
  i64 repeats = 0;
  for (const page_node anchor : s.page.nodes(TAG_A)) {
    const text_span target = anchor.value(ATTR_HREF);
    if (!(anchor.is_start() && (between(target.len, 8, 16) || target == "#"))) continue;
    // The first target that fits becomes the pattern and is not counted. The targets "#", "#" and
    // "/a.html#x" give 2.
    if (first_target.empty()) {
      first_target = target;
    } else {
      repeats += text_contains(target, first_target);
    }
  }
  return repeats;
}

bool has_three_php_anchors_in_a_row(const rule_view& s) {
  i64 anchors = 0;
  i64 run = 0;
  for (const page_node anchor : s.page.start_tags(TAG_A)) {
    ++anchors;
    const text_span target = anchor.value(ATTR_HREF);
    if (target.len > 5 && ends_in_php(s, target)) {
      // A run that does not begin at the page's first anchor must open with a target that starts
      // with this keyword. Once a run has begun, another kind of anchor ends the search for good.
      if (run == 0 && anchors > 1 && !s.begins_with(target, set2(32))) return false;
      if (++run == 3) return true;
    } else if (run > 0) {
      return false;
    }
  }
  return false;
}

// ---- Headings and texts

bool names_service_in_heading(const rule_view& s) {
  constexpr keyword SERVICE = set2(211, KEYWORD_SET_2_SEARCH_CAP);
  for (const page_node heading : s.page.nodes(TAG_H2, 4)) {
    const text_span words = heading.child().text();
    if (heading.is_start() && words.len > s.length_of(SERVICE) && s.holds(words, SERVICE)) {
      return true;
    }
  }
  return s.page.first(TAG_TITLE).is_start() &&
         s.begins_with_any(s.page.title(), {set2(374), set2(1), set2(358)});
}

bool has_provider_paragraph(const rule_view& s) {
  return s.page.nodes(TAG_P, 5).any([&](page_node paragraph) {
    const text_span words = paragraph.child().text();
    return paragraph.is_start() && between(words.len, 20, 80) &&
           s.holds_longer_than(words, set2(285), 4) && s.holds(words, set2(11)) &&
           s.holds_longer_than(words, set2(278), 4);
  });
}

bool has_email_heading_after_sign_in(const rule_view& s) {
  bool sign_in_seen = false;
  for (const page_node heading : s.page.start_tags(TAG_H3)) {
    // The heading that supplies the sign-in link cannot also be the one about email, because of
    // the continue below.
    if (!sign_in_seen) {
      const page_node anchor = heading.next();
      const text_span target = anchor.value(ATTR_HREF);
      sign_in_seen =
          anchor.is(TAG_A) && between(target.len, 8, 12) && s.holds(target, set2(364, 16));
      continue;
    }
    const text_span words = heading.child().text();
    if (between(words.len, 25, 35) && s.begins_with(words, set2(44)) &&
        s.holds_all(words, {set2(28, 16), set2(26, 16)})) {
      return true;
    }
  }
  return false;
}

// ---- Scripts, metas and parameters

bool loads_short_script_name(const rule_view& s) {
  return s.page.start_tags(TAG_SCRIPT).any([&](page_node script) {
    const text_span source = script.value(ATTR_SRC);
    return between(source.len, 6, 20) && s.begins_with(source.last(3), 1657);
  });
}

bool has_eval_script_of_length(const rule_view& s, position length) {
  return std::ranges::any_of(s.page.scripts(), [&](const html_script_block& block) {
    const text_span script = s.page.text_of(block);
    return between(script.len, length - 10, length + 10) && s.begins_with(script.first(10), 672);
  });
}

bool repeats_meta_content(const rule_view& s, position end) {
  text_span content;
  bool found = false;  // it stays set when a later meta replaces the content
  for (const page_node meta : s.page.nodes(TAG_META)) {
    if (!(meta.is_start() && meta.has(ATTR_CONTENT))) continue;
    content = meta.value(ATTR_CONTENT);
    if (content.len <= 64 || !between(s.len, content.len, 3 * content.len)) continue;
    // The '=' must lie in the first half, so at least about half of the content remains to be
    // compared.
    if (const position equals = text_find_byte(content.first(content.len / 2), '=')) {
      content = content.from(equals + 1);
      found = true;
    }
  }
  return found && between(end, content.len, 3 * content.len) &&
         text_contains(s.text.first(end), content);
}

bool has_padded_link_parameter(const rule_view& s) {
  for (const page_node parameter : s.page.nodes(TAG_PARAM)) {
    const text_span value = parameter.value(ATTR_VALUE);
    // The tag is long but its value short, so the bulk of it lies outside the value.
    if (parameter.length() > s.loaded.len / 10 && between(value.len, 20, 60) &&
        s.holds_all(value, {set2(376), set2(127)})) {
      return true;
    }
  }
  return false;
}

namespace {

bool holds_download_command(text_span value) {
  char names[MAX_COMMAND_PAGE_LENGTH];
  i64 kept = 0;
  // Reading no more than the size of the array bounds the writes too, as a byte read adds at most
  // one byte.
  for (const u8 byte : value.first(std::ssize(names))) {
    if (char_is(byte, CC_NAME)) names[kept++] = static_cast<char>(byte);
  }
  // More than a quarter of the value must survive the filter: of 400 bytes, at least 101.
  return kept > value.len / 4 &&
         kwtab_set2_count_in_text({names, kept}, {169, 223, 343, 350, 230, 127, 156, 294, 39}) >= 7;
}

}  // namespace

bool has_download_command_parameter(const rule_view& s) {
  for (const page_node parameter : s.page.nodes(TAG_PARAM)) {
    const text_span value = parameter.value(ATTR_VALUE);
    if (value.len > s.loaded.len / 2) return holds_download_command(value);
  }
  return false;
}
