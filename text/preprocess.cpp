#include "text/preprocess.h"

#include <bit>
#include <cstring>
#include <optional>

#include "keywords/tables.h"
#include "text/scanners.h"
#include "text/search.h"

namespace {

// ---- What the rewriting steps share

// The offset of the first of these bytes at or after `at`, or the text's length. It tests eight
// bytes at a time, since every byte of every script passes through here.
template <u8... BYTES>
i64 skip_to(text_span text, i64 at) {
  constexpr u64 LOW_BITS = 0x0101010101010101;
  constexpr u64 HIGH_BITS = 0x8080808080808080;
  if constexpr (std::endian::native == std::endian::little) {
    for (u64 word; at + 8 <= text.len; at += 8) {
      std::memcpy(&word, text.data + at, 8);
      // The lowest bit that is set marks the first zero byte.
      const auto zeros = [](u64 bytes) { return (bytes - LOW_BITS) & ~bytes & HIGH_BITS; };
      const u64 matches = (zeros(word ^ (BYTES * LOW_BITS)) | ...);
      if (matches) return at + std::countr_zero(matches) / 8;
    }
  }
  while (at < text.len && ((text[at] != BYTES) && ...)) ++at;
  return std::min(at, text.len);
}

// Cuts stretches out of a text, from left to right. What lies between two cuts moves in one piece,
// and a text without cuts is not written to. The bytes from the last cut's end on stay where they
// were until the next cut, so the caller goes on reading them at their old offsets.
class text_cutter {
 public:
  explicit text_cutter(text_buffer& text) : text_(text) {}

  void drop(i64 start, i64 stop) {
    if (written_ != read_) std::memmove(text_.data + written_, text_.data + read_, start - read_);
    written_ += start - read_;
    read_ = stop;
  }

  void replace(i64 start, i64 stop, u8 byte) {
    drop(start, stop);
    text_.data[written_++] = static_cast<char>(byte);
  }

  // Where the last cut ended.
  i64 uncut_from() const { return read_; }

  // Answers whether the text became shorter.
  bool finish() {
    if (written_ == read_) return false;
    drop(text_.len, text_.len);
    text_.len = written_;
    text_.data[written_] = 0;
    return true;
  }

 private:
  text_buffer& text_;
  i64 read_ = 0;
  i64 written_ = 0;
};

// ---- Comments

// @cc_on, @set, @if, @elif, @else and @end.
constexpr keyword_id DIRECTIVES[] = {1573, 1167, 190, 738, 515, 69};

// `comment` runs from an opener to the end of the text.
bool prep_is_kept_comment(text_span comment) {
  return comment.len > 8 && comment[2] == '@' &&
         std::ranges::any_of(DIRECTIVES, [comment](keyword_id directive) {
           return kwtab_starts_with(comment.from(2), KEYWORD_SET_1, directive);
         });
}

// The offset of the next "/*" that at least two bytes follow.
position find_opener(text_span text, i64 from) {
  position star = text_find_byte(text, '*', from + 1);
  while (star && text[star - 1] != '/') star = text_find_byte(text, '*', star + 1);
  return star + 2 < text.len ? star - 1 : NOT_FOUND;
}

// The offset after the first "*/" of a comment's body, or the text's length. Comments do not nest:
// a "/*" inside one opens nothing, and its star may be the first of the "*/".
i64 find_comment_end(text_span text, i64 body) {
  return *(text_find(text, "*/", body) + 2).or_else(text.len);
}

// Whether a place lies between quotes. It is only asked at comment openers, so a text without any
// is never searched for quotes.
class quote_tracker {
 public:
  bool is_quoted(text_span text, i64 place) {
    const text_span before = text.first(place);
    for (; (at_ = skip_to<'\'', '"'>(before, at_)) < place; ++at_) {
      if (text[at_ - 1] != '\\') open_ ^= text[at_] == '"' ? DOUBLE : SINGLE;
    }
    return open_ != 0;
  }

  void pass_over(i64 stop) { at_ = stop; }

