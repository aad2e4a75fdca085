// The fifteen entry points, which include/tessalin.h documents.
#pragma once

#include "base.h"

// NOLINTNEXTLINE(bugprone-dynamic-static-initializers): constinit rules that out.
extern constinit const api_table API_TABLE;
