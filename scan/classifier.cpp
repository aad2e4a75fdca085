/*
 * Decides what kind of script or page an object is and what it came from, and leaves the answer in
 * the classifier state. classify_content clears that state, fetches the head and the tail, settles
 * encoded scripts and formats without text, and normalises what is left. The container then picks
 * the path: objects of a PDF go by their names, others by their format, then by the language of
 * the head, then by other parts of the object and last by the file name. A later step runs only
 * while the type is still CT_NONE, so the order of the steps is also their precedence.
 */
#include "scan/classifier.h"

#include <algorithm>

#include "host/services.h"
#include "scan/decoded_script.h"
#include "scan/keyword_probe.h"
#include "scan/large_script.h"
#include "scan/sniffer.h"
#include "text/normalise.h"
#include "text/search.h"

namespace {

constexpr i64 SHORTEST_TRAILING_TEXT = 10;

// A host's chain of parents may be a loop.
constexpr int MAX_ANCESTORS = 64;

text_span span_of_name(const char* name) {
  // A string_view must not be built from a null pointer, so a missing name becomes an empty span.
  return name ? text_span(std::string_view(name)) : text_span();
}

// ---- The head and the tail

void forget_last_scan(classifier_state& state) {
  state.file_format = FORMAT_NO_TEXT;
  state.content_type = CT_NONE;
  state.subtype = SUBTYPE_NONE;
  state.origin = ORIGIN_NONE;
  state.parent_value = 0;
  state.text_from_tail = false;
  state.raw_text = state.normalised_head = state.normalised_tail = {};
  state.encoded_blocks = {};
  // These must be emptied for each object: normalise_once takes memory that is set as a sign that
  // its work is done, and would leave the new object without normalised text.
  state.head_memory = {};
  state.tail_memory = {};
  state.raw_memory = {};
  state.loaded_memory = {};
}

status fetch_head_and_tail(classifier_state& state) {
  const host_context& host = state.host;
  if (const status result = host_get_buffer(state.head, HOST_BUFFER_HEAD, host); failed(result)) {
    return result;
  }
  if (const status result = host_get_buffer(state.tail, HOST_BUFFER_TAIL, host); failed(result)) {
    return result;
  }

  // An object smaller than the host's buffers has head and tail cover the same bytes, all of it.
  // An empty object leaves both empty and ends as a read error.
  const i64 limit = std::min<i64>(state.object_size, HOST_BUFFER_SIZE);
  state.head = state.head.first(limit);
  state.tail = state.tail.last(limit);
  return state.head.empty() || state.tail.empty() ? STATUS_READ_ERROR : STATUS_OK;
}

// False when the object's format leaves no text to judge.
bool locate_text(classifier_state& state) {
  if (format_is_opaque(state.file_format)) return false;
  const std::optional<text_span> trailing = format_trailing_text(state.file_format, state.tail);
  // No value means that the format sets no trailing text apart, so head and tail stay as they are.
  // An empty span is a value, and fails the length test below.
  if (!trailing) return true;

  // From here on only the text at the end counts. The emptied head makes classify_text pass over
  // the head's sniff.
  state.text_from_tail = true;
  state.head = {};
  state.tail = *trailing;
  // Flash keeps ORIGIN_NONE, so that classify_in_container can still take the origin from the
  // container's name.
  if (!format_is_flash(state.file_format)) state.origin = ORIGIN_IMAGE;
  return trailing->len >= SHORTEST_TRAILING_TEXT;
}

status normalise_once(text_span& out, host_array<char>& memory, text_span text,
                      const host_context& host) {
  // Makes repeated calls harmless: sniff_tail may ask for a tail that normalise_head_and_tail has
  // already done. After a failed allocation the memory is still null, and a later call tries
  // again.
  if (memory) return STATUS_OK;
  memory = host_array<char>::for_overwrite(host, text.len + 1);
  if (!memory) return STATUS_NO_MEMORY;
  out = text_normalise(text, memory.data());
  return STATUS_OK;
}

status normalise_head(classifier_state& state) {
  return normalise_once(state.normalised_head, state.head_memory, state.head, state.host);
}

status normalise_tail(classifier_state& state) {
  return normalise_once(state.normalised_tail, state.tail_memory, state.tail, state.host);
}

// The tail of an ordinary object waits until a second sniff asks for it, which is rare.
status normalise_head_and_tail(classifier_state& state) {
  if (const status result = normalise_head(state); failed(result)) return result;
  if (!state.text_from_tail && state.object_size <= LARGEST_ORDINARY_OBJECT) return STATUS_OK;
  return normalise_tail(state);
}

bool opens_with_xml_declaration(text_span text) {
  return text[0] == '<' && begins_set1(text.first(8), 536);
}

// ---- Objects of a PDF, which the host has named for what they are

struct named_type {
  text_span name;
  u32 type;
};

constexpr named_type PDF_NAME_PREFIXES[] = {
    {"pdf_js_", CT_PDF_SCRIPT},
    {"pdf_action_", CT_PDF_SCRIPT},
    {"pdf_form_", CT_PDF_FORM},
    {"pdf_uri_", CT_PDF_URI},
};

bool name_begins_with(text_span name, text_span prefix) {
  return text_equals_nocase(name.first(prefix.len), prefix);
}

status classify_pdf_object(classifier_state& state) {
  const char* object_name = nullptr;
  if (const status result = host_get_object_name(object_name, state.host); failed(result)) {
    return result;
  }
  // Without a name the object keeps CT_NONE, which is no error.
  if (!object_name) return STATUS_OK;
  if (const status result = host_get_parent_value(state.parent_value, state.host); failed(result)) {
    return result;
  }

  const text_span name = span_of_name(object_name);
  for (const auto& [prefix, type] : PDF_NAME_PREFIXES) {
    if (!name_begins_with(name, prefix)) continue;
    state.content_type = type;
    state.origin = ORIGIN_PDF;
    return STATUS_OK;
  }
  // An embedded file becomes a page only at 401 to 2047 bytes and with an XML declaration. Its
  // origin is not set to ORIGIN_PDF, unlike that of the prefixes above.
  if (name_begins_with(name, "pdf_file_") && between(state.object_size, 401, 2047) &&
      opens_with_xml_declaration(state.normalised_head)) {
    state.content_type = CT_HTML;
  }
  return STATUS_OK;
}

// ---- Containers

origin_kind classify_origin_from_name(text_span format_name) {
  if (begins_set2(format_name.first(4), 57)) return ORIGIN_MIME;
  if (begins_set2(format_name.first(3), 330)) return ORIGIN_ZIP;
  if (begins_set2(format_name.first(3), 25)) return ORIGIN_MSG;
  return ORIGIN_NONE;
}

bool is_mailed_archive(host_parent_info container, const host_context& host) {
  if (!span_of_name(container.format_name).starts_with("ZIP")) return false;
  // The count starts at 1 because the archive itself is the first of the chain, which leaves at
  // most 63 queries. A query that fails ends the climb with a plain no, not with an error for the
  // scan. `container` is a copy, so the caller's parent survives the climb.
  for (int ancestors = 1; ancestors < MAX_ANCESTORS; ++ancestors) {
    if (failed(host_get_parent_info(container, container.handle, host))) return false;
    const text_span format_name = span_of_name(container.format_name).first(4);
    if (begins_set2(format_name, 57) || begins_set2(format_name, 152)) return true;
  }
  return false;
}

// ---- Sniffing

// Whether a well-formed encoded block begins in a part is asked of its raw bytes: normalising folds
// the case of the base64 characters.
status sniff_head_language(classifier_state& state) {
  bool encoded = false;
  if (const status result = encscript_search_head(encoded, state.encoded_blocks); failed(result)) {
    return result;
  }
  return classify_sniff_language(state.content_type, state.normalised_head, state.index, encoded);
}

// ---- Second chances for an object whose head tells nothing

status sniff_tail(classifier_state& state) {
  if (const status result = normalise_tail(state); failed(result)) return result;
  bool encoded = false;
  if (const status result = encscript_begins_in_end(encoded, state.tail, state.host);
      failed(result)) {
    return result;
  }
  return classify_sniff_language(state.content_type, state.normalised_tail, state.index, encoded);
}

bool head_is_mostly_padding(const classifier_state& state) {
  // With a head of 40,000 bytes, the object must exceed 80,000 and the normalised head must stay
  // below 20,000. A head that locate_text emptied never passes, since 0 < 0 is false.
  return 2 * state.head.len < state.object_size && 2 * state.normalised_head.len < state.head.len;
}

// The part read after a head of padding: as much as the object lacks of three heads, or a head.
i64 length_after_head(i64 head_length, i64 object_size) {
  // For a head of 40,000 bytes, an object of 100,000 gives 120,000 - 100,000 = 20,000, and one of
  // 150,000 gives a whole head. sniff_after_head runs only for objects of more than two heads, so
  // there the result is at most one head and the read ends inside the object.
  const i64 overhang = 3 * head_length - object_size;
  return overhang > 0 ? overhang : head_length;
}

status sniff_after_head(classifier_state& state) {
  const i64 head_length = state.head.len;
  const i64 length = length_after_head(head_length, state.object_size);

  if (!host_file_seek(state.file, head_length, state.host)) return STATUS_READ_ERROR;
  const auto part = host_array<char>::for_overwrite(state.host, length + 1);
  if (!part) return STATUS_NO_MEMORY;
  // A short read fails the scan; a partial text is not judged.
  if (host_file_read(part.data(), 1, length, state.file, state.host) != length) {
    return STATUS_READ_ERROR;
  }
  const text_span raw(part.data(), length);
  bool encoded = false;
  if (const status result = encscript_search_after_head(encoded, state.encoded_blocks, raw);
      failed(result)) {
    return result;
  }
  // Normalises in place and so overwrites `raw`: the search for encoded blocks, which needs the
  // original bytes, has to come before this.
  const text_span text = text_normalise(raw, part.data());
  return classify_sniff_language(state.content_type, text, state.index, encoded);
}

status sniff_elsewhere(classifier_state& state, const scan_options& options) {
  // A head as long as the object has already shown everything, so the tail would tell nothing new.
  if (opts_resniff_tail(options) && state.head.len < state.object_size) {
    const status result = sniff_tail(state);
    // Only a tail that was read without error and told nothing leads on to the part after the
    // head.
    if (failed(result) || state.content_type != CT_NONE) return result;
  }
  if (opts_head_size(options) >= HOST_BUFFER_SIZE && head_is_mostly_padding(state)) {
    return sniff_after_head(state);
  }
  return STATUS_OK;
}

constexpr named_type EXTENSIONS[] = {
    {".js", CT_JAVASCRIPT},
    {".vbs", CT_VBSCRIPT},
    {".htm", CT_HTML},
    {".html", CT_HTML},
};

bool has_extension(text_span name, text_span extension) {
  // The name must be longer than the extension: "a.js" passes, a bare ".js" does not. The
  // comparison is with the very end of the name, so ".htm" does not cover "a.html" and both need
  // an entry.
  return name.len > extension.len && text_equals_nocase(name.last(extension.len), extension);
}

u32 type_by_name(const classifier_state& state, const host_parent_info& parent) {
  const text_span name = span_of_name(state.object_name);
  for (const auto& [extension, type] : EXTENSIONS) {
    if (has_extension(name, extension)) return type;
  }
  // The climb through the ancestors queries the host, so it comes last, after the tests of the
  // name and the head.
  const bool xml_part = has_extension(name, ".xml") && opens_with_xml_declaration(state.head) &&
                        is_mailed_archive(parent, state.host);
  return xml_part ? CT_ZIP_XML : CT_NONE;
}

// A line comment that opens with a long run of letters in which none is doubled.
bool opens_with_filler_comment(const classifier_state& state) {
  if (!between(state.object_size, 32769, 0x1FFFF) || !state.head.starts_with("//")) return false;
  const text_span letters = text_leading_run(state.head.slice(2, 128), CC_LETTER);
  // All 126 bytes behind the slashes must be letters, and no two neighbours may be equal: "abcabc"
  // may go on, "aab" fails. The comparison is by byte, so "aA" is no double.
  return letters.len == 126 && std::adjacent_find(letters.begin(), letters.end()) == letters.end();
}

// ---- Everything that is not part of a PDF

// Also applies the tests for large scripts that go by the head's keywords.
status sniff_head(classifier_state& state, const scan_options& options) {
  u32& type = state.content_type;
  const status result = sniff_head_language(state);
  if (failed(result) || !opts_large_script_checks(options)) return result;

  // A padded script counts as JavaScript even when the sniff found no language. The subtype set
  // here also keeps classify_text from running its own check for large scripts.
  if ((type == CT_NONE || type == CT_JAVASCRIPT) && classify_is_padded_script(state, type)) {
    type = CT_JAVASCRIPT;
    state.subtype = SUBTYPE_LARGE_SCRIPT;
  } else if (type == CT_VBSCRIPT && classify_carries_program(state)) {
    state.subtype = SUBTYPE_LARGE_SCRIPT;
  }
  return STATUS_OK;
}

status classify_text(classifier_state& state, const host_parent_info& parent,
                     const scan_options& options) {
  u32& type = state.content_type;
  if (!state.text_from_tail) {
    if (const status result = sniff_head(state, options); failed(result)) return result;
    // Unlike CT_NONE, this is a verdict. It is turned into CT_NONE for the caller, but the return
    // keeps the tail, the file name and the filler comment from giving the object a type after
    // all.
    if (type == CT_NOT_SCRIPT) {
      type = CT_NONE;
      return STATUS_OK;
    }
  }
  if (type == CT_NONE) {
    if (const status result = sniff_elsewhere(state, options); failed(result)) return result;
  }
  // The name is asked only when the content told nothing: a ".js" file whose head reads as
  // VBScript stays VBScript.
  if (type == CT_NONE) type = type_by_name(state, parent);
  if (type == CT_NONE && opens_with_filler_comment(state)) type = CT_VBSCRIPT;

  // Placed after all the ways to find a type, so it also covers a script known only by its name or
  // its tail.
  if (type == CT_JAVASCRIPT && state.subtype == SUBTYPE_NONE &&
      classify_large_script_check(state)) {
    state.subtype = SUBTYPE_LARGE_KNOWN_SCRIPT;
  }
  return STATUS_OK;
}

u32 type_by_format(file_format_code format) {
  if (format_is_flash(format)) return CT_HTML;
  return format == FORMAT_WEBASSEMBLY || format == FORMAT_RPC_REQUEST ? CT_VBSCRIPT : CT_NONE;
}

status classify_in_container(classifier_state& state, const scan_options& options) {
  host_parent_info parent;
  if (const status result = host_get_parent_info(parent, state.host.handle, state.host);
      failed(result)) {
    return result;
  }
  // Returns whatever the outcome, so an object of a PDF whose name fits nothing is not sniffed and
  // keeps CT_NONE.
  if (parent.type_id == HOST_TYPE_PDF) return classify_pdf_object(state);

  if (state.origin == ORIGIN_NONE) {
    state.origin = classify_origin_from_name(span_of_name(parent.format_name));
  }
  // Formats with a fixed type skip the sniffing, but only after the origin has been settled above.
  state.content_type = type_by_format(state.file_format);
  if (state.content_type != CT_NONE) return STATUS_OK;
  return classify_text(state, parent, options);
}

}  // namespace

