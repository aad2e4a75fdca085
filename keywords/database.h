// All that is known about the set-1 keywords before any object is seen: their plain texts, a
// Boyer-Moore table for each longer one, and a trie per channel. The engine instance builds it
// once, and scans only read it.
//
//   keyword_database database;
//   if (failed(kwidx_create_database(database, host))) ...
//   const position match = kwidx_find_in_text(database, text, 1651);
#pragma once

#include <span>

#include "host/memory.h"
#include "keywords/boyer_moore.h"
#include "keywords/fingerprints.h"
#include "keywords/tables.h"
#include "keywords/trie.h"

// A channel is a group of keywords that are indexed together over one text.
enum keyword_channel_id {
  KWCHAN_SCRIPT = 0,    // all of them, over the preprocessed scan text
  KWCHAN_CLASSIFY = 1,  // the classifier's, over each text that it sniffs
  KWCHAN_VBS = 2,       // those of the VBScript rules, over the prepared VBScript text
};
constexpr int KWCHAN_COUNT = 3;

struct keyword_database {
  // By id.
  text_span texts[KEYWORD_SET_1_SLOTS];
  const bm_table* bm[KEYWORD_SET_1_SLOTS] = {};  // null for a short keyword

  keyword_trie tries[KWCHAN_COUNT];
  std::span<const fingerprint> fingerprints;

  // What `texts` and `bm` point into.
  host_array<char> text_storage;
  host_array<bm_table> bm_storage;
};

// Fills a new database. The host context must outlive it.
[[nodiscard]] status kwidx_create_database(keyword_database& out, const host_context& host);

// The text of a set-1 keyword; empty for any other id.
text_span kwidx_keyword(const keyword_database& database, keyword_id id);

// The first occurrence of a set-1 keyword in a text that is not indexed.
position kwidx_find_in_text(const keyword_database& database, text_span text, keyword_id id);

// Moves the start of the span to that occurrence. Without one, the span stays as it is.
bool kwidx_seek_in_text(const keyword_database& database, text_span& text, keyword_id id);
