/*
 * Turns recipes into texts, measures them, shortens them and writes their marks. `read_recipe`
 * cuts a recipe into plain stretches and marks, and expanding, measuring and shortening each pass
 * it their own two functions. Repeats take effect where they stand, but a fill must wait until the
 * rest of the text is known. `added_length` decides for both expanding and measuring how much a
 * mark adds, which keeps the two in step.
 */
#include "fuzz/recipe.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace {

constexpr std::string_view OPEN = "{{";
constexpr std::string_view CLOSE = "}}";
constexpr char REPEAT = '*';
constexpr char FILL = '=';

struct mark {
  u32 number = 0;
  char kind = REPEAT;
  std::string_view piece{};
};

std::string write_mark(i64 number, char kind, std::string_view piece) {
  return std::string(OPEN).append(std::to_string(number) + kind).append(piece).append(CLOSE);
}

// Moves `rest` past the mark that it begins with, if any.
std::optional<mark> take_mark(std::string_view& rest) {
  if (!rest.starts_with(OPEN)) return std::nullopt;
  mark found;
  const char* const end = rest.data() + rest.size();
  const auto [kind, error] = std::from_chars(rest.data() + OPEN.size(), end, found.number);
  // A number that does not fit, as in "{{4294967296*a}}", is an error like a missing one, and the
  // mark then stands for itself. `end` must be ruled out before `kind` is read.
  if (error != std::errc() || kind == end || (*kind != REPEAT && *kind != FILL)) {
    return std::nullopt;
  }
  const std::string_view body(kind + 1, end);
  // A piece is never empty, so "{{9*}}}" repeats a brace.
  const std::size_t close = body.find(CLOSE, 1);
  if (close == body.npos) return std::nullopt;
  found.kind = *kind;
  found.piece = body.substr(0, close);
  rest = body.substr(close + CLOSE.size());
  return found;
}

// Hands each stretch of plain text and each mark to its function.
template <class OnPlain, class OnMark>
void read_recipe(std::string_view rest, OnPlain on_plain, OnMark on_mark) {
  while (!rest.empty()) {
    if (const std::optional<mark> found = take_mark(rest)) {
      on_mark(*found);
    } else {
      // Searching from the second byte makes each plain stretch at least one byte long, so the
      // loop moves on even past a broken mark. In "{{{3*a}}" the first brace is plain and the mark
      // follows, which gives "{aaa".
      const std::string_view plain = rest.substr(0, rest.find(OPEN, 1));
      on_plain(plain);
      rest.remove_prefix(plain.size());
    }
  }
}

// How many bytes the mark adds to a text of this length.
i64 added_length(const mark& found, i64 length) {
  // The length the text should have afterwards. At 100 bytes, "{{300=ab}}" adds 200 and
  // "{{50=ab}}" nothing. Text that is already beyond the maximum is not cut; marks just add no
  // more to it.
  const i64 wanted =
      found.kind == FILL ? found.number : length + i64{found.number} * std::ssize(found.piece);
  return std::max<i64>(std::min(wanted, RECIPE_MAX_LENGTH) - length, 0);
}

std::string added_text(const mark& found, const std::string& text) {
  const i64 length = added_length(found, text.size());
  // The copies are appended to themselves, so they at most double each round: "abc" grows to 3, 6
  // and then 10 bytes for a length of 10. An empty piece would never grow, so it must come with a
  // length of 0.
  std::string copies(found.piece);
  while (std::ssize(copies) < length) copies.append(copies, 0, length - copies.size());
  // Cuts a piece that is longer than the room left for it.
  copies.resize(length);
  return copies;
}

}  // namespace

std::string recipe_expand(std::string_view recipe) {
  std::string text;
  // Without a fill mark this stays a repeat of 0 times, which adds nothing at the end.
  mark fill;
  std::size_t fill_offset = 0;
  const auto on_mark = [&](const mark& found) {
    if (found.kind == REPEAT) {
      text += added_text(found, text);
    } else {
      fill = found;
      // The offset counts expanded bytes, and a later fill replaces both values. "ab{{6=x}}cd"
      // first becomes "abcd" with offset 2, and the 2 missing bytes then make it "abxxcd".
      fill_offset = text.size();
    }
  };
  read_recipe(
      recipe, [&](std::string_view plain) { text += plain; }, on_mark);
  return text.insert(fill_offset, added_text(fill, text));
}

i64 recipe_length(std::string_view recipe) {
  i64 length = 0;
  mark fill;
  const auto on_mark = [&](const mark& found) {
    if (found.kind == REPEAT) {
      length += added_length(found, length);
    } else {
      fill = found;
    }
  };
  read_recipe(
      recipe, [&](std::string_view plain) { length += plain.size(); }, on_mark);
  return length + added_length(fill, length);
}

void recipe_shorten(std::string& recipe) {
  std::string shorter;
  const auto on_mark = [&](const mark& found) {
    // A piece of 3 bytes may be repeated 341 times. One longer than 1 KiB gets 0, so its mark
    // stays but adds nothing.
    const i64 most = found.kind == FILL ? KIB : KIB / std::ssize(found.piece);
    shorter += write_mark(std::min<i64>(found.number, most), found.kind, found.piece);
  };
  read_recipe(
      recipe, [&](std::string_view plain) { shorter += plain; }, on_mark);
  // Assigned only now, because the stretches and pieces handed out above point into `recipe`.
  recipe = shorter;
}

std::string recipe_repeat_mark(i64 times, std::string_view piece) {
  return write_mark(times, REPEAT, piece);
}

std::string recipe_fill_mark(i64 length, std::string_view piece) {
  return write_mark(length, FILL, piece);
}
