// Where the tokenizer stands in the page, and the text buffer that it writes.
//
// A byte is appended only in exchange for one that is consumed, and a rewind takes back both. The
// buffer therefore never outgrows the page and is allocated once. The end of the input can be
// peeked at, as a byte that equals nothing, but never consumed.
#pragma once

#include <cstring>

#include "host/memory.h"
#include "html/node.h"
#include "html/tables.h"
#include "text/search.h"

// A set of bytes, at which a run that is copied in bulk stops.
using html_byte_set = std::array<bool, 256>;

// These bytes, and those of any of the CC_ classes.
consteval html_byte_set html_bytes(std::string_view bytes, u8 classes = 0) {
  html_byte_set set{};
  for (int byte = 0; byte < 256; ++byte) set[byte] = char_is(byte, classes);
  for (const u8 byte : bytes) set[byte] = true;
  return set;
}

consteval html_byte_set html_bytes_outside(u8 classes) {
  html_byte_set set = html_bytes("", classes);
  for (bool& member : set) member = !member;
  return set;
}

// A state of the lexer to go back to.
struct html_mark {
  i64 at;
  i64 length;
};

struct html_lexer {
  const html_tables& tables;
  const text_span input;
  char* const buffer;  // with room for the input
  i64 at = 0;          // in the input
  i64 length = 0;      // of the buffer

  // Where the last URL value had references or escapes, counted before its blanks were trimmed.
  host_vector<i32> decoded;
  bool out_of_memory = false;

  // How much script has been read in vain, in search of the end of a literal.
  i64 rewound_bytes = 0;

  // ---- The input

  bool at_end() const { return at >= input.len; }
  text_span rest() const { return {input.data + at, input.len - at}; }
  text_byte peek(i64 ahead = 0) const {
    return at + ahead < input.len ? text_byte(input.data[at + ahead]) : text_byte();
  }
  // Not at the end of the input.
  u8 read() { return input.data[at++]; }

  // Consumes the next byte if it is this one.
  bool accept(char byte) {
    if (peek() != byte) return false;
    ++at;
    return true;
  }
  void skip_blanks() {
    while (peek().is(CC_BLANK)) ++at;
  }
  // False when the input ends first.
  bool skip_past(char byte) {
    const position found = text_find_byte(input, byte, at);
    at = (found + 1).value_or(input.len);
    return found.found();
  }

  // ---- The buffer

  void append(u8 byte) { buffer[length++] = static_cast<char>(byte); }
  text_span text_since(i64 start) const { return {buffer + start, length - start}; }
  text_span text(html_span span) const { return {buffer + span.offset, span.length}; }
  html_span span_since(i64 start) const {
    return {static_cast<i32>(start), static_cast<i32>(length - start)};
  }

  // ---- From one to the other

  // The bytes must exist.
  void copy(i64 count) {
    std::memcpy(buffer + length, input.data + at, count);
    at += count;
    length += count;
  }
  // Answers how many bytes it copied.
  i64 copy_until(const html_byte_set& stops) {
    const text_span from = rest();
    char* const to = buffer + length;
    i64 count = 0;
    for (const u8 byte : from) {
      if (stops[byte]) break;
      to[count++] = static_cast<char>(byte);
    }
    at += count;
    length += count;
    return count;
  }

  html_mark mark() const { return {at, length}; }
  void rewind(html_mark to) {
    at = to.at;
    length = to.length;
  }
};
