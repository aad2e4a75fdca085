/* TESSALIN, the script-detection module: everything a host needs to load and drive it.
 *
 * The order of calls:
 *
 *   module_get_abi_version, module_get_info, module_get_api     after loading the library
 *   create_instance                                             once; threads may share it
 *     create_context                                            one per object, on one thread
 *       set_option, set_event_callback                          optional
 *       scan                                                    once per context
 *       get_content_type, write_decoded_script                  optional
 *     destroy_context
 *   destroy_instance                                            after its last context
 *
 * The module starts no thread, takes no lock and makes no system call: memory, files and the rule
 * engine all come from the host's three function tables, on the thread that called the API.
 *
 * Records that hold pointers use native pointers in a fixed field order. All others have the same
 * layout everywhere. */
#ifndef TESSALIN_H
#define TESSALIN_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Statuses ------------------------------------------------------------------------------- */

/* Every entry point answers a status. It is an error when `status & STATUS_ERROR_MASK` is not 0. */
enum {
  STATUS_OK = 0,
  STATUS_BAD_ARGUMENT = 0x800001,  /* a null pointer or handle, an unknown option or event */
  STATUS_NO_MEMORY = 0x800002,     /* the host refused an allocation */
  STATUS_HOST_MISSING = 0x800003,  /* a table, object or answer of the host is missing */
  STATUS_NOTHING_TO_DO = 0x800004, /* nothing to do, or malformed input */
  STATUS_OUT_OF_RANGE = 0x800005,  /* an option's value is out of range */
  STATUS_READ_ERROR = 0x80000b,    /* a seek or a read failed */
  STATUS_SHORT_WRITE = 0x80000c,   /* the host wrote less than it was asked to */
  STATUS_BAD_CHARACTER = 0x80001e, /* kept for hosts: no call answers it, since only well-formed
                                      encoded blocks are decoded */
  STATUS_ERROR_MASK = 0x3ff
};

/* Set in the status of `scan` when the result holds a detection. */
#define DETECTED_FLAG 0x80000000u

/* ---- Numbers -------------------------------------------------------------------------------- */

/* Objects outside these sizes (both included) are not scanned. */
enum { SCAN_MIN_OBJECT_SIZE = 16, SCAN_MAX_OBJECT_SIZE = 0x6400000 };

/* What an object was found to be. */
enum {
  CT_NONE = 0, /* nothing that the module judges */
  CT_HTML = 1,
  CT_JAVASCRIPT = 2,
  CT_VBSCRIPT = 3, /* also batch, shell and PowerShell text */
  CT_PDF_FORM = 4,
  CT_PDF_SCRIPT = 5,
  CT_ENCODED_SCRIPT = 6, /* not judged: decode it with `write_decoded_script`, then scan that */
  CT_TYPE7_SCRIPT = 7,   /* a script of a browser extension */
  CT_ZIP_XML = 8,        /* an XML part of a ZIP archive in a mail */
  CT_NOT_SCRIPT = 9,     /* recognised by its tail as something other than a script */
  CT_PDF_URI = 10
};

/* The options of a scan context. */
enum {
  OPT_REPORT_LEVEL = 1, /* 0 (the default) or 1: final detections only; 2: weak ones too */
  OPT_PROFILE = 2       /* one of the profiles below */
};

enum { REPORT_LEVEL_WEAK = 2 };

enum {
  PROFILE_FULL = 0,    /* the default: parses HTML and JavaScript, widens the read window */
  PROFILE_FAST = -1,   /* cuts scripts out as text and joins split strings; reads 128 KiB - 1 */
  PROFILE_FASTER = -2, /* cuts scripts out as text; reads 64 KiB */
  PROFILE_FASTEST = -3 /* cuts scripts out as text; reads 20 KiB */
};

/* `scan_result.kind` */
enum { RESULT_NOTHING = 0, RESULT_WEAK = 1, RESULT_FINAL = 2 };

/* The one event type. It is raised for an encoded script, and for one shape of tiny page. */
enum { EVENT_CONTENT = 1 };

/* ---- Records the module fills --------------------------------------------------------------- */

typedef struct engine_instance engine_instance;
typedef struct scan_context scan_context;

typedef struct module_version {
  uint32_t major, minor, build, revision;
} module_version;

/* A sibling module that this one needs. A row with an empty name ends the list. */
typedef struct required_module {
  char name[32];
  uint32_t major, minor, build;
  int32_t reserved[2]; /* -1 */
} required_module;

typedef struct module_info {
  char name[32];
  module_version version;
  uint16_t build_year;
  uint8_t build_month, build_day, build_hour, build_minute, build_second;
  uint8_t reserved_byte; /* 0 */
  int32_t reserved[2];   /* -1 */
  const required_module* required_modules;
  const char* description;
  uint32_t zeros[4];
} module_info;

