// The decoder of encoded scripts. The recipe's text is decoded through the host's files, and again
// in pieces of a few bytes: where the pieces are cut must make no difference.

#include "fuzz/harness.h"
#include "fuzz/recipe.h"
#include "scan/decoded_script.h"
#include "text/encoded_script.h"

namespace {

struct decoding {
  status result = STATUS_OK;
  std::string text{};
};

// The object as a host holds it.
struct hosted_object {
  hosted_object(const scanner::host& services, const std::string& bytes)
      : content(bytes), object(services, content, "a.vbe") {
    object.set_output(&output);
    require(!failed(host_ctx_create(host, object.record(), object.HANDLE)), "the host is accepted");
  }

  // `object` is constructed from `content` and then given the address of `output`. Members are
  // built in this order and destroyed in reverse, so both files must stay declared before it.
  scanner::memory_file content;
  scanner::memory_file output;
  scanner::object object;
  host_context host;
};

decoding decode_through_host(hosted_object& hosted) {
  const status result = encscript_write_decoded(hosted.object.INPUT_FILE, hosted.content.size(),
                                                hosted.object.OUTPUT_FILE, hosted.host);
  return {result, hosted.output.bytes()};
}

// Three passes each start at the first byte: the finder reads the whole text, the probe runs
// without writing until it counts a block, and a fresh decoder writes. Without a header or a block
// the answer is STATUS_NOTHING_TO_DO and no text.
decoding decode_in_pieces(const host_context& host, text_span encoded, i64 piece_size,
                          i64 room_size) {
  encscript_finder finder(host, encoded.len);
  for (text_span rest = encoded; !rest.empty(); rest = rest.from(piece_size)) {
    if (const status result = encscript_find(finder, rest.first(piece_size)); failed(result)) {
      return {result};
    }
  }
  if (finder.first_header < 0) return {STATUS_NOTHING_TO_DO};

  encscript_decoder probe(encscript_trailers_of(finder), encoded.len);
  probe.writes = false;
  for (text_span rest = encoded; !rest.empty() && probe.blocks == 0;) {
    text_span piece = rest.first(piece_size);
    std::span<char> room;
    encscript_decode(probe, piece, room);
    // The decoder moves the start of `piece` past what it took, so this offset is the number of
    // bytes used: after 3 of 5, the next piece begins at the fourth byte.
    rest = rest.from(rest.offset_of(piece));
  }
  if (probe.blocks == 0) return {STATUS_NOTHING_TO_DO};

  encscript_decoder decoder(encscript_trailers_of(finder), encoded.len);
  std::vector<char> buffer(room_size);
  std::string text;
  // A full room may mean that more text is waiting, so the loop goes on past the last input byte
  // until a call leaves room over.
  for (bool full = true; !encoded.empty() || full;) {
    text_span piece = encoded.first(piece_size);
    std::span<char> room = buffer;
    encscript_decode(decoder, piece, room);
    require(piece.empty() || room.empty(), "the decoder stops only for input or for room");
    text.append(buffer.data(), room.data());
    full = room.empty();
    encoded = encoded.from(encoded.offset_of(piece));
  }
  return {STATUS_OK, text};
}

}  // namespace

void fuzz_one(fuzz_rig& rig, std::string_view input) {
  const std::string encoded = recipe_expand(input);
  hosted_object hosted(rig.host, encoded);
  const decoding whole = decode_through_host(hosted);
  // Pieces are 1 to 13 bytes long and the room 1 to 7; an input of 20 bytes gives 8 and 7. Both
  // follow from the input alone, so a finding can be repeated.
  const decoding pieces = decode_in_pieces(hosted.host, text_span(encoded), 1 + input.size() % 13,
                                           1 + input.size() % 7);
  require(whole.result == pieces.result, "both ways give the same status");
  if (failed(whole.result)) return;
  require(whole.text == pieces.text, "both ways give the same text");
  // So a host that decodes again and again comes to an end.
  require(whole.text.size() < encoded.size(), "decoding shortens the text");
}
