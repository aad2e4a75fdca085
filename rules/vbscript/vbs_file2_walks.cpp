#include "rules/vbscript/vbs_file2_walks.h"

#include <algorithm>
#include <array>

#include "text/scanners.h"

namespace {

// The line at the start of the text, with the line breaks that end it.
text_span first_line(text_span text) { return text.first(text_skip_line_break(text)); }

// Whether the function from `start` to `end` runs what it fetches, returns it, or sleeps in a loop.
bool fetches_or_waits(const rule_view& s, position start, position end) {
  const position length = end - start;
  const auto has_chain = [&](i64 window, keyword_list ids) {
    return between(s.chain(window, start, ids), start, end);
  };
  return length > 150 && ((between(length, 250, 400) && s.each_once({1258, 425}, start, end) &&
                           has_chain(80, {1393, 502, 357})) ||
                          (between(length, 200, 350) && s.each_once({1258, 1576}, start, end) &&
                           has_chain(150, {1393, 502, 357, 238, 1069})) ||
                          (between(length, 150, 300) && s.count(1523, start, end) == 1 &&
                           has_chain(80, {926, 1069})));
}

// Whether the long name after the `set` at `assignment`, less its first two bytes, is in `rest`.
bool set_variable_recurs(const rule_view& s, position assignment, text_span rest) {
  const text_span name = text_read_name(s.text.sub(assignment + 4, 16));
  return assignment + 20 <= s.len && between(name.len, 8, 20) && text_contains(rest, name.from(2));
}

// A kind of line that fetches a file and makes it executable.
struct fetch_line_shape {
  i64 min_length;
  i64 max_length;
  // How much of the line is left from its last command on; not found for a line of another kind.
  position (*measure_tail)(const rule_view& s, text_span line);
  i64 min_tail;
  i64 max_tail;
};

position wget_line_tail(const rule_view& s, text_span line) {
  const i64 length = line.len;
  if (!(s.begins_with(line, set2(164)) && s.seek(line, {127}) &&
        between(line.len, length - 70, length - 50) && s.seek(line, {1449, 1020}))) {
    return NOT_FOUND;
  }
  const i64 modes = s.count(1020);
  const bool cleans_up = between(s.count(1552), modes - 1, modes + 1);
  return cleans_up ? s.rest_from(line, {1552}) : line.len;
}

position curl_line_tail(const rule_view& s, text_span line) {
  const bool fits =
      s.begins_with(line, set2(164)) && s.seek(line, {869, 1020}) && s.holds(line, set2(245));
  return fits ? line.len : NOT_FOUND;
}

// Counts such lines after the first line, up to one of the right length that is of another kind.
i64 count_fetch_lines(const rule_view& s, const fetch_line_shape& shape) {
  i64 lines = 0;
  for (i64 at = 0; at < s.len - 80; ++at) {
    if (!s.text[at].is(CC_LINEBREAK)) continue;
    ++at;
    const text_span line = first_line(s.text.sub(at, shape.max_length + 1));
    if (!between(line.len, shape.min_length, shape.max_length)) continue;
    const position tail = shape.measure_tail(s, line);
    if (!tail) break;
    if (between(tail, shape.min_tail, shape.max_tail)) {
      ++lines;
      at += line.len - 2;
    }
  }
  return lines;
}

bool modes_are_set_on_fetch_lines(const rule_view& s, const fetch_line_shape& shape) {
  const i64 modes = s.count(1020);
  const i64 may_miss = modes >= 11 ? 2 : 0;
  return between(count_fetch_lines(s, shape), modes - may_miss, modes);
}

}  // namespace

i64 count_loops_to_upper_bound(const rule_view& s) {
  i64 loops = 0;
  for (position loop = s.word(1007, 0, WORD_START); loop;
       loop = s.word(1007, loop + 1, WORD_START)) {
    loops += s.has(1135, loop, loop + 20) && s.has_any({616, 1212}, loop, loop + 50);
  }
  return loops;
}

