/* The smallest useful host: it scans one page that lies in memory and prints the verdict.
 *
 * It has no rule engine, so the module's own rule blocks judge the page and the built-in rules do
 * not. scanner/ holds a complete host. */
#define _GNU_SOURCE /* memmem */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "tessalin.h"

enum { OBJECT = 1, ROOT = 2, INPUT_FILE = 1 }; /* handles: any numbers but 0 */

typedef struct object {
  const char* bytes;
  uint64_t size, position;
} object;

/* ---- Interface 1: the object's file, memory and pools */

static int32_t read_file(host_record* host, host_handle handle, host_handle file, void* buffer,
                         uint64_t count, uint64_t* done) {
  object* subject = host->user_data;
  const uint64_t left = subject->size - subject->position;
  *done = count < left ? count : left;
  memcpy(buffer, subject->bytes + subject->position, *done);
  subject->position += *done;
  return 0;
}

static int32_t seek_file(host_record* host, host_handle handle, host_handle file, int64_t offset,
                         int32_t whence) {
  object* subject = host->user_data;
  if ((uint64_t)offset > subject->size) return -1;
  subject->position = offset;
  return 0;
}

static void* allocate(host_record* host, host_handle handle, uint32_t size, uint32_t flags) {
  return calloc(1, size);
}

static void release(host_record* host, host_handle handle, void* block) { free(block); }

/* A pool is a chain of blocks, each behind a link to the next. */
typedef union pool_link {
  union pool_link* next;
  uint64_t alignment;
} pool_link;

static void* create_pool(host_record* host, host_handle handle, uint32_t initial_size,
                         uint32_t growth_step, uint32_t flags) {
  return calloc(1, sizeof(pool_link));
}

static void* allocate_in_pool(void* pool, uint32_t size) {
  pool_link* head = pool;
  pool_link* block = calloc(2 + size / sizeof(pool_link), sizeof(pool_link));
  if (!block) return NULL;
  block->next = head->next;
  head->next = block;
  return block + 1;
}

static void destroy_pool(void* pool) {
  for (pool_link *block = pool, *next; block; block = next) {
    next = block->next;
    free(block);
  }
}

/* ---- Interface 0: the object lies in nothing but a root */

static host_handle parent_of(host_record* host, host_handle handle) {
  return handle == OBJECT ? ROOT : 0;
}

static int32_t describe(host_record* host, host_handle handle, uint32_t* word, int32_t* type_id,
                        const char** format_name) {
  *type_id = 0;
  *format_name = "FILE";
  return 0;
}

/* ---- Interface 12: the object's ends, a search, and an engine that runs no rules */

static const void* head_or_tail(void* engine_object, uint32_t which, uint64_t* length) {
  const object* subject = engine_object;
  *length = subject->size < HOST_BUFFER_SIZE ? subject->size : HOST_BUFFER_SIZE;
  return which == HOST_BUFFER_HEAD ? subject->bytes : subject->bytes + subject->size - *length;
}

static int32_t find(host_record* host, host_handle handle, const char* text, const char* pattern,
                    int32_t pattern_length, int32_t start, int32_t text_length) {
  const char* match = memmem(text, text_length, pattern, pattern_length);
  return match ? (int32_t)(match - text) : -1;
}

/* Only links in PDFs are added to a pattern set, so here any pointer but null will do. */
static void* create_set(host_record* host, host_handle handle, uint32_t capacity,
                        host_slot first_hook, host_slot second_hook, void* holder) {
  return host;
}

static int32_t compile_no_rules(host_record* host, host_handle handle,
                                const rule_callbacks* callbacks, const void* block, uint32_t size,
                                void** rules) {
  *rules = NULL;
  return 0;
}

/* ---- The host record */

static const host_slot SYSTEM[HOST_SYSTEM_SLOTS] = {
    [HOST_SYSTEM_READ] = (host_slot)read_file,
    [HOST_SYSTEM_SEEK] = (host_slot)seek_file,
    [HOST_SYSTEM_ALLOC] = (host_slot)allocate,
    [HOST_SYSTEM_ALLOC_ZEROED] = (host_slot)allocate,
    [HOST_SYSTEM_FREE] = (host_slot)release,
    [HOST_SYSTEM_POOL_CREATE] = (host_slot)create_pool,
    [HOST_SYSTEM_POOL_ALLOC] = (host_slot)allocate_in_pool,
    [HOST_SYSTEM_POOL_ALLOC_ALT] = (host_slot)allocate_in_pool,
    [HOST_SYSTEM_POOL_DESTROY] = (host_slot)destroy_pool,
};

static const host_slot OBJECTS[HOST_OBJECT_SLOTS] = {
    [HOST_OBJECT_PARENT] = (host_slot)parent_of,
    [HOST_OBJECT_INFO] = (host_slot)describe,
};

static const host_slot ENGINE[HOST_ENGINE_SLOTS] = {
    [HOST_ENGINE_BUFFER] = (host_slot)head_or_tail,
    [HOST_ENGINE_FIND] = (host_slot)find,
    [HOST_ENGINE_SET_CREATE] = (host_slot)create_set,
    [HOST_ENGINE_RULES_COMPILE] = (host_slot)compile_no_rules,
};

static const host_slot* get_interface(host_record* host, host_handle handle, uint32_t id) {
  switch (id) {
    case HOST_INTERFACE_SYSTEM: return SYSTEM;
    case HOST_INTERFACE_OBJECTS: return OBJECTS;
    case HOST_INTERFACE_ENGINE: return ENGINE;
    default: return NULL;
  }
}

static void* get_object(host_record* host, host_handle handle, uint32_t id, uint32_t kind) {
  return host->user_data;
}

/* ---- One scan */

static void check(uint32_t status) {
  if ((status & STATUS_ERROR_MASK) == 0) return;
  fprintf(stderr, "error %#x\n", (unsigned)status);
  exit(EXIT_FAILURE);
}

int main(void) {
  static const char PAGE[] = "<html><iframe src='mhtml:http://a.invalid/x'></iframe></html>";
  object subject = {PAGE, sizeof PAGE - 1, 0};
  host_record host = {&subject, get_interface, get_object};

  if (module_get_abi_version() != MODULE_ABI_VERSION) return EXIT_FAILURE;
  const api_table* api = module_get_api();
  engine_instance* engine;
  check(api->create_instance(&engine, &host, ROOT));

  scan_context* context;
  scan_result result = {0};
  check(api->create_context(engine, &host, OBJECT, INPUT_FILE, (uint32_t)subject.size, 0,
                            "page.html", &context));
  check(api->scan(context, &result));
  check(api->destroy_context(context));
  check(api->destroy_instance(engine));

  if (result.kind == RESULT_NOTHING) {
    puts("clean");
  } else {
    printf("%s (id %u)\n", result.name, (unsigned)result.detection_id);
  }
  return EXIT_SUCCESS;
}
