#include "scan/decoded_script.h"

#include <algorithm>
#include <cstring>

#include "host/memory.h"
#include "host/services.h"
#include "text/encoded_script.h"
#include "text/search.h"

namespace {

constexpr i64 READ_SIZE = 64 * KIB;
constexpr i64 WRITE_SIZE = 32 * KIB;

// Hands out an object piece by piece.
struct object_reader {
  const host_context& host;
  host_handle file;
  i64 size;
  host_array<char> buffer = host_array<char>::for_overwrite(host, READ_SIZE);
  i64 unread = 0;

  bool rewind() {
    unread = size;
    return host_file_seek(file, 0, host);
  }

  // The next piece, behind a copy of `kept`, the end of the one before. Empty when the read fails.
  text_span read(text_span kept = {}) {
    std::memmove(buffer.data(), kept.data, kept.len);
    const i64 wanted = std::min(unread, READ_SIZE - kept.len);
    const i64 count = host_file_read(buffer.data() + kept.len, 1, wanted, file, host);
    unread -= count;
    return count > 0 ? text_span(buffer.data(), kept.len + count) : text_span();
  }
};

// Collects the output into large writes.
struct output_writer {
  const host_context& host;
  host_handle file;
  host_array<char> buffer = host_array<char>::for_overwrite(host, WRITE_SIZE);
  i64 buffered = 0;
  i64 written = 0;

  bool write(text_span bytes) {
    written += bytes.len;
    return bytes.empty() || host_file_write(bytes.data, 1, bytes.len, file, host) == bytes.len;
  }

  bool flush() { return write({buffer.data(), std::exchange(buffered, 0)}); }
};

// Looks before anything is written, so that an object without a block leaves the output empty.
status find_marker(object_reader& reader) {
  if (!reader.rewind()) return STATUS_READ_ERROR;
  text_span piece;
  while (reader.unread > 0) {
    piece = reader.read(piece.last(ENCSCRIPT_MARKER.len - 1));
    if (piece.empty()) return STATUS_READ_ERROR;
    if (text_contains(piece, ENCSCRIPT_MARKER)) return STATUS_OK;
  }
  return STATUS_NOTHING_TO_DO;
}

status decode_piece(encscript_decoder& decoder, text_span piece, output_writer& writer) {
  while (!piece.empty()) {
    if (writer.buffered == WRITE_SIZE && !writer.flush()) return STATUS_SHORT_WRITE;
    std::span<char> room(writer.buffer.begin() + writer.buffered, writer.buffer.end());
    if (const status result = encscript_decode(decoder, piece, room); failed(result)) return result;
    writer.buffered = WRITE_SIZE - std::ssize(room);
  }
  return STATUS_OK;
}

status decode_object(object_reader& reader, output_writer& writer) {
  if (!reader.rewind()) return STATUS_READ_ERROR;
  encscript_decoder decoder;
  while (reader.unread > 0) {
    const text_span piece = reader.read();
    if (piece.empty()) return STATUS_READ_ERROR;
    if (const status result = decode_piece(decoder, piece, writer); failed(result)) return result;
  }
  if (!decoder.entered_block) return STATUS_NOTHING_TO_DO;
  if (!writer.flush() || !writer.write(encscript_held_back(decoder))) return STATUS_SHORT_WRITE;
  return writer.written > 0 ? STATUS_OK : STATUS_NOTHING_TO_DO;
}

}  // namespace

status encscript_write_decoded(host_handle file, i64 size, host_handle output,
                               const host_context& host) {
  object_reader reader{host, file, size};
  output_writer writer{host, output};
  if (!reader.buffer || !writer.buffer) return STATUS_NO_MEMORY;
  if (const status result = find_marker(reader); failed(result)) return result;
  return decode_object(reader, writer);
}
