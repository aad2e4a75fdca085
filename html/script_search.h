// Searches for set-1 keywords that stand together in one script block of a document. Only blocks
// whose length lies in min..max are searched.
#pragma once

#include "html/document.h"
#include "keywords/database.h"

// Whether `accept(text_span)` holds for the text of such a block.
template <class Predicate>
bool html_doc_any_script(const html_document& document, i64 min, i64 max, Predicate accept) {
  for (const html_script_block& block : html_doc_scripts(document)) {
    const text_span text = html_script_text(document, &block);
    if (between(text.len, min, max) && accept(text)) return true;
  }
  return false;
}

// Each keyword is sought from the start of the one before, so two may match at one place.
bool kwidx_script_block_has_sequence(const html_document& document,
                                     const keyword_database& database, i64 min, i64 max,
                                     keyword_list ids);

// The keywords may stand in any order.
bool kwidx_script_block_has_all(const html_document& document, const keyword_database& database,
                                i64 min, i64 max, keyword_list ids);
