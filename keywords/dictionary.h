// From the text of a set-1 keyword to its id, for words met in a script or named by a rule. The
// engine instance builds it once, and scans only read it.
//
//   keyword_dictionary dictionary(host);
//   if (failed(kwdict_build(dictionary, database))) ...
#pragma once

#include "keywords/database.h"
#include "keywords/name_table.h"

struct keyword_dictionary {
  explicit keyword_dictionary(const host_context& host) : ids(host) {}

  name_table ids;
};

// The dictionary borrows the texts of the database.
[[nodiscard]] status kwdict_build(keyword_dictionary& out, const keyword_database& database);

// 0 when the text is no keyword. A text that several ids share gives the highest.
keyword_id kwdict_lookup(const keyword_dictionary& dictionary, text_span text);
