// Prints the keywords of both sets, the reserved ones too, as a libFuzzer dictionary.

#include <cstdio>

#include "keywords/tables.h"

namespace {

// libFuzzer takes no longer word. The mutator inserts the few longer keywords whole.
constexpr i64 MAX_WORD_LENGTH = 64;

void print_words(keyword_set set, keyword_id slots) {
  for (keyword_id id = 1; id < slots; ++id) {
    const keyword_text word = kwtab_decipher(set, id);
    if (!between(word.len, 1, MAX_WORD_LENGTH)) continue;
    std::printf("set%d_%d=\"", set, id);
    for (const u8 byte : word.span()) {
      const bool is_plain = between(byte, ' ', '~') && byte != '"' && byte != '\\';
      std::printf(is_plain ? "%c" : "\\x%02x", byte);
    }
    std::printf("\"\n");
  }
}

}  // namespace

int main() {
  print_words(KEYWORD_SET_1, KEYWORD_SET_1_SLOTS);
  print_words(KEYWORD_SET_2, KEYWORD_SET_2_SLOTS);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
