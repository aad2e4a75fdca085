// The parts of a link. `htmlattr_parsed_url` gives the record; it is split when first asked, into
// spans of the document's text buffer. A null record has empty parts and the numbers 0.
//
//   http://www.example.invalid/a/b/page.php?x=1
//          host               path file     query
//
// Port, user and fragment are not split off, and a link without a ':' has no host.
#pragma once

#include <span>

#include "html/document.h"
#include "text/span.h"

enum url_scheme : u8 {
  URL_SCHEME_UNKNOWN = 0,
  URL_SCHEME_JAVASCRIPT = 1,
  URL_SCHEME_ABOUT = 2,
  URL_SCHEME_HTTP = 3,
  URL_SCHEME_HTTPS = 4,
  URL_SCHEME_FTP = 5,
  URL_SCHEME_MAILTO = 6,
  URL_SCHEME_MHTML = 7,
  URL_SCHEME_NOTES = 8,
  URL_SCHEME_OPERA = 9,
  URL_SCHEME_RES = 10,
  URL_SCHEME_FILE = 11,
  URL_SCHEME_CHROME = 12,
  URL_SCHEME_JAR = 13,
  URL_SCHEME_SHELL = 14,
  URL_SCHEME_VIEW_SOURCE = 15,
  URL_SCHEME_MS_ITS = 16,
  URL_SCHEME_ITS = 17,
  URL_SCHEME_MS_ITSS = 18,
  URL_SCHEME_MK_AT_MSITSTORE = 19,
  URL_SCHEME_URL = 20,
  URL_SCHEME_TELNET = 21,
  URL_SCHEME_RLOGIN = 22,
  URL_SCHEME_SSH = 23,
  URL_SCHEME_NNTP = 24,
  URL_SCHEME_HTLP = 25,
  URL_SCHEME_HELP = 26,
  URL_SCHEME_NONE = 27,  // the link holds no ':'
  URL_SCHEME_AIM = 28,
  URL_SCHEME_VBSCRIPT = 29,
  URL_SCHEME_MOCHA = 30,
  URL_SCHEME_LIVESCRIPT = 31,
  URL_SCHEME_HCP = 32,
};

enum url_extension : u8 {
  URL_EXTENSION_NONE = 0,
  URL_EXTENSION_HTM = 1,
  URL_EXTENSION_HTML = 2,
  URL_EXTENSION_PHP = 3,
  URL_EXTENSION_JS = 4,
  URL_EXTENSION_ASP = 5,
};

enum url_host_suffix : u8 {
  URL_SUFFIX_NONE = 0,
  URL_SUFFIX_COM_CN = 1,
  URL_SUFFIX_COM_AU = 2,
  URL_SUFFIX_CN = 3,
  URL_SUFFIX_PL = 4,
  URL_SUFFIX_DE = 5,
  URL_SUFFIX_HK = 6,
  URL_SUFFIX_PH = 7,
  URL_SUFFIX_INFO = 8,
};

// The spans count from the start of the link.
struct url_parts {
  html_span host{};
  html_span path{};
  html_span file{};
  html_span query{};
  url_scheme scheme = URL_SCHEME_UNKNOWN;
  url_extension extension = URL_EXTENSION_NONE;
  bool host_is_dotted_quad = false;
};

struct parsed_url {
  const parsed_url* next = nullptr;  // of the document
  text_span text{};
  bool in_iframe = false;
  bool host_has_escape = false;

  mutable bool parts_known = false;
  mutable bool foreign_known = false;
  mutable bool foreign = false;
  mutable url_parts parts{};
};

// Sets `host_has_escape`, for the parser: `decoded` lists where the value had references or
// escapes.
void url_note_escapes(parsed_url& url, std::span<const i32> decoded);

text_span url_full_text(const parsed_url* url);
text_span url_host_text(const parsed_url* url);
// With its leading '/', without its last.
text_span url_path_text(const parsed_url* url);
// Without its extension.
text_span url_file_text(const parsed_url* url);
text_span url_query_text(const parsed_url* url);

url_scheme url_scheme_id(const parsed_url* url);
url_extension url_extension_class(const parsed_url* url);
url_host_suffix url_host_suffix_class(const parsed_url* url);

// Whether the host begins like a numeric address, up to a digit after the third '.'.
bool url_host_is_dotted_quad(const parsed_url* url);
// Whether a byte of the host, other than its first, was written as a reference or an escape.
bool url_host_has_escape(const parsed_url* url);

// Whether the link has a host whose domain occurs in no longer host of the page, the links of
// iframes aside. It may run out of memory: see `html_doc_status`.
bool url_is_foreign_domain(const html_document& document, const parsed_url* url);
