/*
 * Tests a script's text for structural traits, such as a name that comes back where a decoder
 * would be called, one string that fills the text, or commands that repeat to the end. A rule_view
 * supplies the text and the positions of numbered keywords. A typical test starts from a position
 * given by its caller, looks forward for the next keyword or byte, and hands each position it
 * finds to the next search. The answer is usually a bool or a span; only
 * judge_loop_over_split_array reports verdicts itself. The functions share no state, so they can
 * run in any order once their starting positions are known.
 */
#include "rules/vbscript/vbs_file1_walks.h"

#include "rules/keyword_walks.h"
#include "text/scanners.h"

namespace {

// The `count` bytes at `start` if all of them exist, else none.
text_span whole_window(text_span text, position start, position count) {
  return text.covers(start, count) ? text.sub(start, count) : text_span();
}

// Where the needle lies in such a window, as an offset into the text.
position find_in_window(text_span text, position start, position count, text_span needle) {
  return start + text_find(whole_window(text, start, count), needle);
}

// The first such byte, or the first of these classes, among what exists of `count` bytes at
// `start`.
position find_byte_near(text_span text, position start, i64 count, u8 byte) {
  // The end of the search is clipped, not its start, so the result is already an offset into the
  // whole text. Unlike whole_window, this still searches when fewer than `count` bytes are left.
  return text_find_byte(text.first(start + count), byte, start);
}

position find_class_near(text_span text, position start, i64 count, u8 classes) {
  return text_find_class(text.first(start + count), classes, start);
}

// The name of the function whose keyword stands at `function`, within `room` bytes.
text_span function_name(const rule_view& s, position function, i64 room) {
  // The keyword is 8 letters long, so the window starts right behind it and `room` must also cover
  // the blank before the name.
  return text_read_name(whole_window(s.text, function + 8, room));
}

// Whether `variable = callee(` stands in the text, with or without each of the blanks. A long
// assignment need only match in its first 47 bytes.
bool has_assignment_from_call(text_span text, text_span variable, text_span callee) {
  constexpr text_span SIGNS[] = {"=", " =", "= ", " = "};
  return std::ranges::any_of(SIGNS, [&](text_span sign) {
    char pattern[47];
    i64 length = 0;
    for (const text_span part : {variable, sign, callee, text_span("(")}) {
      // Each part is cut to the room that is left, so the array cannot overflow. With a variable
      // of 30 bytes and " = ", 14 bytes remain: a callee of 20 bytes loses its last 6 and the
      // bracket is dropped.
      for (const u8 byte : part.first(std::ssize(pattern) - length)) {
        pattern[length++] = static_cast<char>(byte);
      }
    }
    return text_contains(text, {pattern, length});
  });
}

// The name that is assigned just before `value`. A colon ends it, since it separates statements.
text_span assigned_name(text_span text, position value) {
  // Ten bytes, the one at `value` included, must hold the '='. Only the sign has to be that close;
  // the name itself may reach further back.
  const text_span reach = text.slice(value - 9, value + 1);
  text_span before = reach.first(text_find_last_byte(reach, '='));
  while (!before.empty() && !before.back().is(CC_NAME)) --before.len;
  if (before.empty()) return {};

  // The run is taken from the whole text, because a long name would be cut off by the ten bytes of
  // `reach`.
  const text_span run = text_trailing_run(text.first(text.offset_of(before) + before.len), CC_NAME);
  // Without a colon the sum stays absent and or_else keeps the whole run. With one, `1:total`
  // gives `total`.
  const text_span name = run.from((text_find_last_byte(run, ':') + 1).or_else(0));
  // A name that starts at offset 0 or 1 is refused, as is one of more than 148 bytes.
  return name.len <= 148 && text.offset_of(name) > 1 ? name : text_span();
}

// Whether the first double quote at or after `from` and the next lie more than half the text apart.
bool opens_wide_string(text_span text, position from) {
  const position opening = text_find_byte(text, '"', from);
  // The distance includes the opening quote. In a text of 1000 bytes, quotes at 100 and 601 pass
  // with 501, while 100 and 600 do not.
  return text_find_byte(text, '"', opening + 1) - opening > text.len / 2;
}

bool has_wide_string(text_span text) {
  // Quotes are taken in pairs from the start of the text, so the code between two strings is not
  // measured. A doubled quote inside a string ends one pair and begins the next.
  for (position opening = text_find_byte(text, '"'); opening;) {
    const position closing = text_find_byte(text, '"', opening + 1);
    if (closing - opening > text.len / 2) return true;
    opening = text_find_byte(text, '"', closing + 1);
  }
  return false;
}

// The first function that loops over a text, cuts two characters and takes a remainder.
position find_key_function(const rule_view& s) {
  for (position function = s.first(1651);;) {
    const position end = s.next(1622, function);
    if (!end) return NOT_FOUND;
    // The count must be exactly 2, so a third occurrence rules the function out; the other three
    // keywords may occur more than once. The loop ends at a match or when no further 1622 is
    // found.
    if (s.count(113, function, end) == 2 && s.has_all({1007, 1254, 1630}, function, end)) {
      return function;
    }
    function = s.next(1651, end + 13);
  }
}

}  // namespace