/* A node of the list of names that the module's own rules can report. */
typedef struct detection_name {
  uint32_t name_class;
  char name[64];
  struct detection_name* next;
} detection_name;

typedef struct content_type_info {
  uint32_t content_type;
  char name[16]; /* empty for CT_NONE, CT_NOT_SCRIPT and CT_PDF_URI */
} content_type_info;

typedef struct scan_result {
  uint32_t content_type;
  uint32_t reserved;     /* 0 */
  uint32_t kind;         /* RESULT_... */
  uint32_t detection_id; /* 0 when nothing is reported */
  char name[64];         /* ends in NUL; empty when nothing is reported */
} scan_result;

/* For an encoded script, word 0 is the object's size modulo 39. Every other word is 0. */
typedef struct event_record {
  uint32_t words[10];
} event_record;

/* Called during `scan`. Its answer is ignored. */
typedef uint32_t (*event_callback_fn)(uint32_t event_type, scan_context* context,
                                      const event_record* record, void* user_data);

/* ---- What the host provides ----------------------------------------------------------------- */

/* The host names its engine, its objects and its open files by handles, which are never 0. */
typedef uint32_t host_handle;

/* A host interface is an array of function pointers, each cast from the type given for its slot.
 * It reaches at least to the last slot listed here. A null slot counts as a missing service. */
typedef void (*host_slot)(void);

enum { HOST_INTERFACE_OBJECTS = 0, HOST_INTERFACE_SYSTEM = 1, HOST_INTERFACE_ENGINE = 12 };

/* The `kind` that the module passes to `get_object` and to HOST_ENGINE_DISABLED. */
enum { HOST_ENGINE_KIND = 3 };

typedef struct host_record host_record;
struct host_record {
  void* user_data; /* the host's own; the module never reads it */
  /* The table of an interface, or null. All three are required. */
  const host_slot* (*get_interface)(host_record* host, host_handle handle, uint32_t interface_id);
  /* The "engine object" of an object or parent, for the engine slots that take one; or null. */
  void* (*get_object)(host_record* host, host_handle handle, uint32_t interface_id, uint32_t kind);
};

/* Interface 1: files, memory and pools. */
enum {
  HOST_SYSTEM_READ = 2,
  HOST_SYSTEM_WRITE = 3,
  HOST_SYSTEM_SEEK = 5,
  HOST_SYSTEM_ALLOC = 16,
  HOST_SYSTEM_FREE = 17,
  HOST_SYSTEM_ALLOC_ZEROED = 18,   /* host_alloc_fn */
  HOST_SYSTEM_POOL_ALLOC = 30,     /* host_pool_alloc_fn */
  HOST_SYSTEM_POOL_ALLOC_ALT = 31, /* host_pool_alloc_fn, used for syntax trees */
  HOST_SYSTEM_POOL_CREATE = 32,
  HOST_SYSTEM_POOL_DESTROY = 33,
  HOST_SYSTEM_SLOTS
};

/* Read and write store the number of bytes moved in `*done`; their own answer is ignored. */
typedef int32_t (*host_read_fn)(host_record* host, host_handle handle, host_handle file,
                                void* buffer, uint64_t count, uint64_t* done);
typedef int32_t (*host_write_fn)(host_record* host, host_handle handle, host_handle file,
                                 const void* buffer, uint64_t count, uint64_t* done);
/* `whence` is always 0, the start of the file. Answers 0, or -1 on failure. */
typedef int32_t (*host_seek_fn)(host_record* host, host_handle handle, host_handle file,
                                int64_t offset, int32_t whence);
/* A block aligned for any type, or null. `flags` is 0. */
typedef void* (*host_alloc_fn)(host_record* host, host_handle handle, uint32_t size,
                               uint32_t flags);
typedef void (*host_free_fn)(host_record* host, host_handle handle, void* block);
/* A pool, or null. `flags` is 1. */
typedef void* (*host_pool_create_fn)(host_record* host, host_handle handle, uint32_t initial_size,
                                     uint32_t growth_step, uint32_t flags);
/* A zeroed block of any size, aligned for pointers and 64-bit numbers; or null. */
typedef void* (*host_pool_alloc_fn)(void* pool, uint32_t size);
/* Releases every block of the pool. */
typedef void (*host_pool_destroy_fn)(void* pool);

/* Interface 0: where an object lies. Every scanned object needs a parent; give a plain file a root
 * whose own parent is 0. Parents' format names that matter begin "MIME", "MBOX", "MSG" or "ZIP". */
enum { HOST_OBJECT_PARENT = 10, HOST_OBJECT_RECORD = 24, HOST_OBJECT_INFO = 55, HOST_OBJECT_SLOTS };