 private:
  static constexpr u8 SINGLE = 1;
  static constexpr u8 DOUBLE = 2;

  i64 at_ = 0;
  u8 open_ = 0;
};

// Where line comments lie, so that a "/*" inside one opens nothing. It is only asked at openers,
// from left to right, before the quotes are, and it asks them about each "//" on the way.
class line_comment_tracker {
 public:
  // `uncut` is where the last block comment ended: a "//" before it was part of one.
  bool holds(text_span text, i64 opener, i64 uncut, quote_tracker& quotes) {
    if (start_ <= opener && opener < end_) return true;
    for (;;) {
      if (!searched_) next_ = text_find(text, "//", from_);
      searched_ = true;
      if (!(next_ < opener)) return false;
      searched_ = false;
      from_ = *next_ + 1;
      if (next_ < uncut || ends_kept_comment(*next_) || text[next_ - 1] == '\\' ||
          quotes.is_quoted(text, *next_)) {
        continue;
      }
      start_ = *next_;
      end_ = *text_find_byte(text, '\n', start_).or_else(text.len);
      if (start_ < kept_end_) end_ = std::min(end_, kept_end_);
      from_ = end_;
      if (opener < end_) return true;
    }
  }

  // A kept comment whose body begins at `body` runs up to its first "*/": a line comment that
  // begins inside it ends with it. One that begins inside the last ends where that one does, so a
  // text of unclosed ones is not searched to its end for each of them.
  void keep_comment(text_span text, i64 body) {
    if (body + 2 > kept_end_) kept_end_ = find_comment_end(text, body);
  }

  // Whether the '/' at `at` ends the last kept comment. Like the one that ends a removed comment,
  // it begins nothing.
  bool ends_kept_comment(i64 at) const { return at + 1 == kept_end_; }

  // Whether the "/*" at `opener` borrows its star from the "*/" that ends the last kept comment,
  // as in "/*@cc_on /*/". It lies inside that comment, which ends there, so it opens nothing.
  bool borrows_kept_star(i64 opener) const { return opener + 3 == kept_end_; }

 private:
  position next_;  // the first "//" from `from_` on, once searched
  bool searched_ = false;
  i64 from_ = 0;
  i64 start_ = 0;  // the last line comment, up to its line feed
  i64 end_ = 0;
  i64 kept_end_ = 0;  // of the last kept comment
};

// ---- Concatenations

i64 skip_spaces_and_line_feeds(text_span text, i64 at) {
  while (text[at] == ' ' || text[at] == '\n') ++at;
  return at;
}

// The quote that opens the string which is joined to the one that closes at `closing`.
position find_joined_string(text_span text, i64 closing) {
  const i64 sign = skip_spaces_and_line_feeds(text, closing + 1);
  if (text[sign] != '+' && text[sign] != '&') return NOT_FOUND;
  const i64 opening = skip_spaces_and_line_feeds(text, sign + 1);
  return text[opening].is_quote() && opening + 1 < text.len ? opening : NOT_FOUND;
}

// ---- Escapes

constexpr bool is_printable(u32 code) { return code >= ' ' && code <= '~'; }

// Reads the rest of one escape. It takes every byte that it looks at, so the byte that breaks an
// escape is not the start of another.
class escape_reader {
 public:
  escape_reader(text_span text, i64 start) : text_(text), at_(start) {}

  i64 stop() const { return at_; }

  std::optional<u32> read() {
    const text_byte sign = take();
    const text_byte second = take();
    if (sign == '&') return second == '#' ? read_reference() : std::nullopt;
    if (second == 'u') return take() == '0' && take() == '0' ? read_hex_pair(take()) : std::nullopt;
    if (sign == '%') return read_hex_pair(second);
    return second == 'x' ? read_hex_pair(take()) : std::nullopt;
  }

 private:
  text_byte take() { return text_[at_++]; }

  std::optional<u32> read_hex_pair(text_byte high) {
    if (!high.is(CC_HEX)) return std::nullopt;
    const text_byte low = take();
    if (!low.is(CC_HEX)) return std::nullopt;
    return 16 * char_digit_value(high.value()) + char_digit_value(low.value());
  }

