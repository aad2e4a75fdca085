#include "scan/decoded_script.h"

#include <algorithm>

#include "host/memory.h"
#include "host/services.h"
#include "text/encoded_script.h"

namespace {

// Only an object that a scan took can be an encoded script.
static_assert(SCAN_MAX_OBJECT_SIZE <= ENCSCRIPT_MAX_OBJECT_SIZE);

constexpr i64 READ_SIZE = 64 * KIB;
constexpr i64 WRITE_SIZE = 32 * KIB;

// Hands out an object piece by piece, from an offset on. Its memory is taken at the first seek.
struct object_reader {
  const host_context& host;
  host_handle file;
  i64 size;
  host_array<char> buffer{};
  i64 offset = 0;

  status seek(i64 to) {
    if (!buffer) buffer = host_array<char>::for_overwrite(host, READ_SIZE);
    if (!buffer) return STATUS_NO_MEMORY;
    offset = to;
    return host_file_seek(file, to, host) ? STATUS_OK : STATUS_READ_ERROR;
  }

  bool at_end() const { return offset >= size; }

  // Empty when the read fails.
  text_span read() {
    const i64 count =
        host_file_read(buffer.data(), 1, std::min(size - offset, READ_SIZE), file, host);
    offset += std::max<i64>(count, 0);
    return count > 0 ? text_span(buffer.data(), count) : text_span();
  }
};

// Collects the output into large writes.
struct output_writer {
  const host_context& host;
  host_handle file;
  host_array<char> buffer = host_array<char>::for_overwrite(host, WRITE_SIZE);
  i64 buffered = 0;
  i64 written = 0;

  bool flush() {
    const i64 count = std::exchange(buffered, 0);
    written += count;
    return count == 0 || host_file_write(buffer.data(), 1, count, file, host) == count;
  }
};

constexpr auto NEVER_ENOUGH = [] { return false; };

// Goes on from where the finder stands until the search is over, or the caller has learnt enough.
template <class Enough>
status search_object(encscript_finder& finder, object_reader& reader, Enough enough) {
  const auto goes_on = [&] { return !encscript_search_is_over(finder) && !enough(); };
  if (!goes_on() || finder.offset >= reader.size) return STATUS_OK;
  if (const status result = reader.seek(finder.offset); failed(result)) return result;
  while (!reader.at_end() && goes_on()) {
    const text_span piece = reader.read();
    if (piece.empty()) return STATUS_READ_ERROR;
    if (const status result = encscript_find(finder, piece); failed(result)) return result;
  }
  return STATUS_OK;
}

status decode_object(std::span<const u32> blocks, object_reader& reader, output_writer& writer) {
  if (const status result = reader.seek(0); failed(result)) return result;
  encscript_decoder decoder{blocks};
  while (!reader.at_end()) {
    text_span piece = reader.read();
    if (piece.empty()) return STATUS_READ_ERROR;
    while (!piece.empty()) {
      if (writer.buffered == WRITE_SIZE && !writer.flush()) return STATUS_SHORT_WRITE;
      std::span<char> room(writer.buffer.begin() + writer.buffered, writer.buffer.end());
      encscript_decode(decoder, piece, room);
      writer.buffered = WRITE_SIZE - std::ssize(room);
    }
  }
  if (!writer.flush()) return STATUS_SHORT_WRITE;
  return writer.written > 0 ? STATUS_OK : STATUS_NOTHING_TO_DO;
}

// Only the markers whose headers lie wholly in `part`, the bytes from `at` on, are judged, so that
// no byte is read for a header that `part` only begins.
encscript_search search_in(text_span part, i64 at, i64 size, bool wants_all) {
  return {.object_size = size,
          .markers_end = at + part.len - (ENCSCRIPT_HEADER_SIZE - 1),
          .wants_all = wants_all};
}

// Reads `part`, and then the object behind it for as long as its blocks need.
template <class Enough>
status search_part(encscript_finder& finder, text_span part, i64 at, host_handle file, i64 size,
                   const host_context& host, Enough enough) {
  finder.offset = at;
  if (const status result = encscript_find(finder, part); failed(result)) return result;
  object_reader reader{host, file, size};
  return search_object(finder, reader, enough);
}

}  // namespace

status encscript_begins_in(bool& found, text_span part, i64 at, host_handle file, i64 size,
                           const host_context& host) {
  found = false;
  encscript_finder finder(host, search_in(part, at, size, false));
  if (const status result = search_part(finder, part, at, file, size, host, NEVER_ENOUGH);
      failed(result)) {
    return result;
  }
  found = finder.found;
  return STATUS_OK;
}

status encscript_find_starts(encscript_starts& found, text_span part, i64 at, host_handle file,
                             i64 size, const host_context& host) {
  found = {};
  encscript_finder finder(host, search_in(part, at, size, true));
  const host_vector<u32>& blocks = finder.blocks;
  // A block at the first byte answers both.
  const auto at_first_byte = [&] {
    return std::find(blocks.begin(), blocks.end(), at) != blocks.end();
  };
  if (const status result = search_part(finder, part, at, file, size, host, at_first_byte);
      failed(result)) {
    return result;
  }
  found.at_first_byte = at_first_byte();
  found.anywhere = !blocks.empty();
  return STATUS_OK;
}

status encscript_write_decoded(host_handle file, i64 size, host_handle output,
                               const host_context& host) {
  object_reader reader{host, file, size};
  output_writer writer{host, output};
  if (!writer.buffer) return STATUS_NO_MEMORY;

  encscript_finder finder(host, {.object_size = size, .markers_end = size, .wants_all = true});
  if (const status result = search_object(finder, reader, NEVER_ENOUGH); failed(result)) {
    return result;
  }
  if (finder.blocks.empty()) return STATUS_NOTHING_TO_DO;
  encscript_end_search(finder);
  return decode_object({finder.blocks.begin(), finder.blocks.end()}, reader, writer);
}
