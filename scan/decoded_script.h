// Encoded script blocks in an object: whether one begins in a part of it, and the object written
// out with each of them replaced by its plain text. The object is streamed, so the memory needed
// does not grow with its size, but for what its markers take: 8 bytes for each header that waits
// for its block's end, and 4 for each block found. The object is one that a scan took, so it is at
// most SCAN_MAX_OBJECT_SIZE bytes long.
#pragma once

#include "host/context.h"
#include "text/span.h"

// Whether a well-formed block begins in `part`, the bytes of the object from offset `at` on. Only a
// marker whose header lies wholly in `part` is judged. What its block needs beyond `part` is read
// from the object, and only then.
[[nodiscard]] status encscript_begins_in(bool& found, text_span part, i64 at, host_handle file,
                                         i64 size, const host_context& host);

// Where blocks begin in `part`, judged as `encscript_begins_in` judges them.
struct encscript_starts {
  bool at_first_byte = false;
  bool anywhere = false;
};

// Both answers from one pass over the object.
[[nodiscard]] status encscript_find_starts(encscript_starts& found, text_span part, i64 at,
                                           host_handle file, i64 size, const host_context& host);

// STATUS_NOTHING_TO_DO when the object holds no block, or all of it decodes to nothing. What was
// written before a failure stays in the output.
[[nodiscard]] status encscript_write_decoded(host_handle file, i64 size, host_handle output,
                                             const host_context& host);