// ---- Windows and calls

bool window_holds(const rule_view& s, position start, position count, text_span needle) {
  return find_in_window(s.text, start, count, needle).found();
}

bool head_holds(const rule_view& s, position count, text_span needle) {
  return window_holds(s, 0, count, needle);
}

call_args call_in_window(const rule_view& s, position start, position count) {
  return text_split_call_arguments(whole_window(s.text, start, count)).value_or(call_args());
}

text_span sole_name_argument(const call_args& call) {
  return call.count == 1 && call.kind[0] == ARG_NAME ? call.arg[0] : text_span();
}

bool splits_name_at_string(const call_args& call) {
  return call.count == 2 && call.kind[0] == ARG_NAME && call.kind[1] == ARG_STRING &&
         !call.arg[1].empty();
}

text_span ubound_argument(const rule_view& s, position ubound) {
  // The bracket must follow the six letters directly; `ubound (` gives an empty span.
  if (s.text[ubound + 6] != '(') return {};
  return s.text.slice(ubound + 7, find_byte_near(s.text, ubound + 7, 20, ')'));
}

// ---- Counts

i64 ruleset_vbs_count_word_start(const rule_view& s) { return s.count_words({384}, WORD_START); }

i64 ruleset_vbs_count_whole_words(const rule_view& s) { return s.count_words({1099, 1007, 760}); }

text_span ruleset_vbs_digit_run(text_span text) {
  const position start = text_skip_spaces(text);
  const text_span run = text_leading_run(text.from(start), CC_DIGIT);
  // The run is measured whole before it is judged, so six digits give nothing rather than their
  // first five.
  return between(run.len, 3, 5) ? run : text_span();
}

separator_census take_separator_census(text_span text, u8 separator) {
  separator_census census;
  for (const u8 byte : text) {
    // The separator is tested first, so a quote that serves as separator is counted as a separator
    // and not as a quote.
    if (byte == separator) {
      ++census.separators;
    } else if (char_is_quote(byte)) {
      ++census.quotes;
    }
  }
  return census;
}

// ---- Names that come again

bool executes_result_of_function(const rule_view& s, position function_end) {
  const position execute = s.next(425, function_end / 2);
  const position opening = find_byte_near(s.text, execute + 7, 40, '(');
  const position closing = find_byte_near(s.text, opening + 1, 40, ')');
  const position function = s.next(1651, opening + 1);
  const position name = find_class_near(s.text, function + 9, 20, CC_NAME);
  const position name_end = find_byte_near(s.text, name + 1, 19, '(');
  // With `x` between the brackets and `dec` as the name, the first 1000 bytes must contain
  // `x=dec(` or a form with blanks around the sign. Only the last two positions are tested, as
  // they are searched for from the earlier ones.
  return closing && name_end &&
         has_assignment_from_call(s.text.first(1000), s.text.slice(opening + 1, closing),
                                  s.text.slice(name, name_end));
}

void judge_loop_over_split_array(const rule_view& s, position execute, rule_reporter& reporter) {
  const position split = s.next(283, execute - 1000);
  const text_span array = assigned_name(s.text, split);
  const position argument = find_class_near(s.text, s.next(1135, split) + 6, 10, CC_NAME);
  const text_span bounded = text_leading_run(s.text.from(argument), CC_NAME);
  // The name in the bound need only be part of the array's name, not equal to it. A name that runs
  // up to the end of the text is refused.
  if (bounded.len > 149 || argument + bounded.len == s.len || !text_contains(array, bounded)) {
    return;
  }

  reporter.report({60019, 44});
  // The first verdict may already have stopped the reporter, and then the scan for a wide string
  // is skipped.
  if (reporter.stopped()) return;
  // The first test starts at the array's first mention, so a stray quote earlier in the text
  // cannot shift its pairing. The second pairs quotes from the start and covers strings anywhere.
  if (opens_wide_string(s.text, text_find(s.text, array) + array.len) || has_wide_string(s.text)) {
    reporter.report({60020, 44});
  }
}

