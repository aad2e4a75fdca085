// Hosts are built apart from the library, so the records that they share must never move. Those
// that hold pointers have fixed offsets on 32-bit machines, and the same field order elsewhere.
#include <bit>

#include "base.h"

static_assert(std::endian::native == std::endian::little);

static_assert(sizeof(module_version) == 16);

static_assert(sizeof(required_module) == 52);
static_assert(offsetof(required_module, major) == 32);
static_assert(offsetof(required_module, reserved) == 44);

static_assert(offsetof(module_info, version) == 32);
static_assert(offsetof(module_info, build_year) == 48);
static_assert(offsetof(module_info, build_month) == 50);
static_assert(offsetof(module_info, reserved_byte) == 55);
static_assert(offsetof(module_info, reserved) == 56);
static_assert(offsetof(module_info, required_modules) == 64);

static_assert(offsetof(detection_name, name) == 4);

static_assert(sizeof(content_type_info) == 20);
static_assert(offsetof(content_type_info, name) == 4);

static_assert(sizeof(scan_result) == 80);
static_assert(offsetof(scan_result, kind) == 8);
static_assert(offsetof(scan_result, detection_id) == 12);
static_assert(offsetof(scan_result, name) == 16);

static_assert(sizeof(event_record) == 40);

namespace {

constexpr std::size_t WORD = sizeof(void*);

}  // namespace

static_assert(sizeof(api_table) == 16 * WORD);
static_assert(offsetof(api_table, scan) == 8 * WORD);
static_assert(offsetof(host_record, get_interface) == 1 * WORD);
static_assert(offsetof(host_record, get_object) == 2 * WORD);
static_assert(offsetof(host_object_record, name) == 1 * WORD);
static_assert(sizeof(rule_callbacks) == 5 * WORD);

static_assert(WORD != 4 || offsetof(module_info, description) == 68);
static_assert(WORD != 4 || offsetof(detection_name, next) == 68);
static_assert(WORD != 4 || sizeof(detection_name) == 72);
