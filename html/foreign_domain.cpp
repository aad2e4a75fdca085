// A page may hold very many frames and very many links, so all domains are sought in one pass.
#include "html/url.h"
#include "text/multi_search.h"
#include "text/search.h"

namespace {

// The host from its last '.' but one, or all of it.
text_span domain_of(const parsed_url* url) {
  const text_span host = url_host_text(url);
  if (url_host_is_dotted_quad(url)) return host;
  const text_span before_last_dot = host.first(text_find_last_byte(host, '.'));
  return host.from(text_find_last_byte(before_last_dot, '.').or_else(0));
}

// Decides for all links of iframes, or for all others: rules seldom ask about those.
status decide_foreign(const html_document& document, bool in_iframe) {
  const auto is_decided = [in_iframe](const parsed_url* url) {
    return url->in_iframe == in_iframe && !url_host_text(url).empty();
  };
  host_vector<text_span> domains(document.host);
  for (const parsed_url* url = document.first_url; url; url = url->next) {
    if (is_decided(url) && !domains.push_back(domain_of(url))) return STATUS_NO_MEMORY;
  }
  multi_search search(document.host);
  if (const status result = multi_search_build(search, {domains.begin(), domains.end()});
      failed(result)) {
    return result;
  }

  for (const parsed_url* url = document.first_url; url; url = url->next) {
    if (url->in_iframe) continue;
    // A domain that is shorter than the host leaves out its first or its last byte.
    const text_span host = url_host_text(url);
    multi_search_scan(search, host.from(1));
    multi_search_scan(search, host.first(host.len - 1));
  }
  i64 index = 0;
  for (const parsed_url* url = document.first_url; url; url = url->next) {
    if (!is_decided(url)) continue;
    url->foreign = !multi_search_found(search, index++);
    url->foreign_known = true;
  }
  return STATUS_OK;
}

}  // namespace

bool url_is_foreign_domain(const html_document& document, const parsed_url* url) {
  if (url_host_text(url).empty()) return false;
  const bool is_only_link = document.first_url == url && !url->next;
  if (is_only_link) return true;
  if (!url->foreign_known && !failed(document.query_status)) {
    document.query_status = decide_foreign(document, url->in_iframe);
  }
  return url->foreign;
}
