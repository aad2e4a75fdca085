#include "scan/decoded_script.h"

#include <algorithm>
#include <cstring>

#include "host/services.h"

namespace {

// Units and offsets of the object fit 32 bits, with room for a length beyond them.
static_assert(2 * i64{SCAN_MAX_OBJECT_SIZE} <= UINT32_MAX);

constexpr i64 READ_SIZE = 64 * KIB;
constexpr i64 WRITE_SIZE = 32 * KIB;

// ---- Reading and writing

// Reads the object from an offset on, piece by piece. Its memory is taken at the first seek.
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

  bool flush() {
    const i64 count = std::exchange(buffered, 0);
    return count == 0 || host_file_write(buffer.data(), 1, count, file, host) == count;
  }
};

// Hands each piece of the object from `from` on to `take`, until it answers that it has learnt
// enough.
template <class Take>
status read_object(object_reader& reader, i64 from, Take take) {
  if (const status result = reader.seek(from); failed(result)) return result;
  while (!reader.at_end()) {
    const text_span piece = reader.read();
    if (piece.empty()) return STATUS_READ_ERROR;
    bool enough = false;
    if (const status result = take(piece, enough); failed(result) || enough) return result;
  }
  return STATUS_OK;
}

// ---- Decoding

status find_trailers(encscript_finder& finder, object_reader& reader) {
  return read_object(reader, 0,
                     [&finder](text_span piece, bool&) { return encscript_find(finder, piece); });
}

// One pass of the decoder over the object. With `holds_back`, nothing is written before a block has
// begun; once the writer's buffer is full without one, the pass only looks for one, and stops
// there.
status decode_pass(encscript_decoder& decoder, object_reader& reader, output_writer& writer,
                   bool holds_back) {
  // Called once more after a piece that filled the room, for what may be left to write.
  const auto decode = [&](text_span piece, bool& enough) {
    while (decoder.writes) {
      if (writer.buffered == WRITE_SIZE) {
        if (holds_back && decoder.blocks == 0) {
          decoder.writes = false;
          break;
        }
        if (!writer.flush()) return STATUS_SHORT_WRITE;
      }
      std::span<char> room(writer.buffer.begin() + writer.buffered, writer.buffer.end());
      encscript_decode(decoder, piece, room);
      writer.buffered = WRITE_SIZE - std::ssize(room);
      if (piece.empty() && writer.buffered < WRITE_SIZE) return STATUS_OK;
    }
    std::span<char> none;
    encscript_decode(decoder, piece, none);
    enough = decoder.blocks > 0;
    return STATUS_OK;
  };
  return read_object(reader, 0, decode);
}

// ---- The classifier's questions

void close_text(encscript_ends& ends, i64 unit) {
  while (ends.next < ends.count && ends.units[ends.next] < unit) ++ends.next;
  if (ends.next < ends.count && ends.units[ends.next] == unit) ends.found = true;
}

// A text whose trailer would have ended by now has none.
void pass_ends(encscript_ends& ends, i64 units) {
  while (ends.next < ends.count && ends.units[ends.next] + ENCSCRIPT_TRAILER_SIZE <= units) {
    ++ends.next;
  }
}

// The unit at which the text of a header would end, when the object has room for the text and its
// trailer behind it: a byte for each unit at least.
std::optional<i64> text_end(u32 length, i64 header_at, const encscript_count& before, i64 size) {
  if (header_at + ENCSCRIPT_HEADER_SIZE + length + ENCSCRIPT_TRAILER_SIZE > size) {
    return std::nullopt;
  }
  return before.units + ENCSCRIPT_HEADER_SIZE + length;
}

// Where the headers of a part would have their texts end, for the headers that begin in the first
// `markers` bytes of `bytes`, the object's bytes from `at` on. `count` stands before `bytes`. The
// first header that the end of `bytes` cuts is left to the caller, with the count before it.
struct part_listing {
  i64 cut_start = -1;  // in `bytes`
  encscript_count cut_count{};
  i64 first_end = -1;  // of a header at the first byte of `bytes`
};

status list_ends(encscript_ends& ends, part_listing& listing, text_span bytes, i64 markers, i64 at,
                 encscript_count count, i64 size, const host_context& host) {
  i64 counted = 0;
  for (position marker = encscript_find_marker(bytes, 0, markers); marker;
       marker = encscript_find_marker(bytes, marker + 1, markers)) {
    const text_span start = bytes.from(marker);
    const bool is_cut = start.len < ENCSCRIPT_HEADER_SIZE && encscript_may_begin_header(start);
    const std::optional<u32> length = encscript_header_length(start);
    if (!is_cut && !length) continue;

    encscript_count_units(count, bytes.slice(counted, marker));
    counted = *marker;
    if (!ends.units) {
      // Headers do not overlap; one more for a cut header that the caller completes.
      ends.units = host_array<u32>(host, markers / ENCSCRIPT_HEADER_SIZE + 2);
      if (!ends.units) return STATUS_NO_MEMORY;
    }
    if (is_cut) {
      listing.cut_start = *marker;
      listing.cut_count = count;
      break;
    }
    const std::optional<i64> end = text_end(*length, at + *marker, count, size);
    if (!end) continue;
    if (*marker == 0) listing.first_end = *end;
    ends.units[ends.count++] = static_cast<u32>(*end);
  }
  std::sort(ends.units.begin(), ends.units.begin() + ends.count);
  return STATUS_OK;
}

