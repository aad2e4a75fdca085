// The fifteen entry points, which include/tessalin.h documents.
#pragma once

#include "base.h"

extern const api_table API_TABLE;
