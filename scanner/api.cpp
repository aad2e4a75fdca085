/*
 * Wraps the library's C functions so that a failure arrives as an exception: a status with an
 * error bit set becomes a `status_error`. An engine holds the library instance and a context holds
 * one scan made with it, and both pass the library the record of an `object`. That object also
 * notes what went wrong on the host's side, and its note, when there is one, replaces the general
 * meaning of the status in the message.
 */
#include "scanner/api.h"

#include <memory>

namespace scanner {
namespace {

std::string meaning_of(uint32_t status) {
  switch (status) {
    case STATUS_BAD_ARGUMENT: return "bad argument";
    case STATUS_NO_MEMORY: return "out of memory";
    case STATUS_HOST_MISSING: return "a service of the host is missing";
    case STATUS_NOTHING_TO_DO: return "malformed input";
    case STATUS_OUT_OF_RANGE: return "value out of range";
    case STATUS_READ_ERROR: return "read error";
    case STATUS_SHORT_WRITE: return "short write";
    case STATUS_BAD_CHARACTER: return "bad character in an encoded script";
    default: return "status " + std::to_string(status);
  }
}

void check(const char* action, uint32_t status, const std::string& cause = {}) {
  // Only the bits of the mask make a failure; any other status passes silently.
  if (status & STATUS_ERROR_MASK) throw status_error(action, status, cause);
}

// For the calls whose result is worthless once a service of the host has failed.
void check_with_host(const char* action, uint32_t status, const object& subject) {
  // A failing status is thrown first, so that the exception keeps it. What gets past this has no
  // error bit, yet the host may still have failed.
  check(action, status, subject.failure());
  if (!subject.failure().empty()) throw status_error(action, STATUS_OK, subject.failure());
}

}  // namespace

// The parentheses build a std::string before `action` is added, as two plain character pointers
// cannot be added.
status_error::status_error(const char* action, uint32_t status, const std::string& cause)
    : runtime_error(action + (": " + (cause.empty() ? meaning_of(status) : cause))),
      status_(status) {}

engine::engine(const api_table& api, const host& services)
    : api_(api), services_(services), self_(services, no_content_, "") {
  const uint32_t status = api_.create_instance(&instance_, self_.record(), object::HANDLE);
  check("cannot start the engine", status, self_.failure());
}

std::vector<engine::named_class> engine::detection_names() const {
  detection_name* first = nullptr;
  check("cannot list the names", api_.get_detection_names(instance_, &first));
  const auto release = [this](detection_name* list) { api_.free_detection_names(instance_, list); };
  // The list goes back through the library's own function, even when copying a name throws. The
  // names returned are copies and outlive it.
  const std::unique_ptr<detection_name, decltype(release)> owned(first, release);

  std::vector<named_class> names;
  for (const detection_name* node = first; node; node = node->next) {
    names.push_back({node->name_class, node->name});
  }
  return names;
}

context::context(const engine& owner, object& subject) : api_(owner.api()), subject_(subject) {
  // The size travels as two halves, low one first: 0x100000002 bytes go as 2 and 1.
  const uint64_t size = subject.size();
  check("cannot start the scan",
        api_.create_context(owner.get(), subject.record(), object::HANDLE, object::INPUT_FILE,
                            static_cast<uint32_t>(size), static_cast<uint32_t>(size >> 32),
                            subject.name().c_str(), &context_));
}

void context::set_option(uint32_t option, int32_t value) {
  check("cannot set an option", api_.set_option(context_, option, value));
}

scan_result context::scan() {
  scan_result result{};
  check_with_host("the scan failed", api_.scan(context_, &result), subject_);
  return result;
}

content_type_info context::content_type() const {
  content_type_info info{};
  check("cannot get the content type", api_.get_content_type(context_, &info));
  return info;
}

void context::write_decoded_script(sink& output) {
  subject_.set_output(&output);
  const uint32_t status = api_.write_decoded_script(context_, 0, object::OUTPUT_FILE);
  // Detached before the check, which may throw, so that the subject never keeps a pointer to a
  // sink that is gone.
  subject_.set_output(nullptr);
  check_with_host("cannot decode the encoded script", status, subject_);
}

}  // namespace scanner
