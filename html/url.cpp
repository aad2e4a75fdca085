/*
 * Splits a link into scheme, host, path, file name, extension and query, and classifies some of
 * them. The public functions go through `parts_of`, which runs `split` on first use and keeps the
 * spans in the record; only the full text and the escape flag are read directly. `split` finds the
 * scheme, then the host, and hands the rest to `split_resource`. Because the result is cached, a
 * record's text must be final before a part is asked for or `url_note_escapes` is called.
 */
#include "html/url.h"

#include "text/search.h"

namespace {

template <class Id>
struct named {
  text_span name;
  Id id;
};

constexpr named<url_scheme> SCHEMES[] = {
    {"http", URL_SCHEME_HTTP},
    {"https", URL_SCHEME_HTTPS},
    {"javascript", URL_SCHEME_JAVASCRIPT},
    {"about", URL_SCHEME_ABOUT},
    {"ftp", URL_SCHEME_FTP},
    {"mailto", URL_SCHEME_MAILTO},
    {"mhtml", URL_SCHEME_MHTML},
    {"notes", URL_SCHEME_NOTES},
    {"opera", URL_SCHEME_OPERA},
    {"res", URL_SCHEME_RES},
    {"file", URL_SCHEME_FILE},
    {"chrome", URL_SCHEME_CHROME},
    {"jar", URL_SCHEME_JAR},
    {"shell", URL_SCHEME_SHELL},
    {"view-source", URL_SCHEME_VIEW_SOURCE},
    {"ms-its", URL_SCHEME_MS_ITS},
    {"its", URL_SCHEME_ITS},
    {"ms-itss", URL_SCHEME_MS_ITSS},
    {"mk_at_msitstore", URL_SCHEME_MK_AT_MSITSTORE},
    {"url", URL_SCHEME_URL},
    {"telnet", URL_SCHEME_TELNET},
    {"rlogin", URL_SCHEME_RLOGIN},
    {"ssh", URL_SCHEME_SSH},
    {"nntp", URL_SCHEME_NNTP},
    {"htlp", URL_SCHEME_HTLP},
    {"help", URL_SCHEME_HELP},
    {"aim", URL_SCHEME_AIM},
    {"vbscript", URL_SCHEME_VBSCRIPT},
    {"mocha", URL_SCHEME_MOCHA},
    {"livescript", URL_SCHEME_LIVESCRIPT},
    {"hcp", URL_SCHEME_HCP},
};

// The whole extension must match, letter case aside: "php3" gives URL_EXTENSION_NONE.
constexpr named<url_extension> EXTENSIONS[] = {
    {"htm", URL_EXTENSION_HTM}, {"html", URL_EXTENSION_HTML}, {"php", URL_EXTENSION_PHP},
    {"js", URL_EXTENSION_JS},   {"asp", URL_EXTENSION_ASP},
};

// The first that fits holds.
constexpr named<url_host_suffix> HOST_SUFFIXES[] = {
    {".com.cn", URL_SUFFIX_COM_CN}, {".com.au", URL_SUFFIX_COM_AU}, {".info", URL_SUFFIX_INFO},
    {".de", URL_SUFFIX_DE},         {".pl", URL_SUFFIX_PL},         {".cn", URL_SUFFIX_CN},
    {".hk", URL_SUFFIX_HK},         {".ph", URL_SUFFIX_PH},
};

// The id 0 when no row has that name.
template <class Id, std::size_t N>
Id id_named(const named<Id> (&rows)[N], text_span name) {
  for (const named<Id>& row : rows) {
    if (text_equals_nocase(name, row.name)) return row.id;
  }
  return Id{};
}

// After any other scheme, `split` stops and leaves host, path, file and query empty.
bool scheme_has_host(url_scheme scheme) {
  switch (scheme) {
    case URL_SCHEME_HTTP:
    case URL_SCHEME_HTTPS:
    case URL_SCHEME_FTP:
    case URL_SCHEME_MAILTO:
    case URL_SCHEME_MHTML:
    case URL_SCHEME_FILE:
    case URL_SCHEME_TELNET:
    case URL_SCHEME_RLOGIN:
    case URL_SCHEME_SSH:
    case URL_SCHEME_NNTP: return true;
    default: return false;
  }
}

bool is_dotted_quad(text_span host) {
  int dots = 0;
  // Starting as if after a '.' rejects a leading dot by the same test that rejects "1..2".
  u8 previous = '.';
  for (const u8 byte : host) {
    if (byte == '.' ? previous == '.' : !char_is(byte, CC_DIGIT)) return false;
    if (byte != '.' && dots == 3) return true;
    dots += byte == '.';
    previous = byte;
  }
  return false;
}

html_span span_between(i64 start, i64 stop) {
  return {static_cast<i32>(start), static_cast<i32>(stop - start)};
}

html_span find_host(text_span link, i64 colon) {
  const auto begins_host = [](u8 byte) { return byte != '/' && byte != ':' && byte != '\\'; };
  const auto ends_host = [](u8 byte) { return byte == '/' || byte == '?'; };
  const i64 start = text_find_if(link, begins_host, colon).value_or(link.len);
  return span_between(start, text_find_if(link, ends_host, start).value_or(link.len));
}

// Splits what follows the host. Before a query, only a name with an extension is a file name.
void split_resource(text_span link, i64 start, url_parts& parts) {
  const position question = text_find_byte(link, '?', start);
  const i64 end = question.value_or(link.len);
  if (question) parts.query = span_between(end + 1, link.len);

  // The search answers an offset within the slice, hence the added `start`.
  const position slash = start + text_find_last_byte(link.slice(start, end), '/');
  // Without a host, a bare "page.html" is all path, with no file or extension.
  if (!slash && !question) {
    parts.path = span_between(start, end);
    return;
  }
  parts.path = span_between(start, slash.value_or(start));

  const i64 name = (slash + 1).value_or(start);
  const position dot = name + text_find_last_byte(link.slice(name, end), '.');
  // In "/a/b?x=1" the "b" has no dot, so the path is "/a" and "b" lands in no part. The comparison
  // is strict, so a name that begins with its only dot, as in "/.php?x", is left out as well.
  if (question && !(dot > name)) return;
  parts.file = span_between(name, dot.value_or(end));
  parts.extension = id_named(EXTENSIONS, link.slice(dot + 1, end));
}

url_parts split(text_span link) {
  url_parts parts;
  if (link.empty()) return parts;
  // The first ':' counts wherever it stands: "page?u=a:b" looks up the scheme "page?u=a", gets
  // URL_SCHEME_UNKNOWN and is split no further.
  const position colon = text_find_byte(link, ':');
  parts.scheme = colon ? id_named(SCHEMES, link.first(colon)) : URL_SCHEME_NONE;
  if (colon) {
    if (!scheme_has_host(parts.scheme)) return parts;
    parts.host = find_host(link, *colon);
    parts.host_is_dotted_quad = is_dotted_quad(link.sub(parts.host.offset, parts.host.length));
  }
  // With no ':' the host is still the span 0, 0, so the split starts at the link's first byte.
  split_resource(link, parts.host.offset + parts.host.length, parts);
  return parts;
}

// Fills the mutable cache of a const record, without locking.
const url_parts& parts_of(const parsed_url& url) {
  if (!url.parts_known) {
    url.parts = split(url.text);
    url.parts_known = true;
  }
  return url.parts;
}

text_span part_text(const parsed_url* url, html_span url_parts::*part) {
  if (!url) return {};
  const html_span span = parts_of(*url).*part;
  return url->text.sub(span.offset, span.length);
}

}  // namespace

