// Searches for set-1 keywords that stand together in one script block of a document. Only blocks
// whose length lies in min..max are searched.
#pragma once

#include "html/document.h"
#include "keywords/database.h"

// Each keyword is sought from the start of the one before, so two may match at one place.
bool kwidx_script_block_has_sequence(const html_document& document,
                                     const keyword_database& database, i64 min, i64 max,
                                     keyword_list ids);

// The keywords may stand in any order.
bool kwidx_script_block_has_all(const html_document& document, const keyword_database& database,
                                i64 min, i64 max, keyword_list ids);
