/*
 * Recognizes scripts that carry a base64 link near a known keyword. Length and keyword counts are
 * tested first, then positions, and the link is decoded last.
 */
#include "rules/content_type/encoded_link.h"

#include "text/base64_variant.h"

bool has_encoded_link_near(const rule_view& s, position at, keyword opening) {
  const keyword_text text = kwtab_decipher(opening.set, opening.id, opening.room);
  return has_encoded_link_near(s, at, text.span());
}

bool has_encoded_link_near(const rule_view& s, position at, text_span opening) {
  const position token = at + text_find(s.raw.sub(at, 100), opening);
  if (!(token > at && token + 1024 < s.raw.len)) return false;
  char buffer[12];
  const text_span decoded = text_decode_base64_variant(s.raw.sub(token, 32), buffer);
  // Finding the opening is not enough: at least ten bytes must decode, and they must hold keyword
  // 481.
  return decoded.len >= 10 && s.holds(decoded, 481);
}

bool is_script_with_encoded_link(const rule_view& s) {
  if (!(between(s.len, 20481, 65535) && between(s.count(17), 2, 10) &&
        between(s.count(590), 4, 20) && between(s.count(103), 20, 60))) {
    return false;
  }
  const position anchor = s.first(462);
  const position object = s.chain(300, s.len - 1024, {1424, 1424});
  // An anchor beyond 1024 also keeps `anchor - 100` inside the text.
  return anchor > 1024 && s.has(413, anchor - 100, anchor) && anchor + 4096 < s.raw.len &&
         between(s.count(1424), 1, 5) && s.text[object + 7].is_any_of(".[") &&
         has_encoded_link_near(s, anchor, set2(154, 8));
}
