/*
 * Enters the keywords into a name table in ascending id order, so the highest id overwrites the
 * others of a shared text, and looks words up there.
 */
#include "keywords/dictionary.h"

status kwdict_build(keyword_dictionary& out, const keyword_database& database) {
  for (keyword_id id = 1; id < KEYWORD_SET_1_SLOTS; ++id) {
    if (!nametab_insert(out.ids, kwidx_keyword(database, id), id)) return STATUS_NO_MEMORY;
  }
  return STATUS_OK;
}

keyword_id kwdict_lookup(const keyword_dictionary& dictionary, text_span text) {
  if (text.len > KEYWORD_MAX_LENGTH) return 0;  // spares a long literal its hashing
  return nametab_lookup(dictionary.ids, text).value_or(0);
}