status classify_content(classifier_state& state, const scan_options& options) {
  forget_last_scan(state);
  if (const status result = fetch_head_and_tail(state); failed(result)) return result;

  // Has to come before locate_text, which may empty the head that is handed over here.
  encscript_search_begin(state.encoded_blocks, state.host, state.file, state.object_size,
                         state.head, length_after_head(state.head.len, state.object_size));
  state.file_format = format_recognise(state.head);
  if (state.file_format == FORMAT_ENCODED_SCRIPT) {
    // The pass that this may take goes on for the head's sniff, where it stopped.
    bool found = false;
    if (const status result = encscript_search_first_byte(found, state.encoded_blocks);
        failed(result)) {
      return result;
    }
    // Returns before the container is looked up, so an encoded script keeps ORIGIN_NONE.
    if (found) {
      state.content_type = CT_ENCODED_SCRIPT;
      return STATUS_OK;
    }
    // Only its first bytes look like a block.
    state.file_format = FORMAT_UNKNOWN;
  }
  if (!locate_text(state)) return STATUS_OK;

  status result = normalise_head_and_tail(state);
  // The result is held back, not returned at once, so that the change of type below applies on
  // every way out of the container step.
  if (!failed(result)) result = classify_in_container(state, options);

  const bool handles_html = opts_parse_html_scripts(options) || opts_extract_script_blocks(options);
  // When neither option deals with the scripts inside a page, the whole page is passed on as
  // JavaScript.
  if (state.content_type == CT_HTML && !handles_html) state.content_type = CT_JAVASCRIPT;
  return result;
}
