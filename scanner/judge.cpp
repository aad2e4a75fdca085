#include "scanner/judge.h"

#include <strings.h>

#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>

namespace scanner {
namespace {

// The extension types a script whose text does not, so the encoded one gives way to its plain twin.
std::string decoded_name(std::string name) {
  constexpr std::pair<const char*, const char*> TWINS[] = {{".vbe", ".vbs"}, {".jse", ".js"}};
  const size_t dot = name.rfind('.');
  if (dot == name.npos) return name;
  for (const auto& [encoded, plain] : TWINS) {
    if (strcasecmp(name.c_str() + dot, encoded) == 0) return name.substr(0, dot) + plain;
  }
  return name;
}

bool is_within_size_limits(uint64_t size) {
  return size >= SCAN_MIN_OBJECT_SIZE && size <= SCAN_MAX_OBJECT_SIZE;
}

// A decoded layer that is too small for the library gives nothing, and so is clean.
verdict verdict_of(const scan_result& result) {
  if (result.kind == RESULT_NOTHING) return verdict::clean;
  return result.kind == RESULT_WEAK ? verdict::suspicious : verdict::detected;
}

// Scans one layer. Answers the decoded text of an encoded script, and else fills in the verdict.
// That text may be as large as any object, so beyond a small size it is kept on disk.
std::unique_ptr<scratch_file> scan_layer(const engine& library, object& layer, int depth,
                                         const scan_settings& settings, judgement& out) {
  context scan(library, layer);
  scan.set_option(OPT_REPORT_LEVEL, settings.report_level);
  scan.set_option(OPT_PROFILE, settings.profile);
  const scan_result result = scan.scan();
  if (depth == 0) out.content = scan.content_type();

  if (result.content_type != CT_ENCODED_SCRIPT) {
    out.outcome = verdict_of(result);
    out.detection_id = result.detection_id;
    out.detection_name = result.name;
    return nullptr;
  }
  if (depth == MAX_DECODING_DEPTH) {
    throw std::runtime_error("the script is still encoded after " + std::to_string(depth) +
                             " rounds of decoding");
  }
  auto decoded = std::make_unique<scratch_file>();
  scan.write_decoded_script(*decoded);
  return decoded;
}

}  // namespace

judgement judge(const engine& library, source& content, const std::string& name,
                const scan_settings& settings) {
  judgement out;
  try {
    object outermost(library.services(), content, name, settings.containers);
    auto decoded = scan_layer(library, outermost, 0, settings, out);
    for (int depth = 1; decoded; ++depth) {
      const std::unique_ptr<scratch_file> text = std::move(decoded);
      object layer(library.services(), *text, decoded_name(name), settings.containers);
      decoded = scan_layer(library, layer, depth, settings, out);
    }
    // What the object decodes to may be smaller than the object; only the object's own size
    // tells whether the library judged it.
    if (!is_within_size_limits(outermost.size())) out.outcome = verdict::skipped;
  } catch (const std::exception& error) {
    out.outcome = verdict::error;
    out.error = error.what();
  }
  return out;
}

void decode(const engine& library, source& content, const std::string& name,
            const scan_settings& settings, sink& output) {
  object encoded(library.services(), content, name, settings.containers);
  context scan(library, encoded);
  scan.set_option(OPT_PROFILE, settings.profile);
  if (scan.scan().content_type != CT_ENCODED_SCRIPT) {
    throw std::runtime_error("not an encoded script");
  }
  scan.write_decoded_script(output);
}

}  // namespace scanner
