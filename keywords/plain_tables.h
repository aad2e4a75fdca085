// The rows of the keyword files in data/. The functions are consteval, so the plain texts exist
// only inside the compiler; tables.cpp turns them into the form that the library holds.
#pragma once

#include <array>

#include "keywords/tables.h"

// Why a keyword has the text that it has.
enum class keyword_basis { FIXED, INFERRED, CHOSEN, BUILT_IN, RESERVED };

struct keyword_row {
  keyword_id id;
  std::string_view text;
  keyword_basis basis;

  // It takes the length from the literal, so that a NUL inside the text is seen.
  template <std::size_t N>
  constexpr keyword_row(keyword_id row_id, const char (&literal)[N], keyword_basis row_basis)
      : id(row_id), text(literal, N - 1), basis(row_basis) {}
};

consteval std::array<keyword_row, KEYWORD_SET_1_SLOTS - 1> kwtab_set1_rows() {
  using enum keyword_basis;
  return {{
#include "data/keywords-1.inc"
  }};
}

consteval std::array<keyword_row, KEYWORD_SET_2_SLOTS - 1> kwtab_set2_rows() {
  using enum keyword_basis;
  return {{
#include "data/keywords-2.inc"
  }};
}
