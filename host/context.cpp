/*
 * Gathers the host's three function tables into one context, and uses such a context to look up
 * the host's engine object.
 */
#include "host/context.h"

status host_ctx_create(host_context& out, host_record* host, host_handle handle) {
  if (!host || !handle) return STATUS_BAD_ARGUMENT;
  if (!host->get_interface) return STATUS_HOST_MISSING;
  const host_context context{
      .host = host,
      .handle = handle,
      .system = host->get_interface(host, handle, HOST_INTERFACE_SYSTEM),
      .objects = host->get_interface(host, handle, HOST_INTERFACE_OBJECTS),
      .engine = host->get_interface(host, handle, HOST_INTERFACE_ENGINE),
  };
  if (!context.system || !context.objects || !context.engine) return STATUS_HOST_MISSING;
  // Reached only with all three tables present, so a failed call leaves `out` as it was.
  out = context;
  return STATUS_OK;
}

void* host_ctx_engine_object_for(host_handle handle, const host_context& context) {
  // A default context has no engine table and stops here, before its null `host` is followed.
  if (!context.engine || !context.host->get_object) return nullptr;
  return context.host->get_object(context.host, handle ? handle : context.handle,
                                  HOST_INTERFACE_ENGINE, HOST_ENGINE_KIND);
}
