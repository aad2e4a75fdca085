// The whole scan. The input is five digits and a recipe. The digits choose, in this order, from the
// four tables below and whether detection ids are switched on; any other byte chooses too.

#include <cstring>

#include "feature_ids.h"
#include "fuzz/harness.h"
#include "fuzz/recipe.h"
#include "module/context.h"
#include "scan/driver.h"

namespace {

constexpr std::size_t CHOICES = 5;

// All but the first overrule the classifier, which few mutated texts would convince.
constexpr u32 CONTENT_TYPES[] = {CT_NONE,         CT_HTML,     CT_JAVASCRIPT,
                                 CT_VBSCRIPT,     CT_PDF_FORM, CT_PDF_SCRIPT,
                                 CT_TYPE7_SCRIPT, CT_ZIP_XML,  CT_PDF_URI};
constexpr i32 PROFILES[] = {PROFILE_FULL, PROFILE_FAST, PROFILE_FASTER, PROFILE_FASTEST};
const std::vector<scanner::container> PARENTS[] = {
    {},        {{"MIME"}},          {{"PDF"}},           {{"PDF", 20000}}, {{"PDF", 5000000}},
    {{"ZIP"}}, {{"ZIP"}, {"MIME"}}, {{"ZIP"}, {"MBOX"}}, {{"MSG"}}};
constexpr const char* NAMES[] = {"object",    "a.js",      "a.vbs",        "a.html",
                                 "a.xml",     "pdf_js_1",  "pdf_action_1", "pdf_form_1",
                                 "pdf_uri_1", "pdf_file_1"};

template <class Item, std::size_t N>
const Item& choose(const Item (&items)[N], char digit) {
  return items[static_cast<u8>(digit - '0') % N];
}

void read_string_features(const rule_callbacks& callbacks, rule_bridge* bridge) {
  for (u32 id = FEAT_TITLE;; ++id) {
    i32 length = 0;
    i32 missing = 0;
    const char* bytes = callbacks.get_string(bridge, id, &length, &missing);
    if (missing) return;
    if (length != 0) require_readable({bytes, length});
  }
}

void scan_as(u32 content_type, scan_context& context) {
  if (context.object_size < SCAN_MIN_OBJECT_SIZE) return;
  classifier_state& classifier = context.classifier;
  require(!failed(classify_content(classifier, context.options)), "classifying succeeds");
  // These have no text that could be loaded.
  if (!classifier.head_memory) return;
  classifier.content_type = content_type;
  text_buffer loaded;
  require(!failed(classify_load_text(classifier, loaded, context.options)), "loading succeeds");
  require(loaded.data[loaded.len] == 0, "the loaded text has its end byte");
  require(!failed(scan_judge(context, loaded)), "judging succeeds");
}

// A scan that fails throws, which is a finding too.
void scan_as_classified(scanner::context& context, bool ids_enabled) {
  const scan_result result = context.scan();
  const bool detected = result.kind != RESULT_NOTHING;
  require(!detected || ids_enabled, "an id that is switched off is not reported");
  require(detected == (result.detection_id != 0), "exactly a detection has an id");
  require(detected == (result.name[0] != 0), "exactly a detection has a name");
  require(std::memchr(result.name, 0, sizeof(result.name)), "the name ends");
  require(result.content_type == context.content_type().content_type, "the types agree");
}

}  // namespace

void fuzz_one(fuzz_rig& rig, std::string_view input) {
  if (input.size() < CHOICES) return;
  rig.ids_enabled = input[4] % 2 != 0;
  rig.rules = read_string_features;

  scanner::memory_file content(recipe_expand(input.substr(CHOICES)));
  scanner::object object(rig.host, content, choose(NAMES, input[3]), choose(PARENTS, input[2]));
  scanner::context context(rig.engine, object);
  context.set_option(OPT_PROFILE, choose(PROFILES, input[1]));
  context.set_option(OPT_REPORT_LEVEL, REPORT_LEVEL_WEAK);

  if (const u32 content_type = choose(CONTENT_TYPES, input[0]); content_type != CT_NONE) {
    scan_as(content_type, *context.get());
  } else {
    scan_as_classified(context, rig.ids_enabled);
  }
}
