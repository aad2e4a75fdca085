#include "scan/file_format.h"

#include "scan/keyword_probe.h"
#include "text/search.h"

namespace {

constexpr i64 SHORTEST_HEAD = 18;

// An iframe counts only when it begins within this many bytes of a movie's end.
constexpr i64 IFRAME_REACH = 1199;

// A script tag right behind the signature makes the object a page that poses as a document.
bool has_script_on_signature_line(text_span head) {
  for (i64 at = 5; at <= 31 && !head[at].is_any_of("\r\n"); ++at) {
    if (head[at] == '<' && begins_set2(head.sub(at, 7), 247)) return true;
  }
  return false;
}

// The first segment must end where another begins.
bool is_jpeg(text_span head) {
  if (!head.starts_with("\xFF\xD8\xFF")) return false;
  const text_byte next_marker = head[head[4].value() * 256 + head[5].value() + 4];
  return !next_marker.exists() || next_marker == 0xFF;
}

constexpr file_format_code format_if(bool recognised, file_format_code format) {
  return recognised ? format : FORMAT_UNKNOWN;
}

// ---- The ends of images. An end marker in the tail's very first byte does not count.

std::optional<text_span> after_last_pair(text_span tail, u8 first, u8 second) {
  for (i64 at = tail.len - 2; at >= 1; --at) {
    if (tail[at] == first && tail[at + 1] == second) return tail.from(at + 2);
  }
  return std::nullopt;
}

std::optional<text_span> after_png_end(text_span tail) {
  constexpr text_span END_CHUNK = "\0\0\0\0IEND\xAE\x42\x60\x82";
  const position chunk = text_find(tail, END_CHUNK, 1);
  if (!chunk) return std::nullopt;
  return tail.from(chunk + END_CHUNK.len);
}

// A bitmap has no end marker, so all of the tail is taken: when the tail is full, or when the file
// is longer than its header declares.
std::optional<text_span> after_bitmap(text_span tail) {
  if (!tail.covers(2, 4)) return std::nullopt;
  i64 declared_size = 0;
  for (int at = 5; at >= 2; --at) declared_size = declared_size * 256 + tail[at].value();
  if (tail.len != HOST_BUFFER_SIZE && declared_size + 4 >= tail.len) return std::nullopt;
  return tail;
}

std::optional<text_span> iframe_after_movie(text_span tail) {
  const keyword_text iframe = kwtab_decipher(KEYWORD_SET_1, 1054);
  const text_span end = tail.last(IFRAME_REACH);
  if (const position start = text_find(end, iframe.span())) return end.from(start);
  // Without one, only a short movie is read as a page, or one whose iframe just misses the reach.
  if (tail.last(IFRAME_REACH + 1).starts_with(iframe.span())) return std::nullopt;
  if (tail.len <= IFRAME_REACH) return std::nullopt;
  return text_span();
}

}  // namespace

file_format_code format_recognise(text_span head) {
  if (head.len < SHORTEST_HEAD) return FORMAT_NO_TEXT;
  const auto is_signature = [head](i64 length, keyword_id id) {
    return begins_set2(head.first(length), id);
  };
  switch (head[0].value()) {
    case 0x00: return format_if(begins_set2(head.sub(1, 3), 279), FORMAT_WEBASSEMBLY);
    case 0x05:
      return format_if(head.has_at(1, "\0\0\x03\x10\0") || head.has_at(1, "\x03\x10\xF8"),
                       FORMAT_RPC_REQUEST);
    case '#': return format_if(is_signature(4, 87), FORMAT_ENCODED_SCRIPT);
    case '%':
      return format_if(is_signature(5, 372) && !has_script_on_signature_line(head), FORMAT_PDF);
    case 'B': return format_if(is_signature(2, 251), FORMAT_BMP);
    case 'C':
    case 'c':
      return format_if(is_signature(3, 297) || is_signature(3, 312), FORMAT_FLASH_COMPRESSED);
    case 'F':
    case 'f': return format_if(is_signature(3, 276) || is_signature(3, 56), FORMAT_FLASH);
    case 'G': return format_if(is_signature(3, 210), FORMAT_GIF);
    case 'I': return format_if(is_signature(4, 369), FORMAT_COMPILED_HELP);
    case 'L': return format_if(head[1] == 0x01, FORMAT_NO_TEXT);
    case 'P': return format_if(head.starts_with("PK\x03\x04"), FORMAT_ZIP);
    case 'R': return format_if(is_signature(4, 237), FORMAT_RAR);
    case 'm':
      return format_if(head.len > 4096 && is_signature(7, 106) && begins_set2(head.sub(16, 2), 346),
                       FORMAT_COMPRESSED_JSON);
    case 'x': return format_if(head[1].is_any_of("\x01\x9C\xDA"), FORMAT_ZLIB);
    case 0x89: return format_if(head.starts_with("\x89PNG\r\n\x1A\n"), FORMAT_PNG);
    case 0xCA: return format_if(head.starts_with("\xCA\xFE\xBA\xBE"), FORMAT_JAVA_CLASS);
    case 0xFF: return format_if(is_jpeg(head), FORMAT_JPEG);
    default: return FORMAT_UNKNOWN;
  }
}

bool format_is_opaque(file_format_code format) {
  switch (format) {
    case FORMAT_NO_TEXT:
    case FORMAT_JAVA_CLASS:
    case FORMAT_PDF:
    case FORMAT_ZIP:
    case FORMAT_RAR:
    case FORMAT_COMPILED_HELP:
    case FORMAT_ZLIB:
    case FORMAT_COMPRESSED_JSON: return true;
    default: return false;
  }
}

std::optional<text_span> format_trailing_text(file_format_code format, text_span tail) {
  switch (format) {
    case FORMAT_GIF: return after_last_pair(tail, 0x00, 0x3B);
    case FORMAT_JPEG: return after_last_pair(tail, 0xFF, 0xD9);
    case FORMAT_PNG: return after_png_end(tail);
    case FORMAT_BMP: return after_bitmap(tail);
    case FORMAT_FLASH:
    case FORMAT_FLASH_COMPRESSED: return iframe_after_movie(tail);
    default: return std::nullopt;
  }
}
