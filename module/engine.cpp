/*
 * Builds the engine in dependency order and hands out the list of detection names. Until the
 * engine is released to the caller an owning pointer holds it, so each early return frees whatever
 * was built so far.
 */
#include "module/engine.h"

#include "module/name_tables.h"

status engine_create(engine_instance*& out, const host_context& host) {
  // The first `host` supplies the memory, the second becomes the member from which the dictionary
  // and the rules are initialized.
  host_owned<engine_instance> engine = host_new<engine_instance>(host, host);
  if (!engine) return STATUS_NO_MEMORY;
  if (const status result = kwidx_create_database(engine->database, engine->host); failed(result)) {
    return result;
  }
  // The dictionary is built from the database, which must therefore be filled by now.
  if (const status result = kwdict_build(engine->dictionary, engine->database); failed(result)) {
    return result;
  }
  if (const status result = hostrules_compile(engine->rules); failed(result)) return result;
  out = engine.release();
  return STATUS_OK;
}

void engine_destroy(engine_instance& engine) { host_deleter{engine.host}(&engine); }

status engine_get_detection_names(const engine_instance& engine, detection_name*& out) {
  detection_name* list = nullptr;
  // `link` is the pointer to fill next: first `list`, then the `next` of the newest node. This
  // keeps the order of the rows.
  detection_name** link = &list;
  for (const name_row& row : name_class_rows()) {
    detection_name* node = host_new<detection_name>(engine.host).release();
    if (!node) {
      engine_free_detection_names(engine, list);
      return STATUS_NO_MEMORY;
    }
    node->name_class = row.number;
    name_of_class(row.number, node->name);
    *std::exchange(link, &node->next) = node;
  }
  out = list;
  return STATUS_OK;
}

void engine_free_detection_names(const engine_instance& engine, detection_name* list) {
  while (list) host_free(std::exchange(list, list->next), engine.host);
}