void add_end(encscript_ends& ends, i64 end) {
  u32* const first = ends.units.begin();
  u32* const place = std::upper_bound(first + ends.next, first + ends.count, end);
  std::copy_backward(place, first + ends.count, first + ends.count + 1);
  *place = static_cast<u32>(end);
  ++ends.count;
}

// A header that the head's end cuts is judged once the pass has read past the head.
bool cut_is_judged(const encscript_part_search& search) {
  return search.cut_start < 0 || search.after_listed;
}

bool first_byte_settled(const encscript_part_search& search) {
  return search.first_found ||
         (search.first_end < 0 && (search.cut_start != 0 || search.after_listed));
}

bool head_settled(const encscript_part_search& search) {
  return search.head_ends.found || (search.head_ends.settled() && cut_is_judged(search));
}

// Each trailer closes the texts that end right before it.
void close_texts(encscript_part_search& search, i64 unit) {
  if (unit == search.first_end) search.first_found = true;
  close_text(search.head_ends, unit);
  close_text(search.after_ends, unit);
}

void pass_texts(encscript_part_search& search) {
  const i64 units = search.scan.count.units;
  if (search.first_end >= 0 && !search.first_found &&
      search.first_end + ENCSCRIPT_TRAILER_SIZE <= units) {
    search.first_end = -1;
  }
  pass_ends(search.head_ends, units);
  pass_ends(search.after_ends, units);
}

// At the object's end every text still open has no trailer.
void end_texts(encscript_part_search& search) {
  if (!search.first_found) search.first_end = -1;
  search.head_ends.next = search.head_ends.count;
  search.after_ends.next = search.after_ends.count;
}

status list_head(encscript_part_search& search) {
  if (search.head_listed) return STATUS_OK;
  part_listing listing;
  if (const status result = list_ends(search.head_ends, listing, search.head, search.head.len, 0,
                                      {}, search.size, *search.host);
      failed(result)) {
    return result;
  }
  search.head_listed = true;
  search.first_end = listing.first_end;
  search.cut_start = listing.cut_start;
  search.cut_count = listing.cut_count;
  return STATUS_OK;
}

// The first bytes after the head complete a header that its end cut, and hold the part after it.
status list_after_head(encscript_part_search& search, text_span piece) {
  const text_span head = search.head;
  if (search.cut_start >= 0) {
    encscript_cut_header header;
    const text_span held = head.from(search.cut_start);
    std::memcpy(header.bytes.data(), held.data, held.len);
    header.len = held.len;
    text_span rest = piece;
    const std::optional<u32> length = encscript_continue_header(header, rest)
                                          ? encscript_header_length(header.held())
                                          : std::nullopt;
    const std::optional<i64> end =
        length ? text_end(*length, search.cut_start, search.cut_count, search.size) : std::nullopt;
    if (end) {
      add_end(search.head_ends, *end);
      if (search.cut_start == 0) search.first_end = *end;
    }
  }
  part_listing listing;
  const status result =
      list_ends(search.after_ends, listing, piece, std::min(search.after_length, piece.len),
                head.len, search.scan.count, search.size, *search.host);
  search.after_listed = !failed(result);
  return result;
}

// The next bytes of the pass: the head's, then the object's. The first read takes what the part
// after the head needs, and what completes a header that its end cuts.
status next_bytes(text_span& bytes, encscript_part_search& search, bool& positioned) {
  if (search.offset < search.head.len) {
    bytes = search.head.from(search.offset);
    return STATUS_OK;
  }
  if (!search.piece.empty()) {
    bytes = search.piece;
    return STATUS_OK;
  }
  // The first read holds the whole part after the head, and the rest of a header that its end cuts.
  const i64 buffer_size = std::max(READ_SIZE, search.after_length + ENCSCRIPT_HEADER_SIZE - 1);
  if (!search.buffer) search.buffer = host_array<char>::for_overwrite(*search.host, buffer_size);
  if (!search.buffer) return STATUS_NO_MEMORY;
  const host_context& host = *search.host;
  if (!positioned && !host_file_seek(search.file, search.offset, host)) return STATUS_READ_ERROR;
  positioned = true;
  const bool is_first = search.offset == search.head.len;
  const i64 wanted = std::min(search.size - search.offset, is_first ? buffer_size : READ_SIZE);
  i64 filled = 0;
  do {
    const i64 count =
        host_file_read(search.buffer.data() + filled, 1, wanted - filled, search.file, host);
    if (count <= 0) return STATUS_READ_ERROR;
    filled += count;
  } while (is_first && filled < wanted);
  search.piece = bytes = text_span(search.buffer.data(), filled);
  return is_first ? list_after_head(search, bytes) : status{STATUS_OK};
}

