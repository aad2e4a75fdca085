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

decoding decode_through_host(const scanner::host& services, const std::string& encoded) {
  scanner::memory_file content(encoded);
  scanner::memory_file output;
  scanner::object object(services, content, "a.vbe");
  object.set_output(&output);
  host_context host;
  require(!failed(host_ctx_create(host, object.record(), object.HANDLE)), "the host is accepted");
  const status result =
      encscript_write_decoded(object.INPUT_FILE, content.size(), object.OUTPUT_FILE, host);
  return {result, output.bytes()};
}

decoding decode_in_pieces(text_span encoded, i64 piece_size, i64 room_size) {
  encscript_decoder decoder;
  std::vector<char> buffer(room_size);
  std::string text;
  while (!encoded.empty()) {
    text_span piece = encoded.first(piece_size);
    std::span<char> room = buffer;
    if (const status result = encscript_decode(decoder, piece, room); failed(result)) {
      return {result};
    }
    require(piece.empty() || room.empty(), "the decoder stops only for input or for room");
    text.append(buffer.data(), room.data());
    encoded = encoded.from(encoded.offset_of(piece));
  }
  text += encscript_held_back(decoder).view();
  return {decoder.entered_block && !text.empty() ? STATUS_OK : STATUS_NOTHING_TO_DO, text};
}

}  // namespace

void fuzz_one(fuzz_rig& rig, std::string_view input) {
  const std::string encoded = recipe_expand(input);
  const decoding whole = decode_through_host(rig.host, encoded);
  const decoding pieces =
      decode_in_pieces(text_span(encoded), 1 + input.size() % 13, 1 + input.size() % 7);
  require(whole.result == pieces.result, "both ways give the same status");
  if (failed(whole.result)) return;
  require(whole.text == pieces.text, "both ways give the same text");
  // So a host that decodes again and again comes to an end.
  require(whole.text.size() < encoded.size(), "decoding shortens the text");
}
