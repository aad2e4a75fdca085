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
  return decoded.len >= 10 && s.holds(decoded, 481);
}
