// Decides what an object is, from the host's head and tail buffers, its name and its container,
// and then loads the text that every later stage reads.
//
//   classifier_state state{host, index, file, name, size};
//   if (failed(classify_content(state, options))) ...
//   if (state.content_type != CT_NONE && failed(classify_load_text(state, text, options))) ...
#pragma once

#include <optional>

#include "host/memory.h"
#include "keywords/index.h"
#include "module/options.h"
#include "scan/decoded_script.h"
#include "scan/file_format.h"
#include "text/span.h"

enum script_subtype : u32 {
  SUBTYPE_NONE = 0,
  SUBTYPE_LARGE_SCRIPT = 1,        // large, and shaped like code that hides behind padding
  SUBTYPE_LARGE_KNOWN_SCRIPT = 2,  // large, and shaped like a library or a bundle
};

enum origin_kind : u32 {
  ORIGIN_NONE = 0,
  ORIGIN_PDF = 1,
  ORIGIN_MIME = 2,
  ORIGIN_3 = 3,  // no container has this origin today
  ORIGIN_ZIP = 4,
  ORIGIN_IMAGE = 5,  // the text follows the end of an image
  ORIGIN_MSG = 6,
};

struct classifier_state {
  // Lent by the scan context.
  const host_context& host;
  keyword_index& index;
  host_handle file = 0;
  const char* object_name = nullptr;  // null when the object has none
  i64 object_size = 0;

  // What `classify_content` found.
  file_format_code file_format = FORMAT_NO_TEXT;
  u32 content_type = CT_NONE;
  script_subtype subtype = SUBTYPE_NONE;
  origin_kind origin = ORIGIN_NONE;
  i64 parent_value = 0;  // all 64 bits; 0 outside a PDF

  // What `classify_load_text` read, before normalisation and from the object's first byte on.
  // Empty when the text comes from the tail. It may be the host's head, so it ends with the scan.
  text_span raw_text{};

  // The rest is the classifier's own.
  bool text_from_tail = false;  // the head is then empty, and the tail is cut down to the text
  text_span head{};
  text_span tail{};
  text_span normalised_head{};
  text_span normalised_tail{};  // left empty for a small object that its head decides
  // Where well-formed encoded blocks begin, asked of the head and the part after it.
  encscript_part_search encoded_blocks{};
  host_array<char> head_memory{};
  host_array<char> tail_memory{};
  host_array<char> raw_memory{};
  host_array<char> loaded_memory{};
};

// Finds the file format, content type, subtype, origin and parent value. CT_NONE is no failure.
// A second call starts afresh, and frees the texts of the first.
[[nodiscard]] status classify_content(classifier_state& state, const scan_options& options);

// Reads and normalises the text, after `classify_content` gave a type other than CT_NONE and
// CT_ENCODED_SCRIPT. `out` is never null and has its end byte; the memory stays the state's.
[[nodiscard]] status classify_load_text(classifier_state& state, text_buffer& out,
                                        const scan_options& options);
