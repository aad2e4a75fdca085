// Real scans for the tests of rules and features.
//
//   EXPECT_TRUE(fires(10151, as_javascript(text)));
//
// The host notes each id that the scan reports and answers that it is switched off, so no block
// hides a later one. A scan that fails or leaks fails the test.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "feature_ids.h"
#include "keywords/fingerprints.h"
#include "scanner/host.h"

struct scan_request {
  std::string bytes;
  // Overrules the classifier, which cannot be expected to know a text made of filler.
  std::optional<u32> content_type{};
  std::string name = "sample";
  std::vector<scanner::container> parents{};  // innermost first
  i32 profile = PROFILE_FULL;
  // Stored fingerprints for this scan, in place of the library's.
  std::vector<fingerprint> fingerprints{};
  // Ids that the host leaves switched on: a final one ends the scan.
  std::set<u32> enabled{};
};

// Objects of a given type. One above 128 KiB lies in a mail, so that it is read whole.
scan_request as_page(std::string bytes);
scan_request as_javascript(std::string bytes);
scan_request as_vbscript(std::string bytes);
scan_request as_extension_script(std::string bytes);
scan_request as_xml_part(std::string bytes);
scan_request as_pdf_script(std::string bytes);
scan_request as_pdf_form(std::string bytes);
scan_request as_pdf_link(std::string bytes);

// The ids of all reports of the library's own rules, in their order.
std::vector<u32> reported_ids(const scan_request& request);
// How often the id is reported.
int times_fired(u32 id, const scan_request& request);
inline bool fires(u32 id, const scan_request& request) { return times_fired(id, request) > 0; }
// Whether one of the enabled ids ends the scan, so that the host's rules get no turn.
bool ends_in_final_detection(const scan_request& request);

// The fingerprint that makes a block accept this window.
fingerprint fingerprint_of(u32 detection_id, std::string_view window);

// The features as the host's rules see them at the end of a scan.
class feature_reader {
 public:
  feature_reader(const rule_callbacks& callbacks, rule_bridge* bridge)
      : callbacks_(callbacks), bridge_(bridge) {}

  bool operator[](flag_feature id) const { return callbacks_.get_number(bridge_, id, nullptr); }
  i32 operator[](int_feature id) const { return callbacks_.get_number(bridge_, id, nullptr); }
  std::string operator[](string_feature id) const;
  i32 call(function_feature id, const std::string& argument) const;

 private:
  const rule_callbacks& callbacks_;
  rule_bridge* bridge_;
};

// Fails the test if the scan does not get as far as the host's rules.
void with_features(const scan_request& request,
                   const std::function<void(const feature_reader&)>& check);
