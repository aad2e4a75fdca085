// What a text is made of: its byte histogram, counts of character classes, and percentages.
//
//   const byte_histogram bytes = stats_build_histogram(text);
//   if (stats_percent_of(stats_hist_digit_count(bytes), text.len) > 40 && bytes[','] > 100) ...
#pragma once

#include <array>

#include "text/quote_stats.h"
#include "text/span.h"

// How often each byte value occurs.
struct byte_histogram {
  std::array<u32, 256> counts{};

  constexpr i64 operator[](u8 byte) const { return counts[byte]; }
};

byte_histogram stats_build_histogram(text_span text);

// ---- Sums over a histogram

// The bytes from `low` to `high`, both included.
i64 stats_hist_range_sum(const byte_histogram& histogram, u8 low, u8 high);
// The bytes below the space.
i64 stats_hist_control_count(const byte_histogram& histogram);
i64 stats_hist_digit_count(const byte_histogram& histogram);
i64 stats_hist_letter_count(const byte_histogram& histogram);
// Printable ASCII other than letters, digits and the space.
i64 stats_hist_punct_count(const byte_histogram& histogram);
// The counts of the byte values that occur in `bytes`, each value taken once.
i64 stats_hist_weight_of_bytes(const byte_histogram& histogram, text_span bytes);

// The lowest value wins a tie, so an empty histogram gives 0.
u8 stats_hist_most_frequent(const byte_histogram& histogram);
i64 stats_hist_max_count(const byte_histogram& histogram);

// ---- Comparisons with 'e', the commonest letter of text and code that people wrote

// There are more than ten digits for each 'e'.
bool stats_digits_exceed_ten_e(const byte_histogram& histogram);
// One digit alone occurs at least ten times for each 'e'.
bool stats_some_digit_ten_e(const byte_histogram& histogram);
// There are at least ten of 'e' for each space.
bool stats_e_ten_spaces(const byte_histogram& histogram);
// There are more than six of + = ; ' " ( ) for each 'e'.
bool stats_punct_exceeds_six_e(const byte_histogram& histogram);
// One of those signs alone occurs at least ten times for each 'e'.
bool stats_some_punct_ten_e(const byte_histogram& histogram);

// ---- Counts over a span

i64 stats_count_digits(text_span text);
i64 stats_count_letters(text_span text);
// The bytes that are neither digits nor letters.
i64 stats_count_others(text_span text);

// Rounded down; 0 unless 0 < part <= whole, and so also when either is "not found".
constexpr i64 stats_percent_of(position part, position whole) {
  return between(part, 1, whole) ? *part * 100 / *whole : 0;
}
