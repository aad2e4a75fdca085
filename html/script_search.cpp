#include "html/script_search.h"

#include <algorithm>

namespace {

template <class Predicate>
bool any_block(const html_document& document, i64 min, i64 max, Predicate accept) {
  for (const html_script_block& block : html_doc_scripts(document)) {
    const text_span text = html_script_text(document, &block);
    if (between(text.len, min, max) && accept(text)) return true;
  }
  return false;
}

}  // namespace

bool kwidx_script_block_has_sequence(const html_document& document,
                                     const keyword_database& database, i64 min, i64 max,
                                     keyword_list ids) {
  return any_block(document, min, max, [&](text_span rest) {
    for (const keyword_id id : ids) {
      if (!kwidx_seek_in_text(database, rest, id)) return false;
    }
    return true;
  });
}

bool kwidx_script_block_has_all(const html_document& document, const keyword_database& database,
                                i64 min, i64 max, keyword_list ids) {
  return any_block(document, min, max, [&](text_span text) {
    return std::all_of(ids.begin(), ids.end(), [&](keyword_id id) {
      return kwidx_find_in_text(database, text, id).found();
    });
  });
}
