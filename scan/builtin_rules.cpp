/*
 * Assembles a constant byte block during compilation: a header, the names with a NUL behind each,
 * then the rules text XORed with a running key. What these parts leave of BLOCK_SIZE stays zero.
 * Static assertions check the names and the size, and the accessor returns a span of static data,
 * which the caller does not own.
 */
#include "scan/builtin_rules.h"

#include <array>
#include <string_view>

#include "module/version.h"

namespace {

constexpr std::size_t BLOCK_SIZE = 19898;

constexpr std::array<std::string_view, RULE_BLOCK_NAMES> NAMES = {
    "Script.Downloader.A", "Script.Disguised.A", "Script.Exploit.A",
    "Script.Carrier.A",    "Command.Hidden.A",   "Document.Exploit.A",
};

// Being consteval keeps the plain text out of the library, whatever the optimiser does.
consteval std::string_view rules_text() {
  using namespace std::string_view_literals;
  return
#include "builtin_rules.lua.inc"
      ""sv;
}

consteval bool rules_use_every_name() {
  for (const std::string_view name : NAMES) {
    // A name dropped from the rules but left in the list stops the build here.
    if (rules_text().find(name) == std::string_view::npos) return false;
  }
  return true;
}

consteval std::size_t bytes_needed() {
  std::size_t size = RULE_BLOCK_HEADER_SIZE + rules_text().size();
  for (const std::string_view name : NAMES) size += name.size() + 1;
  return size;
}

static_assert(rules_use_every_name(), "NAMES must list the names that the rules report");
static_assert(bytes_needed() <= BLOCK_SIZE, "data/builtin_rules.lua has outgrown the rule block");

struct block_writer {
  std::array<u8, BLOCK_SIZE> bytes{};
  std::size_t size = 0;

  constexpr void put8(u8 value) { bytes[size++] = value; }
  constexpr void put16(u16 value) {
    put8(value);
    // Low byte first: 0x1234 is written as 34 12.
    put8(value >> 8);
  }
  constexpr void put32(u32 value) {
    put16(value);
    put16(value >> 16);
  }
  constexpr void put_text(std::string_view text) {
    for (const char byte : text) put8(byte);
  }
  constexpr void put_version(module_version version) {
    for (const u32 part : {version.major, version.minor, version.build, version.revision}) {
      put16(part);
    }
  }
};

// The bare numbers are constants of the host's block format.
consteval void put_header(block_writer& block) {
  // The fields written here come to 41 bytes, for which bytes_needed counts
  // RULE_BLOCK_HEADER_SIZE.
  block.put_text("RZQD");
  block.put32(14);
  block.put32(2);
  block.put16(3);
  block.put16(3);
  block.put_version(MODULE_VERSION);
  block.put_version(MODULE_VERSION);
  block.put32(BLOCK_SIZE - 1);
  block.put32(rules_text().size());
  block.put8(12);
}

consteval std::array<u8, BLOCK_SIZE> assemble_block() {
  block_writer block;
  put_header(block);
  for (const std::string_view name : NAMES) {
    block.put_text(name);
    block.put8(0);
  }
  u8 key = 0;
  // The key is one byte and wraps, so bytes 0 and 256 of the text both meet key 0 and stay as they
  // are.
  for (const char byte : rules_text()) block.put8(byte ^ key++);
  return block.bytes;
}

constexpr std::array<u8, BLOCK_SIZE> BUILTIN_RULE_BLOCK = assemble_block();

}  // namespace

std::span<const u8> hostrules_get_builtin_block() { return BUILTIN_RULE_BLOCK; }
