#include "text/patterns.h"

#include <bit>

#include "text/search.h"

namespace {

inline bool fits(text_byte byte, char element) {
  switch (element) {
    case 'q': return byte.is_quote();
    case 'd': return byte.is(CC_DIGIT);
    case 'h': return byte.is(CC_HEX);
    case 'n': return byte.is(CC_NAME);
    case '?': return byte.exists();
    default: return byte == element;
  }
}

// Whether the elements fit the bytes from `at` on, one byte each.
bool fits_from(text_span text, std::string_view elements, i64 at) {
  for (const char element : elements) {
    if (!fits(text[at++], element)) return false;
  }
  return true;
}

// A space that the pattern allows matches when the rest does with the space or without it, so
// "=_?" matches "= " at the end of a text. Rather than trying one way after another, every way of
// taking the spaces is followed at once: bit i of `ways` says that the elements so far fit with i
// more spaces taken than the fewest, and so end before the byte at `at + i`.
bool fits_with_spaces_from(text_span text, std::string_view elements, i64 at) {
  u64 ways = 1;
  for (std::size_t index = 0; index < elements.size(); ++index) {
    const char element = elements[index];
    const bool is_space = element == '_';
    // Mostly there is one way, and a space stays one way when the element after it cannot fit it.
    if (ways == 1) {
      if (!is_space) {
        if (!fits(text[at++], element)) return false;
      } else if (text[at] == ' ') {
        const char after = index + 1 < elements.size() ? elements[index + 1] : '_';
        if (after != '_' && !fits(' ', after)) {
          ++at;
        } else {
          ways = 3;
        }
      }
      continue;
    }
    u64 next = is_space ? ways : 0;
    for (u64 left = ways; left != 0; left &= left - 1) {
      const int taken = std::countr_zero(left);
      const text_byte byte = text[at + taken];
      if (is_space) {
        next |= (u64{byte == ' '} << taken) << 1;
      } else {
        next |= u64{fits(byte, element)} << taken;
      }
    }
    if (!is_space) ++at;
    if (next == 0) return false;
    // The spaces that every way has taken, so that one way left is again the way of bit 0.
    const int taken_by_all = std::countr_zero(next);
    ways = next >> taken_by_all;
    at += taken_by_all;
  }
  return true;
}

bool is_class(char element) {
  return element == 'q' || element == 'd' || element == 'h' || element == 'n' || element == '?';
}

// A pattern, with what it takes to pass quickly over the starts at which it cannot begin. Where one
// of the elements before its first optional space is a byte of its own, the starts are found by
// searching for that byte. Otherwise they are those whose byte the first element fits.
class pattern_search {
 public:
  explicit pattern_search(std::string_view pattern)
      : pattern_(pattern),
        fixed_(pattern.data(), std::min(pattern.find('_'), pattern.size())),
        rest_(pattern.data() + fixed_.size(), pattern.size() - fixed_.size()),
        after_space_(rest_.size() > 1 ? rest_[1] : '_') {
    for (i64 at = 0; at < std::ssize(fixed_); ++at) {
      if (!is_class(fixed_[at])) {
        anchor_ = at;
        break;
      }
    }
  }

  bool matches(text_span text, i64 at) const {
    if (!fits_from(text, fixed_, at)) return false;
    if (rest_.empty()) return true;
    at += std::ssize(fixed_);
    // Without a space there, the element after the optional one must fit the same byte.
    if (text[at] != ' ' && after_space_ != '_' && !fits(text[at], after_space_)) return false;
    return fits_with_spaces_from(text, rest_, at);
  }

  // The first offset from `at` up to `stop`, which is not included, at which the pattern begins;
  // or `stop`. Both lie inside the text.
  i64 find(text_span text, i64 at, i64 stop) const {
    for (; (at = next_start(text, at, stop)) < stop; ++at) {
      if (matches(text, at)) return at;
    }
    return stop;
  }

  // At how many offsets from `at` up to `stop` it begins.
  i64 count(text_span text, i64 at, i64 stop) const {
    i64 count = 0;
    for (; (at = next_start(text, at, stop)) < stop; ++at) count += matches(text, at);
    return count;
  }

 private:
  // The first offset from `at` up to `stop` at which the pattern may begin, or `stop`.
  i64 next_start(text_span text, i64 at, i64 stop) const {
    if (anchor_) {
      // The byte is looked at before it is searched for, which costs a call.
      if (at < stop && text[at + anchor_] == pattern_[*anchor_]) return at;
      const text_span reach = text.first(stop + anchor_);
      return *(text_find_byte(reach, pattern_[*anchor_], at + anchor_) - anchor_).or_else(stop);
    }
    switch (pattern_.empty() ? '?' : pattern_.front()) {
      case 'q': return next_of_class(text, at, stop, char_is_quote);
      case 'd':
        return next_of_class(text, at, stop, [](u8 byte) { return char_is(byte, CC_DIGIT); });
      case 'h': return next_of_class(text, at, stop, [](u8 byte) { return char_is(byte, CC_HEX); });
      case 'n':
        return next_of_class(text, at, stop, [](u8 byte) { return char_is(byte, CC_NAME); });
      default: return at;  // any byte, or a space or none
    }
  }

  // Classes are common in scripts, so a plain loop beats a call for each byte of one.
  template <class Predicate>
  static i64 next_of_class(text_span text, i64 at, i64 stop, Predicate fits_class) {
    while (at < stop && !fits_class(text.begin()[at])) ++at;
    return at;
  }

  std::string_view pattern_;
  std::string_view fixed_;  // the elements before the first optional space, which fit one way
  std::string_view rest_;
  char after_space_;  // the element after the first optional space, or '_' for none
  position anchor_;   // the offset of the byte that the starts are found by
};

}  // namespace

bool text_has_pattern_at(text_span text, std::string_view pattern, position at) {
  return at && pattern_search(pattern).matches(text, *at);
}

position text_find_pattern(text_span text, std::string_view pattern, position first,
                           position last) {
  const text_span starts = text.slice(first, last + 1);
  if (starts.empty()) return NOT_FOUND;
  const i64 stop = text.offset_of(starts) + starts.len;
  const i64 found = pattern_search(pattern).find(text, text.offset_of(starts), stop);
  return found < stop ? position(found) : NOT_FOUND;
}

i64 text_count_pattern(text_span text, std::string_view pattern, position first, position last) {
  const text_span starts = text.slice(first, last + 1);
  if (starts.empty()) return 0;
  const i64 stop = text.offset_of(starts) + starts.len;
  return pattern_search(pattern).count(text, text.offset_of(starts), stop);
}
