// The host's services other than memory: files, the scanned object's surroundings, checksums and
// searches. A service that the host does not offer fails like one that it refuses.
#pragma once

#include "host/context.h"
#include "text/span.h"

// ---- Files

// The number of whole elements that were read or written, at most `count`.
i64 host_file_read(void* buffer, i64 element_size, i64 count, host_handle file,
                   const host_context& host);
i64 host_file_write(const void* buffer, i64 element_size, i64 count, host_handle file,
                    const host_context& host);
// Goes to an offset from the start of the file.
[[nodiscard]] bool host_file_seek(host_handle file, i64 offset, const host_context& host);

// ---- The scanned object

// HOST_BUFFER_HEAD or HOST_BUFFER_TAIL. The span is empty when the host has no bytes to show.
[[nodiscard]] status host_get_buffer(text_span& out, u32 which, const host_context& host);

// The object's name, or null when it has none.
[[nodiscard]] status host_get_object_name(const char*& out, const host_context& host);

struct host_parent_info {
  host_handle handle = 0;
  i32 type_id = 0;
  const char* format_name = nullptr;
};

// Describes the parent of `object`: the scanned object's handle, or that of one of its ancestors.
[[nodiscard]] status host_get_parent_info(host_parent_info& out, host_handle object,
                                          const host_context& host);

// The value, above 0, that the host keeps for the scanned object's parent.
[[nodiscard]] status host_get_parent_value(i64& out, const host_context& host);

// ---- Engine services

// 0 when the host offers no checksum.
u32 host_checksum(text_span bytes, const host_context& host);
bool host_detection_disabled(u32 detection_id, const host_context& host);
position host_find_pattern(text_span text, text_span pattern, const host_context& host);
