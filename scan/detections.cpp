/*
 * Keeps the detections of one object as a linked list that owns its records. Both adders fill a
 * record on the stack and pass it to insert, which copies it into host memory.
 */
#include "scan/detections.h"

#include <cstring>

#include "host/memory.h"
#include "host/services.h"

namespace {

status insert(detection_list& list, const detection_record& found) {
  if (found.detection_id == 0 || host_detection_disabled(found.detection_id, list.host)) {
    return STATUS_OK;
  }
  detection_record* record = host_new<detection_record>(list.host, found).release();
  if (!record) return STATUS_NO_MEMORY;

  if (!list.head) {
    list.head = list.tail = record;
  } else if (record->final()) {
    // The list is not empty here, so tail still names the last record.
    record->next = std::exchange(list.head, record);
  } else {
    std::exchange(list.tail, record)->next = record;
  }
  return STATUS_OK;
}

}  // namespace

detection_list::~detection_list() {
  while (head) host_free(std::exchange(head, head->next), host);
}

status det_add(detection_list& list, u32 detection_id, u32 name_class) {
  if (name_class == 0) return STATUS_OK;
  return insert(list, {.detection_id = detection_id, .name_class = name_class});
}

status det_add_named(detection_list& list, u32 detection_id, const char* name) {
  if (!name) return STATUS_OK;
  detection_record found{.detection_id = detection_id};
  // The record starts zeroed and one byte is held back, so a cut name still ends in a zero.
  std::memcpy(found.name, name, strnlen(name, sizeof(found.name) - 1));
  return insert(list, found);
}
