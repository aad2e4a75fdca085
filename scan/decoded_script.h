// Encoded script blocks in an object: whether they begin in the parts of it that the classifier
// holds, and the object written out with each of them replaced by its plain text. The object is one
// that a scan took, so it is at most SCAN_MAX_OBJECT_SIZE bytes long.
#pragma once

#include "host/context.h"
#include "host/memory.h"
#include "text/encoded_script.h"
#include "text/span.h"

// ---- The classifier's questions

// Every header that begins in a part is judged, also one that the part's end cuts. A part's headers
// are all known before its trailers are matched, so the units at which their texts would end are
// listed and sorted once, and then the part and what follows it are counted in one pass.
//
// The classifier holds the head, may read the part that follows it, and holds the tail. A part
// that ends with the object settles its own headers. For the head and the part after it, what the
// bytes held cannot settle is read from the object in a single pass from the head's end on, which
// serves both and stops whenever the question asked is settled:
//
//   encscript_search_begin(search, host, file, size, head, after_length);
//   encscript_search_first_byte(found, search)        reads only if it must
//   encscript_search_head(found, search)              goes on from there
//   encscript_search_after_head(found, search, after) likewise
//
// The memory needed is a read buffer and, for the head and for the part after it once either holds
// a header, 4 bytes for every 12 bytes of that part (room for as many headers as fit in it) and 8
// more. The tail, once it holds a header, takes as much for itself while it is judged.

// The units at which the texts of a part's headers would end, in increasing order.
struct encscript_ends {
  host_array<u32> units{};
  i64 count = 0;
  i64 next = 0;  // the first that a trailer may still close
  bool found = false;

  bool settled() const { return found || next == count; }
};

struct encscript_part_search {
  const host_context* host = nullptr;
  host_handle file = 0;
  i64 size = 0;
  text_span head{};
  i64 after_length = 0;  // of the part after the head, which may be asked about

  bool head_listed = false;
  encscript_ends head_ends{};
  i64 first_end = -1;  // where the text of a block at the first byte would end, while it may
  bool first_found = false;
  // A header that the head's end cuts: its offset, and the count before it.
  i64 cut_start = -1;
  encscript_count cut_count{};
  bool after_listed = false;
  encscript_ends after_ends{};

  // The pass, which begins at the object's first byte and counts the head without reading it.
  encscript_trailer_scan scan{};
  i64 offset = 0;     // of the next byte it takes
  text_span piece{};  // what is left of the last read
  host_array<char> buffer{};
};

// Begins a search of an object whose first bytes are `head`, which must outlive the search.
void encscript_search_begin(encscript_part_search& search, const host_context& host,
                            host_handle file, i64 size, text_span head, i64 after_length);

// Whether a block begins at the object's first byte.
[[nodiscard]] status encscript_search_first_byte(bool& found, encscript_part_search& search);

// Whether a block begins in the head.
[[nodiscard]] status encscript_search_head(bool& found, encscript_part_search& search);

// Whether a block begins in `after`, the `after_length` bytes that follow the head.
[[nodiscard]] status encscript_search_after_head(bool& found, encscript_part_search& search,
                                                 text_span after);

// Whether a block begins in `part`, the last bytes of the object. Reads nothing.
[[nodiscard]] status encscript_begins_in_end(bool& found, text_span part, const host_context& host);

// ---- Decoding

// STATUS_NOTHING_TO_DO when the object holds no block, and then nothing is written; a block may
// decode to nothing. Reads the object twice, and a third time only when the first block begins
// beyond the first 32 KiB of output. Takes one bit for each byte from the first header on. What was
// written before a failure stays in the output.
[[nodiscard]] status encscript_write_decoded(host_handle file, i64 size, host_handle output,
                                             const host_context& host);