bool has_mid_of_leading_name(const rule_view& s, position loop, position mid) {
  if (s.text[mid + 3] != '(') return false;
  const text_span rest = s.text.sub(mid + 4, 20);
  const text_span name =
      rest.first(text_find_if(rest, [](u8 byte) { return byte == ',' || byte == ' '; }));
  // A name of 8 bytes must lie within the 58 bytes from the loop and within the first 18 bytes of
  // the text, so it starts no later than offset 10.
  return between(name.len, 5, 19) && window_holds(s, loop, name.len + 50, name) &&
         head_holds(s, name.len + 10, name);
}

bool has_self_joined_name(const rule_view& s) {
  position start;
  for (i64 at = 0; at < 200; ++at) {
    if (!start) {
      // The byte behind the '=' must be at or above 'a' in value, which passes over strings and
      // digits. The first such sign fixes `start` for the rest of the walk.
      if (s.text[at] == '=' && s.text[at + 1].value() > 0x60) start = at + 1;
    } else if (s.text[at] == '&') {
      const text_span name = s.text.slice(start, at);
      // In `x=abc&abc&abc` the '&' at 5 gives the name `abc`, found again at 6. Adding its length
      // and one byte for the next '&' leads to 10, where it must stand a third time.
      if (s.text.has_at(find_in_window(s.text, at, 200, name) + name.len + 1, name)) return true;
    }
  }
  return false;
}

bool has_len_and_mid_of_leading_name(const rule_view& s, position length, position mid,
                                     position execute) {
  const text_span reach = s.text.first(length + 20);
  const position opening = text_find_byte(reach, '(', length + 3);
  const position closing = text_find_byte(reach, ')', opening);
  const text_span name = s.text.slice(opening + 1, closing);
  // For a name of 7 bytes the window at `mid` is 14 bytes, so the name must start at most 7 bytes
  // behind it: room for `mid(` and little more.
  return between(name.len, 5, 9) && closing + name.len < execute &&
         head_holds(s, name.len + 50, name) && window_holds(s, mid, 2 * name.len, name);
}

bool has_leading_call_of_function(const rule_view& s, position function) {
  const text_span reach = s.text.first(function + 50);
  const position blank = text_find_byte(reach, ' ', function + 8);
  const position opening = text_find_byte(reach, '(', blank);
  const text_span name = s.text.slice(blank + 1, opening);
  if (name.len <= 15 || opening + 10 >= s.len) return false;

  const text_span rest = s.text.sub(opening + 1, 10);
  const text_span parameter = rest.first(text_index_of_byte(rest, ')'));
  // Each search starts where the last mention ended. A parameter of 4 bytes must first appear by
  // offset 10, then again within 10 bytes of that mention's end, and the name must follow within
  // the next name.len + 20 bytes.
  const position first = find_in_window(s.text, 0, parameter.len + 10, parameter);
  const position second =
      find_in_window(s.text, first + parameter.len, parameter.len + 10, parameter);
  return parameter.len > 2 && window_holds(s, second + parameter.len, name.len + 20, name);
}

bool has_echoed_function_name(const rule_view& s, position function) {
  const text_span reach = s.text.first(function + 20);
  const position start = find_class_near(s.text, function + 8, 12, CC_LETTER);
  const text_span name = text_leading_run(reach.from(start), CC_LETTER);
  const position end = start + name.len;
  // The last letter is not compared, and a name that fills its reach is taken on trust.
  const text_span stem = name.first(name.len - 1);
  // The stem needs 5 letters, so the name needs at least 6. Only letters count, so a digit ends
  // the name.
  return stem.len > 4 && (end == function + 20 || window_holds(s, end, 20, stem));
}

bool has_decoder_called_at_start(const rule_view& s, position function) {
  const position length = s.next(1254, function);
  const position mid = s.next(113, function);
  // Both calls must stand more than 50 bytes before the end, or the windows of 50 bytes read next
  // would not exist and would give no arguments.
  if (!(s.len - length > 50 && s.len - mid > 50)) return false;
  const call_args cut = call_in_window(s, mid, 50);
  const text_span name = function_name(s, function, 100);
  return cut.count == 2 && cut.kind[0] == ARG_NAME &&
         cut.arg[0] == sole_name_argument(call_in_window(s, length, 50)) && name.len >= 5 &&
         head_holds(s, name.len + 100, name);
}

