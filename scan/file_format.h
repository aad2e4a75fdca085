// File formats that are known by their first bytes, and the text that hides at the end of some.
#pragma once

#include <optional>

#include "text/span.h"

enum file_format_code : i32 {
  FORMAT_UNKNOWN = 0,  // possibly text: the sniffer decides
  FORMAT_NO_TEXT = 1,  // too short to tell, or a shortcut file
  FORMAT_JAVA_CLASS = 2,
  FORMAT_PDF = 3,
  FORMAT_ZIP = 4,
  FORMAT_RAR = 5,
  FORMAT_FLASH_COMPRESSED = 6,
  FORMAT_FLASH = 7,
  FORMAT_COMPILED_HELP = 8,
  FORMAT_GIF = 9,
  FORMAT_JPEG = 10,
  FORMAT_PNG = 11,
  FORMAT_ENCODED_SCRIPT = 12,
  FORMAT_ZLIB = 13,
  FORMAT_BMP = 14,
  FORMAT_WEBASSEMBLY = 15,
  FORMAT_COMPRESSED_JSON = 16,
  FORMAT_RPC_REQUEST = 17,
};

file_format_code format_recognise(text_span head);

// Whether objects of this format are left alone, whatever else they hold.
bool format_is_opaque(file_format_code format);

constexpr bool format_is_flash(file_format_code format) {
  return format == FORMAT_FLASH_COMPRESSED || format == FORMAT_FLASH;
}

// The part of the tail by which an image or a movie is judged: what follows the image data, or an
// iframe near the movie's end. It may be empty. Nothing means that the object is read from its
// start like any other.
std::optional<text_span> format_trailing_text(file_format_code format, text_span tail);
