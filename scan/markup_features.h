// The features of two kinds of XML file that can start a program: a scheduled task, with its
// command and arguments, and a settings shortcut, with its deep link.
#pragma once

#include "html/page_view.h"
#include "scan/features.h"

// `text` is the loaded text that the page was parsed from.
void pagefeat_markup_block_features(const keyword_database& database, feature_store& store,
                                    text_span text, const page_view& page);
