// Boyer-Moore search, for a pattern that is searched often enough to pay for its table.
//
//   bm_build(table, pattern);
//   const position match = bm_find(table, text);
#pragma once

#include "keywords/tables.h"
#include "text/span.h"

// A shorter pattern skips too little to beat a plain search.
constexpr i64 BM_MIN_LENGTH = 6;
constexpr i64 BM_MAX_LENGTH = KEYWORD_MAX_LENGTH;

struct bm_table {
  text_span pattern;              // borrowed
  u8 good_suffix[BM_MAX_LENGTH];  // the shift after a mismatch at this offset of the pattern
  u8 bad_char[256];               // how far before the pattern's last byte this byte last occurs
};

// The pattern has BM_MIN_LENGTH to BM_MAX_LENGTH bytes.
void bm_build(bm_table& table, text_span pattern);

// The first occurrence of the pattern, in linear time.
position bm_find(const bm_table& table, text_span text);