bool has_later_function_named_at_start(const rule_view& s, position from) {
  position function = from;
  for (int seen = 0; seen < 3; ++seen) {
    // The function at `from` is not tested itself: each round first goes past an end mark and then
    // takes the next function.
    function = s.next(1651, s.next(1622, function + 1) + 10);
    if (head_holds(s, 50, function_name(s, function, 20))) return true;
  }
  return false;
}

bool has_much_used_decoder(const rule_view& s) {
  position function;
  position end = 0;
  do {
    function = s.next(637, end + 13);
    end = s.next(1622, function + 9);
    if (!end) return false;
  } while (!s.has_all({1007, 13, 1136, 113, 407}, function, end));
  if (s.len - function <= 100) return false;

  const text_span reach = s.text.first(function + 100);
  const position name = find_class_near(s.text, function + 9, 91, CC_NAME);
  const position opening = text_skip_class(reach, CC_NAME, name);
  // Whatever precedes the name counts toward its length, and so adds bytes to its end.
  const position length = opening - (function + 9);
  return reach[opening] == '(' && length >= 6 &&
         text_count(s.text.from(end + 1), whole_window(s.text, name, length)) > 100;
}

bool has_much_called_key_function(const rule_view& s) {
  const text_span name = text_read_name(s.text.sub(find_key_function(s) + 8, 50));
  return name.len > 3 && count_name_before(s.text, s.text, name, "(") >= 13;
}

// ---- Strings

bool has_leading_alphabet(const rule_view& s) {
  i64 names = 0;
  for (i64 at = 0; at < 100 && s.text[at] != '&'; ++at) {
    // Matches a sign, a quote, one byte and a quote without blanks, as in `a="x"`. Moving on by 3
    // and the loop's own step lead to the byte behind the closing quote.
    if (s.text[at] == '=' && s.text[at + 1] == '"' && s.text[at + 3] == '"') {
      if (++names == 10) return true;
      at += 3;
    }
  }
  return false;
}

bool has_declared_string_list(const rule_view& s, position declaration) {
  return opens_string_list(whole_window(s.text, declaration, 30));
}

bool has_short_string_pieces(const rule_view& s, position function) {
  i64 single = 0;
  i64 tiny = 0;
  i64 appended = 0;
  // The slice ends at offset 1024 of the text, not 1024 bytes behind the function, so a later
  // function leaves less to examine.
  for (const text_span string : text_quoted_strings(s.text.slice(function + 1, 1024))) {
    const text_span before = s.text.first(s.text.offset_of(string) - 1);
    single += string.len == 1;
    // The counts overlap: a string of one byte is both single and tiny, while an empty one is only
    // tiny.
    tiny += string.len <= 3;
    appended += before.len >= 3 && (before.ends_with("+") || before.ends_with("+ "));
  }
  // Seven single bytes are enough alone; four need four appended strings beside them, and five
  // tiny strings need two.
  return single > 6 || (single > 3 && appended > 3) || (tiny > 4 && appended > 1);
}

i64 sum_of_strings_longer_than(text_span text, i64 min_length) {
  i64 sum = 0;
  for (const text_span string : text_quoted_strings(text)) {
    // The limit itself is left out: with a `min_length` of 100, a string of exactly 100 bytes adds
    // nothing.
    if (string.len > min_length) sum += string.len;
  }
  return sum;
}

bool opens_with_unbroken_string(const rule_view& s, text_span text, std::string_view quotes,
                                keyword absent) {
  // A text under 1024 bytes gives an empty head and so fails. The head also sets a least length
  // for the stretch: in a text of 5000 bytes the tenth is only 500, yet no blank may follow the
  // quote within 1024.
  const text_span head = whole_window(text, 0, 1024);
  const position opening = text_find_if(
      head.first(31), [quotes](text_byte byte) { return byte.is_any_of(quotes); }, 1);
  const text_span tenth = text.first(text.len / 10);
  // A keyword without text would be absent from every tenth.
  return opening && !text_find_byte(head, ' ', opening) && s.length_of(absent) > 0 &&
         !s.holds(tenth, absent) && !text_find_byte(tenth, '\'', opening + 1) &&
         !text_find_byte(tenth, ' ', opening);
}

