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

// Copies of the piece that take the text to the length, or as near as is allowed.
std::string stretch(std::string_view piece, const std::string& text, i64 length) {
  const i64 missing = std::min(length, RECIPE_MAX_LENGTH) - std::ssize(text);
  if (missing <= 0) return {};
  std::string copies(piece);
  while (std::ssize(copies) < missing) copies += copies;
  copies.resize(missing);
  return copies;
}

}  // namespace

std::string recipe_expand(std::string_view recipe) {
  std::string text;
  mark fill;
  std::size_t fill_offset = 0;
  while (!recipe.empty()) {
    const std::optional<mark> found = take_mark(recipe);
    if (!found) {
      const std::string_view plain = recipe.substr(0, recipe.find(OPEN, 1));
      text += plain;
      recipe.remove_prefix(plain.size());
    } else if (found->kind == REPEAT) {
      const i64 added = i64{found->number} * std::ssize(found->piece);
      text += stretch(found->piece, text, std::ssize(text) + added);
    } else {
      fill = *found;
      fill_offset = text.size();
    }
  }
  return text.insert(fill_offset, stretch(fill.piece, text, fill.number));
}

std::string recipe_repeat_mark(i64 times, std::string_view piece) {
  return write_mark(times, REPEAT, piece);
}

std::string recipe_fill_mark(i64 length, std::string_view piece) {
  return write_mark(length, FILL, piece);
}
