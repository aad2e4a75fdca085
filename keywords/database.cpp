/*
 * Builds the keyword database and searches texts for single keywords by id. The keyword texts are
 * deciphered first, because the Boyer-Moore tables and the tries are both built from them. The
 * texts and tables each lie in one block that the database holds, and its per-id entries point
 * into those blocks. Searches use a keyword's table if it has one and a plain search otherwise.
 */
#include "keywords/database.h"

#include <functional>
#include <numeric>

#include "text/search.h"

namespace {

#include "data/keyword-channels.inc"

constexpr bool is_set1_id(keyword_id id) { return id >= 1 && id < KEYWORD_SET_1_SLOTS; }

// With the ids strictly ascending, checking the first and last is enough to bound them all. A
// repeated id, as in 3, 5, 5, fails too.
consteval bool are_ascending_set1_ids(std::span<const keyword_id> ids) {
  return is_set1_id(ids.front()) && is_set1_id(ids.back()) &&
         std::adjacent_find(ids.begin(), ids.end(), std::greater_equal()) == ids.end();
}

static_assert(are_ascending_set1_ids(CLASSIFY_CHANNEL_MEMBERS));
static_assert(are_ascending_set1_ids(VBS_CHANNEL_MEMBERS));

status decipher_texts(keyword_database& database, const host_context& host) {
  // Each text takes one byte more than its length, here and in the loop below: lengths 6 and 3
  // start at 0 and 7 and need 11 bytes.
  i64 size = 0;
  for (keyword_id id = 1; is_set1_id(id); ++id) size += kwtab_length(KEYWORD_SET_1, id) + 1;
  database.text_storage = host_array<char>(host, size);
  if (!database.text_storage) return STATUS_NO_MEMORY;

  char* next = database.text_storage.begin();
  for (keyword_id id = 1; is_set1_id(id); ++id) {
    const i64 length = kwtab_decipher(KEYWORD_SET_1, id, next, database.text_storage.end() - next);
    database.texts[id] = {next, length};
    next += length + 1;
  }
  return STATUS_OK;
}

bool deserves_bm_table(text_span keyword) { return keyword.len >= BM_MIN_LENGTH; }

status build_bm_tables(keyword_database& database, const host_context& host) {
  // The count and the loop use the same test, so `next` cannot run past the storage.
  const i64 count =
      std::count_if(std::begin(database.texts), std::end(database.texts), deserves_bm_table);
  database.bm_storage = host_array<bm_table>(host, count);
  if (!database.bm_storage) return STATUS_NO_MEMORY;

  bm_table* next = database.bm_storage.begin();
  for (keyword_id id = 1; is_set1_id(id); ++id) {
    // A short keyword's `bm` entry is not written, so it must already be null for
    // kwidx_find_in_text to choose the plain search.
    if (!deserves_bm_table(database.texts[id])) continue;
    bm_build(*next, database.texts[id]);
    database.bm[id] = next++;
  }
  return STATUS_OK;
}

status build_tries(keyword_database& database, const host_context& host) {
  keyword_id all_ids[KEYWORD_SET_1_SLOTS - 1];
  std::iota(std::begin(all_ids), std::end(all_ids), 1);
  // The position in this array is the channel number, so the order must match the channel
  // constants.
  const keyword_list members[KWCHAN_COUNT] = {all_ids, CLASSIFY_CHANNEL_MEMBERS,
                                              VBS_CHANNEL_MEMBERS};
  for (int channel = 0; channel < KWCHAN_COUNT; ++channel) {
    keyword_trie& trie = database.tries[channel];
    if (const status result = trie_build(trie, members[channel], database.texts, host);
        failed(result)) {
      return result;
    }
  }
  return STATUS_OK;
}

}  // namespace

status kwidx_create_database(keyword_database& out, const host_context& host) {
  out.fingerprints = fingerprint_table();
  if (const status result = decipher_texts(out, host); failed(result)) return result;
  if (const status result = build_bm_tables(out, host); failed(result)) return result;
  return build_tries(out, host);
}

text_span kwidx_keyword(const keyword_database& database, keyword_id id) {
  return is_set1_id(id) ? database.texts[id] : text_span();
}

position kwidx_find_in_text(const keyword_database& database, text_span text, keyword_id id) {
  // The id is checked before it indexes either array.
  if (!is_set1_id(id)) return NOT_FOUND;
  return database.bm[id] ? bm_find(*database.bm[id], text) : text_find(text, database.texts[id]);
}

// On a match the text is cut to begin with the keyword itself, so a caller that wants the next
// match must step past it first. Without a match the text is unchanged.
bool kwidx_seek_in_text(const keyword_database& database, text_span& text, keyword_id id) {
  const position match = kwidx_find_in_text(database, text, id);
  if (match) text = text.from(match);
  return match.found();
}