/* Under a parent of this type the object's name says what it is, by its beginning: "pdf_js_",
 * "pdf_action_", "pdf_form_", "pdf_uri_" or "pdf_file_". */
enum { HOST_TYPE_PDF = 2202 };

typedef struct host_object_record {
  void* user_data;  /* the host's own */
  const char* name; /* for a file, the last component of its path */
} host_object_record;

/* The object's parent, or 0. */
typedef host_handle (*host_parent_fn)(host_record* host, host_handle object);
/* The object's record, or null. */
typedef const host_object_record* (*host_object_record_fn)(host_record* host, host_handle object);
/* Answers 0 on success. `*word` is ignored. */
typedef int32_t (*host_object_info_fn)(host_record* host, host_handle object, uint32_t* word,
                                       int32_t* type_id, const char** format_name);

/* Interface 12: buffers, searches, pattern sets and the rule engine. */
enum {
  HOST_ENGINE_BUFFER = 4,
  HOST_ENGINE_FIND = 35,
  HOST_ENGINE_VALUE = 46,
  HOST_ENGINE_CHECKSUM = 54,
  HOST_ENGINE_DISABLED = 75,
  HOST_ENGINE_SET_CREATE = 123,
  HOST_ENGINE_SET_FREE = 124,
  HOST_ENGINE_SET_ADD = 125,
  HOST_ENGINE_SET_MATCH = 127,
  HOST_ENGINE_SET_SECOND_HOOK = 132, /* never called, only handed back to HOST_ENGINE_SET_CREATE */
  HOST_ENGINE_SET_FIRST_HOOK = 138,  /* likewise */
  HOST_ENGINE_RULES_COMPILE = 157,
  HOST_ENGINE_RULES_RELEASE = 158,
  HOST_ENGINE_RUN_CREATE = 160,
  HOST_ENGINE_RUN_RELEASE = 161,
  HOST_ENGINE_RUN_EXECUTE = 163,
  HOST_ENGINE_RUN_VETOES = 164,
  HOST_ENGINE_SLOTS
};

enum { HOST_BUFFER_HEAD = 1, HOST_BUFFER_TAIL = 2, HOST_BUFFER_SIZE = 20480 };

/* The object's first or last min(size, HOST_BUFFER_SIZE) bytes, valid until the scan ends. */
typedef const void* (*host_buffer_fn)(void* engine_object, uint32_t which, uint64_t* length);
/* The offset of a literal pattern in the text, or -1. `start` is 0. */
typedef int32_t (*host_find_fn)(host_record* host, host_handle handle, const char* text,
                                const char* pattern, int32_t pattern_length, int32_t start,
                                int32_t text_length);
/* Asked of a PDF parent, which must answer 0 and a value above 0, such as its size. */
typedef int32_t (*host_value_fn)(void* engine_object, int64_t* value);
/* CRC-32 from the seed 0xFFFFFFFF. Stored fingerprints are values of this function. */
typedef uint32_t (*host_checksum_fn)(uint32_t seed, const void* bytes, int32_t length);
/* Not 0 when the host has switched that detection id off. */
typedef int32_t (*host_disabled_fn)(void* engine_object, uint32_t kind, uint32_t detection_id);

/* An empty pattern set, or null. It must succeed for every instance and every scan. */
typedef void* (*host_set_create_fn)(host_record* host, host_handle handle, uint32_t capacity,
                                    host_slot first_hook, host_slot second_hook, void* holder);
typedef void (*host_set_free_fn)(void* set);
/* Answers above 0 on success. The pattern stays valid as long as the set. */
typedef int32_t (*host_set_add_fn)(void* set, const char* pattern);
/* The answer goes to the rule engine unchanged. */
typedef int32_t (*host_set_match_fn)(void* set, const char* text);

/* How running rules read the scan's features and report. The first argument is the bridge that
 * HOST_ENGINE_RUN_CREATE received. `*missing` becomes 1 for an unknown id, else 0: a feature that
 * is known but unset reads 0 or empty. Out pointers may be null. */
typedef struct rule_bridge rule_bridge;
typedef struct rule_callbacks {
  uint32_t version; /* 1 */
  /* A flag (ids 10002..10041) or an integer (15002..15045). */
  int32_t (*get_number)(rule_bridge* bridge, uint32_t feature_id, int32_t* missing);
  /* A string (18002..18015), which does not end in NUL. */
  const char* (*get_string)(rule_bridge* bridge, uint32_t feature_id, int32_t* length,
                            int32_t* missing);
  /* A rule function (19902, 19952..19959). It answers -1 for a bad argument. */
  int32_t (*call_function)(rule_bridge* bridge, uint32_t feature_id, const char* argument,
                           uint32_t ignored, int32_t* missing);
  /* Adds a final detection. Answers 0 when the rules should stop. */
  int32_t (*report)(rule_bridge* bridge, uint32_t detection_id, const char* name);
} rule_callbacks;

