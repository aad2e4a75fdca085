// What the rules have found in one object. Final detections stand in front, newest first, and weak
// ones behind them in the order of their finding. Only the head is ever reported, and once it is
// final no further rule needs to run:
//
//   const status result = det_add(list, 10151, 38);
//   if (failed(result) || det_final(list)) return result;
#pragma once

#include "host/context.h"

// Name classes from here up make a detection final.
constexpr u32 NAME_CLASS_FINAL_MIN = 6;

struct detection_record {
  u32 detection_id = 0;
  u32 name_class = 0;  // 0 when the record carries its own name
  char name[sizeof(scan_result::name)] = {};
  detection_record* next = nullptr;

  bool named() const { return name_class == 0; }
  bool final() const { return named() || name_class >= NAME_CLASS_FINAL_MIN; }
};

struct detection_list {
  explicit detection_list(const host_context& host_services) : host(host_services) {}
  detection_list(const detection_list&) = delete;
  detection_list& operator=(const detection_list&) = delete;
  ~detection_list();

  const host_context& host;
  detection_record* head = nullptr;
  detection_record* tail = nullptr;
  bool vetoed = false;  // the host's rules asked that nothing be reported
};

// An id or class of 0 and an id that the host has switched off add nothing, and are no error.
[[nodiscard]] status det_add(detection_list& list, u32 detection_id, u32 name_class);

// Adds a final detection under its own name, cut to fit. A null name adds nothing either.
[[nodiscard]] status det_add_named(detection_list& list, u32 detection_id, const char* name);

inline bool det_nonempty(const detection_list& list) { return list.head != nullptr; }
inline bool det_final(const detection_list& list) { return list.head && list.head->final(); }
