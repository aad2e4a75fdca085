/*
 * Finds the shared library by the program's own place on disk, loads it and calls its exports for
 * the info and the API table. The interface version is compared first, because the types used for
 * the rest hold only for that version.
 */
#include "scanner/command/library.h"

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace scanner {
namespace {

constexpr const char* FILE_NAME = "libtessalin.so";

[[noreturn]] void refuse(const std::string& cause) {
  throw std::runtime_error("cannot load the library: " + cause);
}

void* open_library() {
  const std::filesystem::path folder =
      std::filesystem::read_symlink("/proc/self/exe").parent_path();
  std::filesystem::path path = folder / FILE_NAME;
  if (!exists(path)) path = folder / TESSALIN_LIBDIR_FROM_BINDIR / FILE_NAME;
  // RTLD_NOW makes a missing symbol fail here and not in the middle of a scan.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) refuse(dlerror());
  return handle;
}

template <class Function>
auto call_export(void* handle, const char* name) {
  void* address = dlsym(handle, name);
  if (!address) refuse(std::string("it does not export ") + name);
  return reinterpret_cast<Function*>(address)();
}

}  // namespace

// The handle is set before anything can be refused, so a throw from the body still closes the
// library.
loaded_library::loaded_library() : handle_(open_library(), dlclose) {
  void* handle = handle_.get();
  const auto abi = call_export<decltype(module_get_abi_version)>(handle, "module_get_abi_version");
  if (abi != MODULE_ABI_VERSION) refuse("its interface has version " + std::to_string(abi));
  info_ = call_export<decltype(module_get_info)>(handle, "module_get_info");
  api_ = call_export<decltype(module_get_api)>(handle, "module_get_api");
}

}  // namespace scanner
