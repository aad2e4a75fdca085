// The names that the module answers with: one for each name class of a detection and one for each
// content type that has any. Their texts are set-1 keywords.
#pragma once

#include <span>

#include "keywords/tables.h"

struct name_row {
  u32 number;  // a name class or a content type
  keyword_id name;
};

// In the order in which the host gets them listed.
std::span<const name_row> name_class_rows();

// Both write the name, cut to fit, and a NUL. Where there is no name they write nothing.
void name_of_class(u32 name_class, std::span<char> out);
void name_of_content_type(u32 content_type, std::span<char> out);
