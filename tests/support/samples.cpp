/*
 * Turns keyword ids into text and places pieces in texts of an exact length. What does not fit
 * throws instead of being cut, so a wrong length or offset ends the test at once.
 */
#include "tests/support/samples.h"

#include <stdexcept>

#include "tests/support/printers.h"

std::string kw(keyword_id id) { return string_of(kwtab_decipher(KEYWORD_SET_1, id).span()); }
std::string kw2(keyword_id id) { return string_of(kwtab_decipher(KEYWORD_SET_2, id).span()); }

std::string kws(std::initializer_list<keyword_id> ids, std::string_view separator) {
  std::string text;
  for (const keyword_id id : ids) text.append(kw(id)).append(separator);
  return text;
}

std::string repeat(std::string_view piece, i64 times) {
  std::string text;
  for (i64 i = 0; i < times; ++i) text += piece;
  return text;
}

std::string filler(i64 length, char byte) { return std::string(length, byte); }

std::string padded(std::string text, i64 length, char byte) {
  if (std::ssize(text) > length) throw std::length_error("the text is longer than its padding");
  text.resize(length, byte);
  return text;
}

sample& sample::put(i64 offset, std::string_view piece) {
  // This also catches put_at_end() with too long a piece: 12 bytes into 10 give offset -2.
  if (offset < 0 || offset + std::ssize(piece) > std::ssize(text_)) {
    throw std::out_of_range("the piece does not fit into the sample");
  }
  // Replaces as many bytes as it inserts, so the length never changes.
  text_.replace(offset, piece.size(), piece);
  return *this;
}
