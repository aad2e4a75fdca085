// Made-up texts for tests, built from keyword ids so that they outlive a change of the texts.
//
//   const std::string text = sample(2000).put(0, kws({1651, 234})).put_at_end(kw(672) + "(x)");
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "keywords/tables.h"

// It forms no keyword, and neither loading nor preprocessing changes it.
constexpr char FILLER = '~';

// The text of a keyword of set 1, and of set 2.
std::string kw(keyword_id id);
std::string kw2(keyword_id id);
// Set-1 keywords, each followed by the separator.
std::string kws(std::initializer_list<keyword_id> ids, std::string_view separator = ";");

std::string repeat(std::string_view piece, i64 times);
std::string filler(i64 length, char byte = FILLER);
// The text, and filler up to the length.
std::string padded(std::string text, i64 length, char byte = FILLER);

// A text of a fixed length, all filler at first, with pieces put at exact offsets.
class sample {
 public:
  explicit sample(i64 length, char byte = FILLER) : text_(filler(length, byte)) {}

  sample& put(i64 offset, std::string_view piece);
  sample& put_at_end(std::string_view piece) { return put(text_.size() - piece.size(), piece); }

  operator std::string() const { return text_; }

 private:
  std::string text_;
};