void url_note_escapes(parsed_url& url, std::span<const i32> decoded) {
  url.host_has_escape = std::any_of(decoded.begin(), decoded.end(), [&url](i32 offset) {
    // With a host at offset 7 and length 19, offsets 8 to 25 count.
    const html_span host = parts_of(url).host;
    return offset > host.offset && offset < host.offset + host.length;
  });
}

text_span url_full_text(const parsed_url* url) { return url ? url->text : text_span(); }
text_span url_host_text(const parsed_url* url) { return part_text(url, &url_parts::host); }
text_span url_path_text(const parsed_url* url) { return part_text(url, &url_parts::path); }
text_span url_file_text(const parsed_url* url) { return part_text(url, &url_parts::file); }
text_span url_query_text(const parsed_url* url) { return part_text(url, &url_parts::query); }

url_scheme url_scheme_id(const parsed_url* url) {
  return url ? parts_of(*url).scheme : URL_SCHEME_UNKNOWN;
}

url_extension url_extension_class(const parsed_url* url) {
  return url ? parts_of(*url).extension : URL_EXTENSION_NONE;
}

url_host_suffix url_host_suffix_class(const parsed_url* url) {
  const text_span host = url_host_text(url);
  for (const auto& [suffix, id] : HOST_SUFFIXES) {
    // The host must be longer than the suffix, so ".de" alone does not match. A port stays in the
    // host, so "a.de:80" has no known suffix.
    if (host.len > suffix.len && text_equals_nocase(host.last(suffix.len), suffix)) return id;
  }
  return URL_SUFFIX_NONE;
}

bool url_host_is_dotted_quad(const parsed_url* url) {
  return url && parts_of(*url).host_is_dotted_quad;
}

bool url_host_has_escape(const parsed_url* url) { return url && url->host_has_escape; }
