/*
 * Builds a scan context, frees it, and answers from what its scan left behind. Construction ties
 * the engine's shared tables to the state of one object. A scan then sets the content type, on
 * which both the reported name and the writing of a decoded script depend.
 */
#include "module/context.h"

#include "module/name_tables.h"
#include "scan/decoded_script.h"

// Members are initialized in the order of their declaration, not of this list. The classifier uses
// `host` and `index`, so both must stay declared before it.
scan_context::scan_context(const engine_instance& owner, const host_context& object_host,
                           host_handle file, u64 size, const char* name)
    : engine(owner),
      host(object_host),
      object_size(size),
      index(engine.database, host),
      classifier{.host = host,
                 .index = index,
                 .file = file,
                 .object_name = name,
                 .object_size = static_cast<u32>(size)},
      document(engine.tables, host),
      detections(host),
      bridge{.rules = engine.rules} {}

status scanctx_create(scan_context*& out, const engine_instance& engine, const host_context& host,
                      host_handle file, u64 size, const char* name) {
  host_owned<scan_context> context = host_new<scan_context>(host, engine, host, file, size, name);
  if (!context) return STATUS_NO_MEMORY;
  out = context.release();
  return STATUS_OK;
}

void scanctx_destroy(scan_context& context) { host_deleter{context.host}(&context); }

content_type_info scanctx_get_content_type(const scan_context& context) {
  // The name starts zeroed because name_of_content_type leaves it alone when the type has no row,
  // as with CT_NONE.
  content_type_info info{.content_type = context.content_type, .name = {}};
  name_of_content_type(info.content_type, info.name);
  return info;
}

status scanctx_write_decoded_script(const scan_context& context, host_handle output) {
  if (context.content_type != CT_ENCODED_SCRIPT) return STATUS_OK;
  const classifier_state& object = context.classifier;
  return encscript_write_decoded(object.file, object.object_size, output, context.host);
}
