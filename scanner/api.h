// The library's instance and scan context as C++ objects, over the API table of a library that is
// linked in or loaded. An error status is thrown as `status_error`.
//
//   scanner::engine engine(*module_get_api(), host);
//   scanner::object page(host, bytes, "page.html");
//   const scan_result result = scanner::context(engine, page).scan();
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "scanner/host.h"
#include "tessalin.h"

namespace scanner {

class status_error : public std::runtime_error {
 public:
  // The message gives the host's cause where there is one, and else what the status means.
  status_error(const char* action, uint32_t status, const std::string& cause);
  // STATUS_OK when the library did not notice that the host had failed.
  uint32_t status() const { return status_; }

 private:
  uint32_t status_;
};

// Threads may share it. The host outlives it, and it outlives its contexts.
class engine {
 public:
  engine(const api_table& api, const host& services);
  engine(const engine&) = delete;
  ~engine() { api_.destroy_instance(instance_); }

  const api_table& api() const { return api_; }
  const host& services() const { return services_; }
  engine_instance* get() const { return instance_; }

  struct named_class {
    uint32_t name_class;
    std::string name;
  };
  std::vector<named_class> detection_names() const;

 private:
  const api_table& api_;
  const host& services_;
  memory_file no_content_;
  object self_;  // gives the instance its host record and handle
  engine_instance* instance_ = nullptr;
};

// One scan of an object, which outlives it.
class context {
 public:
  context(const engine& owner, object& subject);
  context(const context&) = delete;
  ~context() { api_.destroy_context(context_); }

  scan_context* get() const { return context_; }

  void set_option(uint32_t option, int32_t value);
  // All zero for an object outside the size limits.
  scan_result scan();
  content_type_info content_type() const;
  void write_decoded_script(sink& output);

 private:
  const api_table& api_;
  object& subject_;
  scan_context* context_ = nullptr;
};

}  // namespace scanner
