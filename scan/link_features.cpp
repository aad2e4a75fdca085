/*
 * Takes the link out of its parentheses, flags its scheme, and cuts what follows at '/' and '?'
 * into a host, middle segments and a last segment. store_scheme passes on the body and whether a
 * host may stand first. A body with a separator goes to store_segments and one without goes to
 * store_lone_host, while a mail address without a separator gets no further features.
 */
#include "scan/link_features.h"

#include "host/services.h"
#include "keywords/tables.h"
#include "scan/features.h"
#include "text/scanners.h"
#include "text/search.h"

namespace {

// In set 2.
constexpr keyword_id HTTP = 127;
constexpr keyword_id MAILTO = 363;

struct link_body {
  text_span text;        // what follows the scheme
  bool has_host = true;  // a mail address has none
};

link_body store_scheme(feature_store& store, text_span link) {
  if (link.len <= 7) return {link};
  if (kwtab_starts_with(link, KEYWORD_SET_2, HTTP)) {
    text_span rest = link.from(kwtab_length(KEYWORD_SET_2, HTTP));
    const bool secure = rest[0] == 's';
    if (secure) rest = rest.from(1);
    if (rest[0] == ':') feat_set_flag(store, secure ? FEAT_LINK_HTTPS : FEAT_LINK_HTTP);
    return {rest.starts_with("://") ? rest.from(3) : link};
  }
  if (kwtab_starts_with(link, KEYWORD_SET_2, MAILTO)) {
    const text_span rest = link.from(kwtab_length(KEYWORD_SET_2, MAILTO));
    feat_set_flag(store, FEAT_LINK_MAILTO, rest[0] == ':');
    return {rest[0] == ':' ? rest.from(1) : link, false};
  }
  return {link};
}

// A host that nothing follows. It may be an address written as one decimal number.
void store_lone_host(feature_store& store, text_span host) {
  if (host.len >= 2) feat_set_string(store, FEAT_LINK_HOST, host);
  // Ten digits must begin with '3' or less, which keeps the number below 4000000000 and so within
  // the 32 bits of an IPv4 address.
  feat_set_flag(store, FEAT_LINK_NUMERIC_HOST,
                between(host.len, 8, 10) && text_all_digits(host) &&
                    (host.len < 10 || host[0].value() <= '3'));
  feat_set_int(store, FEAT_LINK_SEGMENTS, 1);
}

void store_last_segment(feature_store& store, text_span segment) {
  if (segment.len < 3) return;
  feat_increment_int(store, FEAT_LINK_SEGMENTS);
  feat_add_pattern(store, segment);
  if (segment.len < 5) return;
  // For "a.pdf" the byte at 5 - 3 - 1 = 1 is the dot, so "pdf" is stored; "x.html" fails with 3
  // and matches with 4.
  for (const i64 length : {3, 4}) {
    if (segment[segment.len - length - 1] != '.') continue;
    feat_set_string(store, FEAT_LINK_EXTENSION, segment.last(length));
    feat_set_flag(store, FEAT_LINK_HAS_EXTENSION);
    return;
  }
}

position find_separator(text_span text) {
  return text_find_if(text, [](u8 byte) { return byte == '/' || byte == '?'; });
}

// The segments that end at a '/' or at the first '?', and then the last one, unless that is a
// query.
void store_segments(feature_store& store, link_body body) {
  text_span rest = body.text;
  text_span segment;
  text_span last_kept;
  i64 count = 0;
  for (position end = find_separator(rest); end; end = find_separator(rest), ++count) {
    segment = rest.first(end);
    // A '?' empties the rest, which ends the loop and leaves store_last_segment nothing to store.
    rest = rest[end] == '?' ? text_span() : rest.from(end + 1);
    // A skipped segment still raises the count, so a first segment of one byte leaves the link
    // without a host.
    if (segment.len < 2) continue;
    last_kept = segment;
    if (count == 0 && body.has_host) {
      feat_set_string(store, FEAT_LINK_HOST, segment);
      feat_set_int(store, FEAT_LINK_HOST_CHECKSUM, host_checksum(segment, store.host));
    } else {
      feat_add_pattern(store, segment);
      feat_add_int(store, FEAT_LINK_MIDDLE_LENGTH, static_cast<i32>(segment.len));
    }
  }
  if (count >= 2 && !segment.empty()) {
    feat_set_string(store, FEAT_LINK_LAST_MIDDLE_SEGMENT, last_kept);
  }
  // Must come before store_last_segment, which adds one: "host/docs/a.pdf" gives 2 here and 3 in
  // the end.
  feat_set_int(store, FEAT_LINK_SEGMENTS, count);
  store_last_segment(store, rest);
}

}  // namespace

status pagefeat_link(scan_state& state, detection_list&) {
  const text_span text = state.loaded_text;
  if (state.content_type != CT_PDF_URI || text.len < 3 || text[0] != '(' || text.back() != ')') {
    return STATUS_OK;
  }
  feature_store& store = state.features;
  const text_span link = text.slice(1, text.len - 1);
  feat_set_string(store, FEAT_LINK, link);
  const link_body body = store_scheme(store, link);
  if (find_separator(body.text)) {
    store_segments(store, body);
  } else if (body.has_host) {
    store_lone_host(store, body.text);
  }
  return store.failure;
}
