// The features that describe the scan text as a whole: what preprocessing removed from it, what
// kinds of bytes it is made of and how many keywords it holds.
#pragma once

#include "keywords/index.h"
#include "scan/features.h"
#include "text/stats.h"

// The length after preprocessing.
void stats_store_text_length(feature_store& store, i64 length);

// The lengths before and after that step. Nothing is stored unless the text got shorter.
void stats_store_comments_removed(feature_store& store, i64 before, i64 after);
void stats_store_escape_removed(feature_store& store, i64 before, i64 after);

// The distinct keywords of the script channel, and all their starts.
void stats_store_keyword_totals(feature_store& store, const keyword_index& index);

// Letters, digits, punctuation and entropy of the `length` bytes that the histogram counts.
void stats_store_char_classes(feature_store& store, i64 length, const byte_histogram& histogram);
