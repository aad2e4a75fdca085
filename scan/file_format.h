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

// What follows the image data in the tail; nothing when the format is no image or shows no end.
std::optional<text_span> format_text_after_image(file_format_code format, text_span tail);

// The tail of a movie from the first iframe that lies near its end, or an empty span.
text_span format_iframe_after_movie(text_span tail);

// A movie whose tail is this long is judged only by an iframe that is nearer than this to its end.
constexpr i64 MOVIE_IFRAME_REACH = 1200;
