#include "text/carets.h"

text_span text_copy_without_carets(text_span text, std::span<char> out) {
  std::size_t length = 0;
  for (const u8 byte : text) {
    if (length == out.size()) break;
    if (byte != '^') out[length++] = static_cast<char>(byte);
  }
  return text_span(std::string_view(out.data(), length));
}
