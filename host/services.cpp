/*
 * Turns the host's file, object and engine functions into calls with the library's own types. Each
 * call looks up its function in the system, objects or engine table, checks what it needs, and
 * translates the raw answer into a count, a status, a position or a bool. Questions about a parent
 * first go through one shared lookup, whose 0 means either no parent or no such service.
 */
#include "host/services.h"

#include <algorithm>
#include <limits>

namespace {

constexpr u32 CHECKSUM_SEED = 0xFFFFFFFF;
constexpr i32 SEEK_FROM_START = 0;

// The host takes lengths of 32 bits.
constexpr i32 clamp_length(u64 length) {
  // A longer length is cut, not refused: 3000000000 becomes 2147483647 instead of wrapping to a
  // negative number. Checksums and searches then cover only that first part.
  return static_cast<i32>(std::min<u64>(length, std::numeric_limits<i32>::max()));
}

// Reading and writing differ only in the slot and in the constness of the buffer.
template <class Function, class Buffer>
i64 transfer(int slot, Buffer buffer, i64 element_size, i64 count, host_handle file,
             const host_context& host) {
  const auto move_bytes = host_function<Function>(host.system, slot);
  i64 bytes = 0;
  // Refusing an element size of 0 here also protects the division at the end.
  if (!move_bytes || element_size <= 0 || count <= 0 ||
      __builtin_mul_overflow(element_size, count, &bytes)) {
    return 0;
  }
  u64 done = 0;
  // Only the reported byte count matters, not the call's own result. It starts at 0, so a host
  // that leaves it alone has moved nothing.
  move_bytes(host.host, host.handle, file, buffer, bytes, &done);
  // A count above the request is capped, and the division drops a partial element: 10 bytes of
  // 4-byte elements count as 2.
  return static_cast<i64>(std::min<u64>(done, bytes)) / element_size;
}

host_handle parent_of(host_handle object, const host_context& host) {
  const auto parent = host_function<host_parent_fn>(host.objects, HOST_OBJECT_PARENT);
  return parent && object ? parent(host.host, object) : 0;
}

}  // namespace

i64 host_file_read(void* buffer, i64 element_size, i64 count, host_handle file,
                   const host_context& host) {
  return transfer<host_read_fn>(HOST_SYSTEM_READ, buffer, element_size, count, file, host);
}

i64 host_file_write(const void* buffer, i64 element_size, i64 count, host_handle file,
                    const host_context& host) {
  return transfer<host_write_fn>(HOST_SYSTEM_WRITE, buffer, element_size, count, file, host);
}

bool host_file_seek(host_handle file, i64 offset, const host_context& host) {
  const auto seek = host_function<host_seek_fn>(host.system, HOST_SYSTEM_SEEK);
  return seek && seek(host.host, host.handle, file, offset, SEEK_FROM_START) == 0;
}

status host_get_buffer(text_span& out, u32 which, const host_context& host) {
  // Cleared first, so that a caller finds an empty span after either failure. When the host has no
  // bytes, the span stays empty but the status is still STATUS_OK.
  out = {};
  const auto buffer = host_function<host_buffer_fn>(host.engine, HOST_ENGINE_BUFFER);
  if (!buffer) return STATUS_BAD_ARGUMENT;
  void* engine_object = host_ctx_engine_object(host);
  if (!engine_object) return STATUS_HOST_MISSING;

  u64 length = 0;
  const void* bytes = buffer(engine_object, which, &length);
  if (bytes) out = {static_cast<const char*>(bytes), clamp_length(length)};
  return STATUS_OK;
}

status host_get_object_name(const char*& out, const host_context& host) {
  out = nullptr;
  const auto record_of = host_function<host_object_record_fn>(host.objects, HOST_OBJECT_RECORD);
  if (!record_of) return STATUS_BAD_ARGUMENT;
  // A missing record is no failure: the name stays null and the status is STATUS_OK. The name is
  // not copied, so it lasts only as long as the host keeps it.
  if (const host_object_record* record = record_of(host.host, host.handle)) out = record->name;
  return STATUS_OK;
}

status host_get_parent_info(host_parent_info& out, host_handle object, const host_context& host) {
  const auto describe = host_function<host_object_info_fn>(host.objects, HOST_OBJECT_INFO);
  // The host fills this local record, and `out` is written only after success, so a description
  // that breaks off halfway never reaches the caller.
  host_parent_info parent{.handle = parent_of(object, host)};
  u32 ignored = 0;
  if (!describe || !parent.handle ||
      describe(host.host, parent.handle, &ignored, &parent.type_id, &parent.format_name) != 0) {
    return STATUS_HOST_MISSING;
  }
  out = parent;
  return STATUS_OK;
}

status host_get_parent_value(i64& out, const host_context& host) {
  const auto value_of = host_function<host_value_fn>(host.engine, HOST_ENGINE_VALUE);
  const host_handle parent = parent_of(host.handle, host);
  if (!value_of || !parent) return STATUS_HOST_MISSING;

  // The value is asked of the parent's engine object, not of the scanned object's own.
  void* engine_object = host_ctx_engine_object_for(parent, host);
  i64 value = 0;
  // Starting from 0 makes a value that the host reports as fetched but never writes fail the last
  // test.
  if (!engine_object || value_of(engine_object, &value) != 0 || value <= 0) {
    return STATUS_HOST_MISSING;
  }
  out = value;
  return STATUS_OK;
}

u32 host_checksum(text_span bytes, const host_context& host) {
  const auto checksum = host_function<host_checksum_fn>(host.engine, HOST_ENGINE_CHECKSUM);
  return checksum ? checksum(CHECKSUM_SEED, bytes.data, clamp_length(bytes.len)) : 0;
}

bool host_detection_disabled(u32 detection_id, const host_context& host) {
  const auto disabled = host_function<host_disabled_fn>(host.engine, HOST_ENGINE_DISABLED);
  // Ids 0 and 1 are never put to the host and count as enabled, as does every id when the service
  // or the engine object is missing.
  if (!disabled || detection_id <= 1) return false;
  void* engine_object = host_ctx_engine_object(host);
  return engine_object && disabled(engine_object, HOST_ENGINE_KIND, detection_id) != 0;
}

position host_find_pattern(text_span text, text_span pattern, const host_context& host) {
  const auto find = host_function<host_find_fn>(host.engine, HOST_ENGINE_FIND);
  if (!find) return NOT_FOUND;
  const i32 offset = find(host.host, host.handle, text.data, pattern.data,
                          clamp_length(pattern.len), 0, clamp_length(text.len));
  // Offset 0 is a match at the very start, so only negative answers mean that nothing was found.
  return offset >= 0 ? position(offset) : NOT_FOUND;
}