  std::optional<u32> read_reference() {
    const bool is_hex = text_[at_] == 'x';
    if (is_hex) take();
    const u8 digits = is_hex ? CC_HEX : CC_DIGIT;
    const u32 base = is_hex ? 16 : 10;

    text_byte byte = take();
    if (!byte.is(digits)) return std::nullopt;
    u32 code = 0;
    for (; byte.is(digits); byte = take()) code = code * base + char_digit_value(byte.value());
    return byte == ';' ? std::optional(code) : std::nullopt;
  }

  text_span text_;
  i64 at_;
};

}  // namespace

bool prep_strip_block_comments(text_buffer& text) {
  const text_span source = text;
  text_cutter cutter(text);
  quote_tracker quotes;
  line_comment_tracker line_comments;
  i64 from = 0;
  while (const position found = find_opener(source, from)) {
    const i64 opener = *found;
    from = opener + 2;
    // After a backslash it is escaped, and after a slash a line comment, except after the slash
    // that ends a kept comment, which begins nothing.
    const bool is_escaped = opener > cutter.uncut_from() && source[opener - 1].is_any_of("/\\") &&
                            !line_comments.ends_kept_comment(opener - 1);
    if (is_escaped || line_comments.ends_kept_comment(opener) ||
        line_comments.borrows_kept_star(opener) ||
        line_comments.holds(source, opener, cutter.uncut_from(), quotes)) {
      continue;
    }
    if (quotes.is_quoted(source, opener)) continue;
    if (prep_is_kept_comment(source.from(opener))) {
      line_comments.keep_comment(source, from);
      continue;
    }
    from = find_comment_end(source, from);
    cutter.drop(opener, from);
    quotes.pass_over(from);
  }
  return cutter.finish();
}

i64 text_fold_concatenations(text_buffer& text) {
  const text_span source = text;
  text_cutter cutter(text);
  i64 joints = 0;
  for (i64 at = 0; (at = skip_to<'\'', '"'>(source, at)) < source.len;) {
    const position opening = find_joined_string(source, at);
    if (!opening) {
      ++at;
      continue;
    }
    ++joints;
    const i64 content = *opening + 1;
    const bool is_empty = source[content] == source[opening];
    cutter.drop(at, content);
    // A quote of the other kind that starts the string is content, and closes nothing.
    at = is_empty ? content : content + 1;
  }
  cutter.finish();
  return joints;
}

bool prep_decode_escapes_once(text_buffer& text) {
  const text_span source = text;
  text_cutter cutter(text);
  for (i64 at = 0; (at = skip_to<'%', '&', '\\'>(source, at)) < source.len;) {
    escape_reader reader(source, at);
    if (const std::optional<u32> code = reader.read()) {
      cutter.replace(at, reader.stop(), is_printable(*code) ? char_to_lower(*code) : ' ');
    }
    at = reader.stop();
  }
  return cutter.finish();
}

void prep_decode_escapes(text_buffer& text) {
  for (int depth = 0; depth < MAX_ESCAPE_DEPTH; ++depth) {
    if (!prep_decode_escapes_once(text)) return;
  }
}

text_span prep_extract_chr_codes(text_span text, position from, position to, std::span<char> out) {
  constexpr text_span CALL = "chr(";
  constexpr i64 MAX_DIGITS = 3;

  if (to == 0) to = text.len - 1;
  if (!between(from, 0, to) || to >= text.len || out.empty()) return {};
  const text_span window = text.slice(from, to + 1);

  i64 written = 0;
  for (position at = text_find(window, CALL); at && written < std::ssize(out);
       at = text_find(window, CALL, at + CALL.len)) {
    const text_span digits = text_leading_run(window.sub(at + CALL.len, MAX_DIGITS), CC_DIGIT);
    if (window[at + CALL.len + digits.len] != ')') continue;
    const u32 code = text_parse_number(digits, 10);
    if (is_printable(code)) out[written++] = static_cast<char>(char_to_lower(code));
  }
  return {out.data(), written};
}