/* The module's rule block begins "RZQD". After its header come six NUL-ended detection names, then
 * the rules' text, each byte XOR its position in the text modulo 256, then zeros. The text's length
 * is the little-endian 32-bit word at RULE_BLOCK_LENGTH_OFFSET. */
enum { RULE_BLOCK_LENGTH_OFFSET = 36, RULE_BLOCK_HEADER_SIZE = 41, RULE_BLOCK_NAMES = 6 };

/* Answers 0 and stores `*rules`; if that is null, no run is ever created. A refusal fails
 * `create_instance`. Copy `*callbacks`. */
typedef int32_t (*host_rules_compile_fn)(host_record* host, host_handle handle,
                                         const rule_callbacks* callbacks, const void* block,
                                         uint32_t size, void** rules);
typedef void (*host_rules_release_fn)(host_record* host, host_handle handle, void* rules);
/* One run of the rules over one scan, or null. There is none after a final detection. */
typedef void* (*host_run_create_fn)(host_record* host, host_handle handle, void* rules,
                                    rule_bridge* bridge);
typedef void (*host_run_release_fn)(void* run);
/* Runs the rules, which call the callbacks. */
typedef void (*host_run_execute_fn)(void* run);
/* Asked only when a detection exists; an answer other than 0 silences it. */
typedef int32_t (*host_run_vetoes_fn)(void* run);

/* ---- The API -------------------------------------------------------------------------------- */

/* Slots 0 to 14, then a null word. A null pointer or handle gives STATUS_BAD_ARGUMENT. */
typedef struct api_table {
  /* 0: builds the keyword tables and has the host compile the built-in rules. */
  uint32_t (*create_instance)(engine_instance** instance, host_record* host, host_handle handle);
  /* 1: needs no instance. */
  uint32_t (*get_version)(module_version* version);
  /* 2: lists the 51 name classes. Free the list with slot 3. */
  uint32_t (*get_detection_names)(engine_instance* instance, detection_name** list);
  /* 3 */
  uint32_t (*free_detection_names)(engine_instance* instance, detection_name* list);
  /* 4: records the ids that the host lists; STATUS_NOTHING_TO_DO at an id outside 2..59999. Scans
   * do not consult the list: an id is switched off through HOST_ENGINE_DISABLED. */
  uint32_t (*set_rule_filter)(engine_instance* instance, const uint32_t* ids, int32_t count);
  /* 5: a context for one scan of `object`, read through `file`. The name may be null; otherwise it
   * must outlive the context. Its extension types what the content does not. */
  uint32_t (*create_context)(engine_instance* instance, host_record* host, host_handle object,
                             host_handle file, uint32_t size_low, uint32_t size_high,
                             const char* name, scan_context** context);
  /* 6: sets an OPT_... option; STATUS_OUT_OF_RANGE for a value that it does not take. */
  uint32_t (*set_option)(scan_context* context, uint32_t option, int32_t value);
  /* 7 */
  uint32_t (*get_option)(scan_context* context, uint32_t option, uint32_t* value);
  /* 8: answers 0, DETECTED_FLAG or an error. For an object outside the size limits it answers 0
   * and does not touch the result, so zero that first. */
  uint32_t (*scan)(scan_context* context, scan_result* result);
  /* 9 */
  uint32_t (*destroy_context)(scan_context* context);
  /* 10: the content type that the scan found, CT_NONE before it. */
  uint32_t (*get_content_type)(scan_context* context, content_type_info* info);
  /* 11: the event type must be EVENT_CONTENT. `user_data` may be null. */
  uint32_t (*set_event_callback)(scan_context* context, uint32_t event_type,
                                 event_callback_fn callback, void* user_data);
  /* 12 */
  uint32_t (*clear_event_callback)(scan_context* context, uint32_t event_type);
  /* 13: after a scan that found CT_ENCODED_SCRIPT, writes the object to `output` with every
   * encoded block replaced by its plain text, which may be encoded again, or empty, for blocks
   * that hold no text; STATUS_NOTHING_TO_DO when it holds no block, and then it writes nothing.
   * After any other scan it answers 0 and writes nothing. */
  uint32_t (*write_decoded_script)(scan_context* context, uint32_t ignored, host_handle output);
  /* 14 */
  uint32_t (*destroy_instance)(engine_instance* instance);
  void* end; /* null */
} api_table;

enum { MODULE_ABI_VERSION = 1 };

/* The three exports. The records they point to are constant and belong to the module. */
uint32_t module_get_abi_version(void);
const module_info* module_get_info(void);
const api_table* module_get_api(void);

#ifdef __cplusplus
}
#endif

#endif /* TESSALIN_H */
