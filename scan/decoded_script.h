// Writes an object out with its encoded script blocks replaced by their plain text. The object is
// streamed, so the memory needed does not depend on its size.
#pragma once

#include "host/context.h"

// STATUS_NOTHING_TO_DO when the object holds no block that decodes. What was written before a
// failure stays in the output.
[[nodiscard]] status encscript_write_decoded(host_handle file, i64 size, host_handle output,
                                             const host_context& host);
