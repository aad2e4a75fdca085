// libtessalin.so, loaded as any host would load it.
#pragma once

#include <memory>

#include "tessalin.h"

namespace scanner {

class loaded_library {
 public:
  // Takes the library that lies beside the program, or else the one installed with it. Throws when
  // there is none, or one of another interface version.
  loaded_library();

  const api_table& api() const { return *api_; }
  const module_info& info() const { return *info_; }

 private:
  std::unique_ptr<void, int (*)(void*)> handle_;
  const api_table* api_;
  const module_info* info_;
};

}  // namespace scanner
