/*
 * Turns lengths, byte counts and the keyword index into numeric features in the store, without
 * touching the text itself.
 */
#include "scan/stat_features.h"

#include "text/entropy.h"

void stats_store_text_length(feature_store& store, i64 length) {
  feat_set_int(store, FEAT_CODE_LENGTH, length);
}

void stats_store_comments_removed(feature_store& store, i64 before, i64 after) {
  // An unchanged length leaves the feature unset, so no explicit 0 is written.
  if (after < before) feat_set_int(store, FEAT_COMMENT_BYTES, before - after);
}

void stats_store_escape_removed(feature_store& store, i64 before, i64 after) {
  if (after < before) feat_set_int(store, FEAT_ESCAPE_BYTES, before - after);
}

void stats_store_keyword_totals(feature_store& store, const keyword_index& index) {
  // The script channel must already be built over the current text, or the totals describe
  // something else.
  const keyword_channel& channel = kwidx_channel(index, KWCHAN_SCRIPT);
  feat_set_int(store, FEAT_KEYWORDS_DISTINCT, kwidx_count_distinct(channel));
  feat_set_int(store, FEAT_KEYWORDS_TOTAL, kwidx_count_total(channel));
}

void stats_store_char_classes(feature_store& store, i64 length, const byte_histogram& histogram) {
  // Without bytes there is nothing to divide by, and all seven features stay unset.
  if (length <= 0) return;
  // Stores a count and its share together: 250 letters in 1000 bytes give 250 and 25.
  const auto store_class = [&](int_feature count_id, int_feature percent_id, i64 count) {
    feat_set_int(store, count_id, count);
    feat_set_int(store, percent_id, stats_percent_of(count, length));
  };
  store_class(FEAT_LETTERS, FEAT_LETTER_PERCENT, stats_hist_letter_count(histogram));
  store_class(FEAT_DIGITS, FEAT_DIGIT_PERCENT, stats_hist_digit_count(histogram));
  store_class(FEAT_PUNCTUATION, FEAT_PUNCTUATION_PERCENT, stats_hist_punct_count(histogram));
  feat_set_int(store, FEAT_ENTROPY, entropy_of_histogram(histogram, length));
}
