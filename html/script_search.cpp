/*
 * Both searches hand html_doc_any_script a predicate that rejects a block at the first missing
 * keyword. With no ids, the first block of fitting length is accepted.
 */
#include "html/script_search.h"

#include <algorithm>

bool kwidx_script_block_has_sequence(const html_document& document,
                                     const keyword_database& database, i64 min, i64 max,
                                     keyword_list ids) {
  return html_doc_any_script(document, min, max, [&](text_span rest) {
    for (const keyword_id id : ids) {
      // `rest` is the predicate's own copy, so each block is searched from its beginning.
      if (!kwidx_seek_in_text(database, rest, id)) return false;
    }
    return true;
  });
}

bool kwidx_script_block_has_all(const html_document& document, const keyword_database& database,
                                i64 min, i64 max, keyword_list ids) {
  return html_doc_any_script(document, min, max, [&](text_span text) {
    return std::all_of(ids.begin(), ids.end(), [&](keyword_id id) {
      return kwidx_find_in_text(database, text, id).found();
    });
  });
}