bool three_functions_fetch_and_wait(const rule_view& s, i64 functions, position opening) {
  i64 hits = 0;
  i64 farthest = 0;
  i64 previous_end = 0;
  for (i64 pass = 0; pass < functions; ++pass) {
    const position start = s.next(637, previous_end + 10);
    if (!start) break;
    const position end = s.next(1622, start);
    // After a function without an end the walk starts over, and meets the earlier ones again.
    previous_end = end.value_or(-1);
    if (fetches_or_waits(s, start, end)) {
      ++hits;
      farthest = std::max(farthest, *end);
    }
  }
  return hits == 3 && percent(farthest - opening, s.len) > 80;
}

bool opens_with_comma_comments(text_span raw) {
  constexpr i64 WINDOW = 16384;
  if (raw.len <= WINDOW) return false;
  i64 comment_bytes = 0;
  for (i64 at = 0; at < WINDOW; ++at) {
    if (!raw[at].is(CC_LINEBREAK) || raw[at + 1] != '\'') continue;
    if (raw[at + 2] != ',') return false;
    const i64 length = text_skip_line_break(raw.slice(at + 1, WINDOW));
    comment_bytes += length;
    // The end of the window may cut the line down to one byte or none.
    at += std::max<i64>(length - 2, 0);
  }
  return percent(comment_bytes, WINDOW) > 95;
}

bool assigns_half_the_text(text_span text) {
  const i64 half = text.len / 2;
  for (i64 at = 0; at < half; ++at) {
    if (text[at] != '=' || text[at + 2] != '"') continue;
    const i64 length = text_skip_line_break(text.from(at));
    if (length > half) return true;
    at += length;
  }
  return false;
}

bool opens_with_dominant_line(text_span text) {
  i64 start = 0;
  for (int lines = 0; lines < 5 && start < text.len / 2; ++lines) {
    const i64 length = text_skip_line_break(text.from(start));
    if (percent(length, text.len) > 80) return true;
    start += length;
  }
  return false;
}

bool writes_many_files(const rule_view& s) {
  i64 files = 0;
  i64 marked = 0;
  for (position open = s.first(357); open; open = s.next(357, open + 4)) {
    const position write = s.next(45, open);
    if (s.text[open - 1] == 'f' && write > 10 && write - open < 100 &&
        s.has(280, write, write + 50)) {
      ++files;
      marked += s.holds(s.text.slice(write - 10, write), set2(282));
    }
  }
  return files - marked <= 1 && files >= 11 && files > s.count(357) / 2;
}

bool spells_out(const rule_view& s, std::initializer_list<keyword> words) {
  std::array<char, MAX_SPELLED_TEXT> kept{};
  i64 length = 0;
  for (const u8 byte : s.text.first(kept.size())) {
    if (char_is(byte, CC_LETTER) || byte == ' ') kept[length++] = static_cast<char>(byte);
  }
  return length > s.len / 3 && between(percent(length, s.len), 40, 60) &&
         s.holds_all({kept.data(), length}, words);
}

bool set_variables_recur(const rule_view& s, position use) {
  const position first = s.first(530);
  const position second = s.next(530, first + 4);
  const position third = s.next(530, second + 5);
  return first < use && second + 1 < use && set_variable_recurs(s, second, s.text.from(use)) &&
         set_variable_recurs(s, third, s.text.from(use));
}

bool lines_wget_and_run(const rule_view& s) {
  return modes_are_set_on_fetch_lines(s, {80, 250, wget_line_tail, 8, 50});
}

bool lines_curl_and_run(const rule_view& s) {
  return modes_are_set_on_fetch_lines(s, {100, 200, curl_line_tail, 10, 30});
}

bool every_target_has_prefix(const rule_view& s) {
  return std::ranges::all_of(s.starts(1492), [&](i64 target) {
    return target > 10 && target + s.length_of(set2(197)) <= s.len &&
           s.begins_with(s.text.from(target - 3), set2(197));
  });
}

