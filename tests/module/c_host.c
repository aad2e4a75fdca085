/* A host written in C: the public header needs nothing else, and the exports have C linkage. */
#include "tessalin.h"

int main(void) {
  module_version version = {0, 0, 0, 0};
  if (module_get_abi_version() != MODULE_ABI_VERSION) return 1;
  if (module_get_api()->get_version(&version) != STATUS_OK) return 1;
  return version.revision != module_get_info()->version.revision;
}
