// The second half of scan/classifier.h: how much of an object is read, and the reading.

#include <algorithm>
#include <cstring>

#include "host/services.h"
#include "scan/classifier.h"
#include "scan/keyword_probe.h"
#include "scan/large_script.h"
#include "text/normalise.h"

namespace {

// ---- The read window

constexpr i64 USUAL_WINDOW = LARGEST_ORDINARY_OBJECT;
constexpr i64 SMALLEST_HEAD_ONLY_OBJECT = 5 * MIB;

// The end of the object, where injected code usually stands; empty when there is too little.
text_span object_ending(const classifier_state& state) {
  constexpr i64 LENGTH = 600;
  const text_span tail = state.normalised_tail;
  const text_span head = state.normalised_head;
  if (!tail.empty()) return tail.len > 5 ? tail.last(LENGTH) : text_span();
  return head.len > LENGTH ? head.last(LENGTH) : text_span();
}

// A set-2 keyword that widens the window, as long as its text has one of these lengths.
struct marker {
  keyword_id id;
  i64 shortest = 1;
  i64 longest = KEYWORD_MAX_LENGTH;
};

constexpr marker of_length(i64 length, keyword_id id) { return {id, length, length}; }
constexpr marker longer_than(i64 length, keyword_id id) { return {id, length + 1}; }

bool has_marker(text_span text, marker wanted, const host_context& host) {
  const keyword_text word = kwtab_decipher(KEYWORD_SET_2, wanted.id);
  return !text.empty() && between(word.len, wanted.shortest, wanted.longest) &&
         host_find_pattern(text, word.span(), host).found();
}

// For an object that does not fit the usual window: words at its ends can earn it a wider one.
i64 window_by_markers(const classifier_state& state) {
  if (has_marker(state.normalised_head, of_length(8, 82), state.host)) return MIB;
  const text_span ending = object_ending(state);
  if (ending.empty()) return USUAL_WINDOW;
  const auto ends_in = [&](marker wanted) { return has_marker(ending, wanted, state.host); };

  if (begins_set1(state.normalised_head.first(6), 536) && ends_in(of_length(6, 220))) return MIB;
  const bool ends_in_active_tag = ends_in(of_length(6, 234)) || ends_in(of_length(6, 250));
  if (ends_in_active_tag && state.object_size < 1200 * KIB) return 1200 * KIB;
  if (state.object_size >= 3000 * KIB) return USUAL_WINDOW;
  if (ends_in_active_tag && format_is_flash(state.file_format)) return 3000 * KIB;
  if (state.content_type == CT_VBSCRIPT) return 2 * MIB;
  const bool ends_in_code = ends_in(longer_than(3, 10)) || ends_in(longer_than(3, 139)) ||
                            ends_in(longer_than(3, 58)) ||
                            (ends_in(longer_than(3, 209)) && ends_in({368}));
  return ends_in_code ? 2 * MIB : USUAL_WINDOW;
}

// A profile that reads less than the usual window never reads more than it says.
i64 read_window(const classifier_state& state, const scan_options& options) {
  const i64 size = state.object_size;
  if (opts_read_size(options) < USUAL_WINDOW) return std::min(size, opts_read_size(options));
  if (size >= SMALLEST_HEAD_ONLY_OBJECT) return state.head.len;
  if (size <= USUAL_WINDOW || state.subtype != SUBTYPE_NONE || state.origin == ORIGIN_MIME) {
    return size;
  }
  return std::min(size, window_by_markers(state));
}

// ---- Reading

status read_exactly(char* out, i64 offset, i64 length, const classifier_state& state) {
  const bool complete = host_file_seek(state.file, offset, state.host) &&
                        host_file_read(out, 1, length, state.file, state.host) == length;
  return complete ? STATUS_OK : STATUS_READ_ERROR;
}

// The file is not touched when the head and the tail hold all of it between them.
status load_raw_text(classifier_state& state, i64 window) {
  state.raw_memory = host_array<char>::for_overwrite(state.host, window);
  if (!state.raw_memory) return STATUS_NO_MEMORY;
  char* const raw = state.raw_memory.data();
  const text_span head = state.head;
  const i64 rest = window - head.len;

  std::memcpy(raw, head.data, head.len);
  if (window == state.object_size && rest <= head.len && state.tail.len == head.len) {
    std::memcpy(raw + head.len, state.tail.last(rest).data, rest);
  } else if (const status result = read_exactly(raw + head.len, head.len, rest, state);
             failed(result)) {
    return result;
  }
  state.raw_text = {raw, window};
  return STATUS_OK;
}

// Each piece is normalised alone, so a run of blanks is not folded across two of them.
void append_normalised(text_buffer& text, text_span piece) {
  text.len += text_normalise(piece, text.data + text.len).len;
}

// A page that was padded to push its content just past the window.
bool is_padded_page(const classifier_state& state, i64 window, i64 loaded_length) {
  return state.content_type == CT_HTML && window == USUAL_WINDOW &&
         between(state.object_size, window + 1, 2 * window - 1) && loaded_length < 32 * KIB;
}

// Fills the room that normalisation freed with what follows the window.
status read_past_window(text_buffer& text, const classifier_state& state, i64 window) {
  char* const room = text.data + text.len;
  const i64 length = std::min(window - text.len, state.object_size - window);
  const status result = read_exactly(room, window, length, state);
  if (!failed(result)) append_normalised(text, {room, length});
  return result;
}

status load_window(classifier_state& state, text_buffer& out, i64 window) {
  if (const status result = load_raw_text(state, window); failed(result)) return result;
  state.loaded_memory = host_array<char>::for_overwrite(state.host, window + 1);
  if (!state.loaded_memory) return STATUS_NO_MEMORY;

  out = {state.loaded_memory.data(), state.normalised_head.len};
  std::memcpy(out.data, state.normalised_head.data, out.len);
  append_normalised(out, state.raw_text.from(state.head.len));
  if (is_padded_page(state, window, out.len)) return read_past_window(out, state, window);
  return STATUS_OK;
}

}  // namespace

// Where the classifier has already normalised all of the text, its buffer is handed over.
status classify_load_text(classifier_state& state, text_buffer& out, const scan_options& options) {
  if (state.text_from_tail) {
    out = {state.tail_memory.data(), state.normalised_tail.len};
    return STATUS_OK;
  }
  const i64 window = read_window(state, options);
  if (window > state.head.len) return load_window(state, out, window);
  state.raw_text = state.head;
  out = {state.head_memory.data(), state.normalised_head.len};
  return STATUS_OK;
}
