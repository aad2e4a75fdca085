/*
 * Runs a scan against a test_host and hands back what the host observed. Each helper builds a
 * scan_request, and run() turns it into a host, an engine and a context that live for that one
 * scan. Reported ids are collected through the host's is_disabled callback, while features are
 * read from inside the host's rules callback.
 */
#include "tests/support/scanning.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "host/services.h"
#include "module/context.h"
#include "scan/driver.h"
#include "scanner/api.h"
#include "tests/support/printers.h"
#include "tests/support/test_host.h"

namespace {

scan_request as_type(u32 content_type, std::string bytes) {
  scan_request request{.bytes = std::move(bytes), .content_type = content_type};
  if (std::ssize(request.bytes) > 128 * KIB) request.parents = {{"MIME"}};
  return request;
}

scan_request in_pdf(std::string name, std::string bytes) {
  return {.bytes = std::move(bytes), .name = std::move(name), .parents = {{"PDF"}}};
}

// The driver's road, with the classifier's answer replaced.
status scan_as(u32 content_type, scan_context& context) {
  classifier_state& classifier = context.classifier;
  if (const status result = classify_content(classifier, context.options); failed(result))
    return result;
  // The forced type goes in after classify_content(), so that the classifier's own answer cannot
  // replace it, and before classify_load_text(), which works from the same state.
  classifier.content_type = content_type;
  text_buffer loaded;
  if (const status result = classify_load_text(classifier, loaded, context.options); failed(result))
    return result;
  return scan_judge(context, loaded);
}

std::vector<u32> run(const scan_request& request,
                     std::function<void(const rule_callbacks&, rule_bridge*)> rules) {
  std::vector<u32> ids;
  // The host is declared before the engine and the context, so it is destroyed after them, and its
  // check for leftover memory sees what they gave back.
  test_host host(request.bytes, request.name, request.parents);
  host.rules = std::move(rules);
  // Replaces the callback that test_host installs, so the host's `disabled` set plays no part
  // here. An id is noted on each question, repeats included, whether or not it is enabled.
  host.services().is_disabled = [&](u32 id) {
    ids.push_back(id);
    return !request.enabled.contains(id);
  };
  const scanner::engine engine(*module_get_api(), host.services());
  // An empty list leaves the library's fingerprints in place, so a request cannot ask for none at
  // all.
  if (!request.fingerprints.empty()) engine.get()->database.fingerprints = request.fingerprints;
  scanner::context context(engine, host.object());
  context.set_option(OPT_PROFILE, request.profile);
  if (request.content_type) {
    EXPECT_EQ(scan_as(*request.content_type, *context.get()), STATUS_OK);
  } else {
    context.scan();
  }
  return ids;
}

}  // namespace

scan_request as_page(std::string bytes) { return as_type(CT_HTML, std::move(bytes)); }
scan_request as_javascript(std::string bytes) { return as_type(CT_JAVASCRIPT, std::move(bytes)); }
scan_request as_vbscript(std::string bytes) { return as_type(CT_VBSCRIPT, std::move(bytes)); }
scan_request as_extension_script(std::string bytes) {
  return as_type(CT_TYPE7_SCRIPT, std::move(bytes));
}
scan_request as_xml_part(std::string bytes) { return as_type(CT_ZIP_XML, std::move(bytes)); }
scan_request as_pdf_script(std::string bytes) { return in_pdf("pdf_js_1", std::move(bytes)); }
scan_request as_pdf_form(std::string bytes) { return in_pdf("pdf_form_1", std::move(bytes)); }
scan_request as_pdf_link(std::string bytes) { return in_pdf("pdf_uri_1", std::move(bytes)); }

std::vector<u32> reported_ids(const scan_request& request) { return run(request, nullptr); }

int times_fired(u32 id, const scan_request& request) {
  return std::ranges::count(reported_ids(request), id);
}

bool ends_in_final_detection(const scan_request& request) {
  bool reached_host_rules = false;
  // The host's rules serve as a probe: if their callback never runs, the scan ended before them.
  run(request, [&](const rule_callbacks&, rule_bridge*) { reached_host_rules = true; });
  return !reached_host_rules;
}

fingerprint fingerprint_of(u32 detection_id, std::string_view window) {
  // The temporary host lives until the checksum is computed, and its destructor then checks for
  // leftover memory.
  return {detection_id, host_checksum(span_of(window), test_host())};
}

std::string feature_reader::operator[](string_feature id) const {
  i32 length = 0;
  const char* bytes = callbacks_.get_string(bridge_, id, &length, nullptr);
  // The pointer is used only with a nonzero length, and the explicit length keeps zero bytes
  // inside the value.
  return length ? std::string(bytes, length) : std::string();
}

i32 feature_reader::call(function_feature id, const std::string& argument) const {
  return callbacks_.call_function(bridge_, id, argument.c_str(), 0, nullptr);
}

void with_features(const scan_request& request,
                   const std::function<void(const feature_reader&)>& check) {
  bool reached = false;
  run(request, [&](const rule_callbacks& callbacks, rule_bridge* bridge) {
    reached = true;
    // The reader refers to the callbacks and the bridge of this call, so `check` must not keep it
    // for later.
    check(feature_reader(callbacks, bridge));
  });
  EXPECT_TRUE(reached) << "the host's rules did not run";
}
