#include "text/concat.h"

#include <algorithm>
#include <optional>

#include "text/scanners.h"
#include "text/search.h"

namespace {

// What stands on one side of a '+'.
struct side {
  std::optional<concat_operand> operand{};
  bool is_usable = true;
};

constexpr side NO_OPERAND{};
constexpr side UNUSABLE{.is_usable = false};

// It is unusable when it is a number, or may have begun before the text does.
side read_left_side(text_span before) {
  const position last = text_skip_class_back(before, CC_BLANK, before.len);
  if (!last) return UNUSABLE;
  if (before[last].is_quote()) {
    const position opening = text_find_last_byte(before.first(last), before[last].value());
    return opening ? side{concat_operand{before.slice(opening + 1, last), true}} : UNUSABLE;
  }
  if (!before[last].is(CC_NAME)) return NO_OPERAND;
  const text_span name = text_trailing_run(before.first(last + 1), CC_NAME);
  if (before.offset_of(name) == 0 || text_all_digits(name)) return UNUSABLE;
  return {concat_operand{name}};
}

// It is unusable when the end of the text cuts it off.
side read_right_side(text_span after) {
  const position first = text_skip_class(after, CC_BLANK);
  if (!first) return UNUSABLE;
  if (after[first].is_quote()) {
    const position closing = text_find_byte(after, after[first].value(), first + 1);
    return closing ? side{concat_operand{after.slice(first + 1, closing), true}} : UNUSABLE;
  }
  if (!after[first].is(CC_LETTER) && after[first] != '_') return NO_OPERAND;
  const position stop = text_skip_class(after, CC_NAME, first);
  return stop ? side{concat_operand{after.slice(first, stop)}} : UNUSABLE;
}

// `gap` holds the blanks after an operand, and `next` is the byte after them.
bool ends_chain(text_span gap, text_byte next) {
  const auto is_line_break = [](u8 byte) { return char_is(byte, CC_LINEBREAK); };
  return next.is_any_of(");].") || (next != '+' && std::ranges::any_of(gap, is_line_break));
}

// The offset after the first occurrence that no name byte touches and that does not end the text.
position find_end_of_word(text_span text, text_span word) {
  for (position at = text_find(text, word); at;) {
    // No whole word starts inside this run, and leaving it keeps the search linear.
    const position run_end = text_skip_class(text, CC_NAME, at + word.len);
    if (run_end == at + word.len && !text[at - 1].is(CC_NAME)) return run_end;
    at = text_find(text, word, run_end);
  }
  return NOT_FOUND;
}

std::optional<text_span> find_assigned_string(text_span text, text_span name) {
  const position sign = text_skip_class(text, CC_BLANK, find_end_of_word(text, name));
  if (text[sign] != '=') return std::nullopt;
  position opening = text_skip_class(text, CC_BLANK, sign + 1);
  while (text[opening] == '(') opening += 1;
  if (!text[opening].is_quote()) return std::nullopt;
  const position closing = text_find_byte(text, text[opening].value(), opening + 1);
  if (!closing) return std::nullopt;
  return text.slice(opening + 1, closing);
}

}  // namespace

std::span<concat_operand> text_collect_concat_operands(text_span text,
                                                       std::span<concat_operand> room) {
  std::size_t count = 0;
  bool has_left = false;  // the last right operand is also the left one of the next '+'
  for (position plus = text_find_byte(text, '+'); plus && count < room.size();
       plus = text_find_byte(text, '+', plus + 1)) {
    if (!has_left) {
      const side left = read_left_side(text.first(plus));
      if (!left.is_usable) continue;
      if (left.operand) room[count++] = *left.operand;
    }

    const side right = read_right_side(text.from(plus + 1));
    if (!right.is_usable || count == room.size()) break;
    has_left = false;
    if (!right.operand) continue;
    const concat_operand& operand = room[count++] = *right.operand;

    const i64 stop = text.offset_of(operand.text) + operand.text.len + (operand.is_string ? 1 : 0);
    const position next = text_skip_class(text, CC_BLANK, stop);
    if (!next) break;
    has_left = !ends_chain(text.slice(stop, next), text[next]);
  }
  return room.first(count);
}

void text_resolve_name_operands(text_span text, std::span<concat_operand> operands) {
  for (concat_operand& operand : operands) {
    if (operand.is_string) continue;
    if (const auto value = find_assigned_string(text, operand.text)) operand = {*value, true};
  }
}

text_span text_join_string_operands(std::span<const concat_operand> operands, std::span<char> out) {
  i64 length = 0;
  for (const concat_operand& operand : operands) {
    if (!operand.is_string) continue;
    if (length + operand.text.len >= std::ssize(out)) break;
    std::copy_n(operand.text.data, operand.text.len, out.data() + length);
    length += operand.text.len;
  }
  return length > 0 ? text_span(out.data(), length) : text_span();
}