bool openssl_lines_are_alike(const rule_view& s, i64 count, position end) {
  position line_end = 0;
  for (i64 seen = 0; seen < count; ++seen) {
    const position call = s.next(1024, line_end + 1);
    const text_span line = first_line(s.text.slice(call, end));
    line_end = call + line.len;
    if (!(call + 100 <= end && line.len > 10 && line_end < end && s.holds(line, set2(15)))) {
      return false;
    }
  }
  return true;
}

bool line_names_opening_variable(const rule_view& s, position from) {
  const text_span line = first_line(s.text.from(from));
  const position letter = text_find_class(line, CC_LETTER);
  const text_span name = text_read_identifier(line.from(letter));
  return between(line.len, 10, 20) && between(name.len, 4, 16) &&
         text_contains(s.text.first(50), name) && text_contains(s.text.from(from + line.len), name);
}

bool quoted_variable_is_assigned_early(const rule_view& s, text_span command) {
  const position start = text_find(command, "\"$") + 2;
  const text_span name = command.slice(start, text_find_byte(command, '"', start));
  if (!between(name.len, 4, 16)) return false;

  bool after_switch = false;
  i64 line = text_skip_line_break(s.text);
  for (int lines = 0; lines < 3 && line <= 100; ++lines) {
    if (!after_switch) {
      after_switch = s.begins_with(s.text.sub(line, 2), set2(314));
    } else if (s.text.has_at(line, name) && s.text[line + name.len] == '=') {
      return true;
    }
    line += text_skip_line_break(s.text.from(line));
  }
  return false;
}

text_span variable_before(text_span text, position end) {
  for (position at = end - 20; at < end; at += 1) {
    if (text[at] == '$' && text[at + 1].is(CC_LETTER)) return text_read_name(text.sub(at + 1, 16));
  }
  return {};
}

bool uses_four_members(const rule_view& s) {
  constexpr keyword_id MEMBERS[] = {208, 206, 252, 325};
  std::array<i64, std::size(MEMBERS)> uses{};
  for (position object = s.first(122); object + 50 <= s.len; object = s.next(122, object + 6)) {
    const text_span access = s.text.sub(object + 6, 30);
    if (access[0] != '.') continue;
    const keyword_id* member =
        std::ranges::find_if(MEMBERS, [&](keyword_id id) { return s.holds(access, set2(id)); });
    if (member != std::end(MEMBERS)) ++uses[member - MEMBERS];
  }
  return uses[0] == 1 && uses[1] == 1 && uses[2] == 1 && between(uses[3], 2, 3);
}

bool has_browser_function_with_loop(const rule_view& s) {
  position function = s.first(637);
  for (int tries = 0; tries < 5 && function; ++tries) {
    const position name = function + 9;
    const position following = s.next(637, name);
    const position loop = s.next(1523, name);
    if (s.begins_with(s.text.sub(name, 8), set2(341)) &&
        s.has_any({1272, 259}, name, function + 24) && between(following - name, 300, 600) &&
        s.count(1523, name, following) == 1 && loop < following &&
        s.begins_with(s.text.slice(loop - 7, loop), set2(365))) {
      return true;
    }
    function = following;
  }
  return false;
}

i64 count_links_to(const rule_view& s, i64 limit, std::initializer_list<keyword> hosts) {
  i64 links = 0;
  position at = 0;
  for (i64 seen = 0; seen < limit; ++seen) {
    at = s.next(1449, at);
    if (!at || at + 55 > s.len) break;
    const text_span scheme = s.text.sub(at, 16);
    if (s.begins_with(scheme, 481)) {
      at += 7;
    } else if (s.begins_with(scheme, 1604)) {
      at += 8;
    } else {
      break;
    }
    links += s.begins_with_any(s.text.sub(at, 45), hosts);
  }
  return links;
}