// Goes on with the pass until `settled` holds or the object ends.
template <class Settled>
status search_until(encscript_part_search& search, Settled settled) {
  if (const status result = list_head(search); failed(result)) return result;
  // Other reads of the classifier may have moved the file between two questions.
  bool positioned = false;
  while (!settled()) {
    if (search.offset >= search.size) {
      end_texts(search);
      break;
    }
    const bool reads = search.offset >= search.head.len;
    text_span bytes;
    if (const status result = next_bytes(bytes, search, positioned); failed(result)) return result;
    const i64 counted = encscript_count_trailers(search.scan, bytes, [&](i64 unit) {
      close_texts(search, unit);
      return settled();
    });
    search.offset += counted;
    if (reads) search.piece = search.piece.from(counted);
    pass_texts(search);
  }
  return STATUS_OK;
}

// Judges the headers of a part by its own bytes. Answers whether that settles them.
status search_part(bool& found, bool& settled, text_span part, i64 at, i64 size,
                   const host_context& host) {
  encscript_ends ends;
  part_listing listing;
  if (const status result = list_ends(ends, listing, part, part.len, at, {}, size, host);
      failed(result)) {
    return result;
  }
  if (ends.count > 0) {
    encscript_trailer_scan scan;
    encscript_count_trailers(scan, part, [&ends](i64 unit) {
      close_text(ends, unit);
      return ends.found;
    });
    pass_ends(ends, scan.count.units);
  }
  found = ends.found;
  const bool cut = listing.cut_start >= 0 && at + part.len < size;
  settled = ends.found || (ends.settled() && !cut);
  return STATUS_OK;
}

}  // namespace

void encscript_search_begin(encscript_part_search& search, const host_context& host,
                            host_handle file, i64 size, text_span head, i64 after_length) {
  search = {};
  search.host = &host;
  search.file = file;
  search.size = size;
  search.head = head;
  search.after_length = after_length;
}

status encscript_search_first_byte(bool& found, encscript_part_search& search) {
  const status result = search_until(search, [&search] { return first_byte_settled(search); });
  found = search.first_found;
  return result;
}

status encscript_search_head(bool& found, encscript_part_search& search) {
  const status result = search_until(search, [&search] { return head_settled(search); });
  found = search.head_ends.found;
  return result;
}

status encscript_search_after_head(bool& found, encscript_part_search& search, text_span after) {
  found = false;
  if (!search.after_listed) {
    // The pass has not read the part, so perhaps it need not.
    bool settled = false;
    if (const status result =
            search_part(found, settled, after, search.head.len, search.size, *search.host);
        failed(result) || settled) {
      return result;
    }
  }
  const status result = search_until(
      search, [&search] { return search.after_listed && search.after_ends.settled(); });
  found = search.after_ends.found;
  return result;
}

status encscript_begins_in_end(bool& found, text_span part, const host_context& host) {
  bool settled = false;
  return search_part(found, settled, part, 0, part.len, host);
}

status encscript_write_decoded(host_handle file, i64 size, host_handle output,
                               const host_context& host) {
  object_reader reader{host, file, size};
  encscript_finder finder(host, size);
  if (const status result = find_trailers(finder, reader); failed(result)) return result;
  if (finder.first_header < 0) return STATUS_NOTHING_TO_DO;
  const encscript_trailers trailers = encscript_trailers_of(finder);

  output_writer writer{host, output};
  if (!writer.buffer) return STATUS_NO_MEMORY;
  encscript_decoder decoder(trailers, size);
  if (const status result = decode_pass(decoder, reader, writer, true); failed(result)) {
    return result;
  }
  // Nothing was written.
  if (decoder.blocks == 0) return STATUS_NOTHING_TO_DO;
  if (!decoder.writes) {
    // The first block begins beyond what the buffer held: decode the object again, writing.
    writer.buffered = 0;
    encscript_decoder again(trailers, size);
    if (const status result = decode_pass(again, reader, writer, false); failed(result)) {
      return result;
    }
  }
  return writer.flush() ? STATUS_OK : STATUS_SHORT_WRITE;
}
