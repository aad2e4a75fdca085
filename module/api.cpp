// Every pointer that comes from the host is checked here, and is a reference from here on.
#include "module/api.h"

#include "module/context.h"
#include "module/engine.h"
#include "module/version.h"
#include "scan/driver.h"

namespace {

// The host context here is a local; the engine keeps its own copy in its `host` member.
// `*instance` is written only once the engine is complete.
status api_create_instance(engine_instance** instance, host_record* record, host_handle handle) {
  if (!instance) return STATUS_BAD_ARGUMENT;
  host_context host;
  if (const status result = host_ctx_create(host, record, handle); failed(result)) return result;
  return engine_create(*instance, host);
}

status api_get_version(module_version* version) {
  if (!version) return STATUS_BAD_ARGUMENT;
  *version = MODULE_VERSION;
  return STATUS_OK;
}

// The nodes come from the instance's host, so the list must go back to api_free_detection_names
// with the same instance.
status api_get_detection_names(engine_instance* instance, detection_name** list) {
  if (!instance || !list) return STATUS_BAD_ARGUMENT;
  return engine_get_detection_names(*instance, *list);
}

status api_free_detection_names(engine_instance* instance, detection_name* list) {
  if (!instance || !list) return STATUS_BAD_ARGUMENT;
  engine_free_detection_names(*instance, list);
  return STATUS_OK;
}

status api_set_rule_filter(engine_instance* instance, const u32* ids, i32 count) {
  // A negative count has to stop here, since the cast below would turn -1 into a huge length. An
  // empty list passes, but still needs a non-null `ids`.
  if (!instance || !ids || count < 0) return STATUS_BAD_ARGUMENT;
  // The ids become flags during the call, so the host's array need not outlive it.
  return engine_filter_set(instance->filter, {ids, static_cast<std::size_t>(count)});
}

// The context gets a host context of its own, made from `object` and not taken from the instance.
// `name` goes on untested because it may be null.
status api_create_context(engine_instance* instance, host_record* record, host_handle object,
                          host_handle file, u32 size_low, u32 size_high, const char* name,
                          scan_context** context) {
  if (!instance || !file || !context) return STATUS_BAD_ARGUMENT;
  host_context host;
  if (const status result = host_ctx_create(host, record, object); failed(result)) return result;
  // The high half is widened first, since shifting a 32-bit value by 32 is undefined. High 1 and
  // low 5 give 4294967301.
  return scanctx_create(*context, *instance, host, file, (u64{size_high} << 32) | size_low, name);
}

status api_set_option(scan_context* context, u32 option, i32 value) {
  if (!context) return STATUS_BAD_ARGUMENT;
  return opts_set(context->options, option, value);
}

status api_get_option(scan_context* context, u32 option, u32* value) {
  if (!context || !value) return STATUS_BAD_ARGUMENT;
  return opts_get(context->options, option, *value);
}

status api_scan(scan_context* context, scan_result* result) {
  if (!context || !result) return STATUS_BAD_ARGUMENT;
  return scan_run(*context, *result);
}

status api_destroy_context(scan_context* context) {
  if (!context) return STATUS_BAD_ARGUMENT;
  scanctx_destroy(*context);
  return STATUS_OK;
}

status api_get_content_type(scan_context* context, content_type_info* info) {
  if (!context || !info) return STATUS_BAD_ARGUMENT;
  *info = scanctx_get_content_type(*context);
  return STATUS_OK;
}

status api_set_event_callback(scan_context* context, u32 event_type, event_callback_fn callback,
                              void* user_data) {
  if (!context || event_type != EVENT_CONTENT || !callback) return STATUS_BAD_ARGUMENT;
  // There is one slot, so a new callback replaces the former one together with its user data.
  context->event = {.owner = context, .function = callback, .user_data = user_data};
  return STATUS_OK;
}

status api_clear_event_callback(scan_context* context, u32 event_type) {
  if (!context || event_type != EVENT_CONTENT) return STATUS_BAD_ARGUMENT;
  // This leaves a null function, which scanctx_raise_event tests for, so clearing twice does no
  // harm.
  context->event = {};
  return STATUS_OK;
}

status api_write_decoded_script(scan_context* context, u32, host_handle output) {
  if (!context || !output) return STATUS_BAD_ARGUMENT;
  return scanctx_write_decoded_script(*context, output);
}

// Nothing here counts the open contexts. Each refers to the engine, so the host must destroy them
// first.
status api_destroy_instance(engine_instance* instance) {
  if (!instance) return STATUS_BAD_ARGUMENT;
  engine_destroy(*instance);
  return STATUS_OK;
}

}  // namespace

// The order of the slots is part of the interface: fifteen functions and `end` fill the sixteen
// words that module/layouts.cpp asserts.
constinit const api_table API_TABLE{
    .create_instance = api_create_instance,
    .get_version = api_get_version,
    .get_detection_names = api_get_detection_names,
    .free_detection_names = api_free_detection_names,
    .set_rule_filter = api_set_rule_filter,
    .create_context = api_create_context,
    .set_option = api_set_option,
    .get_option = api_get_option,
    .scan = api_scan,
    .destroy_context = api_destroy_context,
    .get_content_type = api_get_content_type,
    .set_event_callback = api_set_event_callback,
    .clear_event_callback = api_clear_event_callback,
    .write_decoded_script = api_write_decoded_script,
    .destroy_instance = api_destroy_instance,
    .end = nullptr,
};