bool has_hex_path_after_variable(const rule_view& s, position variable) {
  const text_span string = s.text.slice(variable + 1, text_find_byte(s.text, '"', variable + 1));
  const text_span path = string.from(text_find_byte(string, '%') + 1);
  const i64 hex_digits = text_count_class(path, CC_HEX);
  // Backslashes and dots are counted together, and hex digits anywhere in the path, even within
  // words. `\3f2a9c1b07.exe` has 2 of the former and 12 of the latter, two of them from `exe`.
  return between(text_count_bytes(path, "\\."), 1, 5) && between(hex_digits, 10, 30);
}

bool has_reversed_proxy_setting(const rule_view& s, position write) {
  // Put together on the stack, so that the library does not hold the word as a string.
  const char word[] = {'a', 'u', 't', 'o', 'c', 'o', 'n', 'f', 'i', 'g', 'u', 'r', 'l'};
  // The size of this array limits how far back from `write` the text is examined.
  char reversed[160];
  return text_contains(text_reverse_copy(s.text.first(write), reversed), {word, std::ssize(word)});
}

// ---- Functions and repeated commands

bool has_writing_function_and_sending_sub(const rule_view& s) {
  const auto writes = [&s](position start, position end) {
    // The two limits on length also bound the script: from 16376 bytes on, an eighth is at least
    // 2047, and no function can be both longer than that and at most 2047.
    return end - start > s.len / 8 && end - start <= 2047 &&
           s.each_once({1393, 1014, 1324, 1180, 1550}, start, end);
  };
  const auto sends = [&s](position start, position end) {
    // The count of 1258 must equal this one, so a subroutine with two of 357 and one of 1258
    // fails.
    const i64 opened = s.count(357, start, end);
    return end - start > s.len / 8 && end - start < s.len / 3 &&
           between(s.count(1393, start, end), 2, 4) && s.count(926, start, end) <= 1 &&
           between(opened, 1, 3) && s.count(1258, start, end) == opened;
  };
  return any_stretch(s, 637, 1622, s.count(637), writes) && s.count(200) >= 5 &&
         any_stretch(s, 740, 200, s.count(200), sends);
}

bool has_decoding_sending_and_saving_functions(const rule_view& s) {
  bool decodes = false;
  bool sends = false;
  bool saves = false;
  position end = 1;
  for (int seen = 0; seen < 5; ++seen) {
    const position function = s.next(637, end + 8);
    end = s.next(1622, function + 8);
    // Leaving the loop does not reject the script. The kinds seen so far still count, so a short
    // or unfit fourth function does no harm when the first three cover all kinds.
    if (!end || end - function <= 300) break;

    const position object = s.next(1393, function);
    // Each function counts for one kind only, the first that fits. One that decodes is therefore
    // not also tested for sending or saving, and at least three functions are needed.
    if (between(s.count(407, function, end), 1, 3)) {
      decodes = true;
    } else if (end - function > 1024 && s.next(1258, s.next(1229, object)) < end) {
      sends = true;
    } else if (s.next(1469, s.next(1550, object)) < end) {
      saves = true;
    } else {
      break;
    }
  }
  return decodes && sends && saves;
}

bool has_close_run_of_chains(const rule_view& s, i64 window, keyword_list ids, i64 max_gap) {
  const position first = s.chain(window, 1, ids);
  position last;
  i64 chains = 0;
  for (position end = first; end; end = s.chain(window, end + 1, ids)) {
    last = end;
    ++chains;
  }
  // The span holds one gap fewer than there are chains but is measured against all of them. Four
  // chains with a `max_gap` of 100 may span up to 399 bytes, over three gaps.
  return chains > 2 && last - first < max_gap * chains;
}

bool has_run_of_ftp_fetches(const rule_view& s, i64 lines) {
  position removal = s.first(1552);
  for (i64 line = 1; line < lines; ++line) {
    const position fetch = s.next(86, removal);
    if (!between(fetch - removal, 50, 100)) return false;
    removal = s.chain(150, fetch, {1177, 1177, 141, 1552});
  }
  // The last removal must lie in the final 50 bytes, so a script that goes on after the run does
  // not match.
  return removal > s.len - 50;
}

bool has_run_of_http_fetches(const rule_view& s, i64 lines, i64 addresses) {
  position removal = s.first(1552);
  for (i64 line = 1; line < lines; ++line) {
    const position address = s.chain(10, removal, {127, 1449});
    if (!between(address - removal, 50, 100)) return false;
    removal = s.chain(80, address, {1020, 1552});
    // The permitted distance grows with the number of addresses in a line: with two, the removal
    // must follow 60 to 200 bytes behind the address.
    if (!between(removal - address, 30 * addresses, 100 * addresses)) return false;
  }
  return removal > s.len - 50;
}
