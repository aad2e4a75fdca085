// The functions in the host's tables. The library calls them and cannot unwind, so none may throw.
#include "scanner/host.h"

#include <malloc.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <span>
#include <unordered_set>
#include <utility>

#include "scanner/pool.h"

namespace scanner {

// The services that depend on the object whose record they are called with.
struct object_services {
  // The object's constructor puts its own address into `user_data`, so a record leads back to the
  // object it was made for.
  static object& owner(host_record* record) { return *static_cast<object*>(record->user_data); }
  static const host& services(host_record* record) { return owner(record).services_; }

  // Without a monitor everything is permitted.
  static bool permits(monitor* watch, operation kind) { return !watch || watch->permits(kind); }

  // Answers whether the action succeeded, and keeps the first cause of a failure.
  template <class Action>
  static bool attempt(object& subject, Action action) noexcept {
    // An action may throw only what derives from std::exception: anything else would meet
    // `noexcept` and end the process.
    try {
      action();
      return true;
    } catch (const std::exception& error) {
      if (subject.failure_.empty()) subject.failure_ = error.what();
      return false;
    }
  }

  static object::level* level_of(host_record* record, host_handle handle) {
    auto& levels = owner(record).levels_;
    // Handle 1 is index 0. Handle 0, which stands for "no parent", wraps around to an index far
    // beyond the levels and so yields null without a check of its own.
    const host_handle index = handle - object::HANDLE;
    return index < levels.size() ? &levels[index] : nullptr;
  }

  // ---- The host record

  static const host_slot* get_interface(host_record* record, host_handle, uint32_t id) noexcept {
    // The handle plays no part: each level gets the same tables. They lie inside the host, which
    // must therefore outlive every use of these pointers.
    switch (id) {
      case HOST_INTERFACE_OBJECTS: return services(record).object_slots.data();
      case HOST_INTERFACE_SYSTEM: return services(record).system_slots.data();
      case HOST_INTERFACE_ENGINE: return services(record).engine_slots.data();
      default: return nullptr;
    }
  }

  static void* get_object(host_record* record, host_handle handle, uint32_t interface_id,
                          uint32_t kind) noexcept {
    if (interface_id != HOST_INTERFACE_ENGINE || kind != HOST_ENGINE_KIND) return nullptr;
    // This address comes back as the `engine_object` of `buffer`, `value` and `disabled`, which
    // cast it to a level again. It stays valid because `levels_` is filled in the constructor and
    // not changed afterwards.
    return level_of(record, handle);
  }

  // ---- Files

  static int32_t read(host_record* record, host_handle, host_handle file, void* buffer,
                      uint64_t count, uint64_t* done) noexcept {
    object& self = owner(record);
    *done = 0;
    if (file != object::INPUT_FILE || !permits(self.services_.watch, operation::read)) return -1;
    // The inner minimum keeps the subtraction from wrapping when a seek went past the end. With
    // 100 bytes, position 90 and a count of 50 this gives 10; at position 150 it gives 0.
    const size_t length = std::min(count, self.size() - std::min(self.position_, self.size()));
    // The end of the input is a success with 0 bytes done, not a failure.
    if (length == 0) return 0;
    const std::span out(static_cast<char*>(buffer), length);
    if (!attempt(self, [&] { self.content_.read(self.position_, out); })) return -1;
    // Position, result and monitor move only after a successful read, so a failed one can be
    // repeated from the same place.
    self.position_ += length;
    *done = length;
    if (self.services_.watch) self.services_.watch->count_read(static_cast<int64_t>(length));
    return 0;
  }

  static int32_t write(host_record* record, host_handle, host_handle file, const void* buffer,
                       uint64_t count, uint64_t* done) noexcept {
    object& self = owner(record);
    *done = 0;
    if (file != object::OUTPUT_FILE || !self.output_) return -1;
    if (!permits(self.services_.watch, operation::write)) return -1;
    const std::string_view bytes(static_cast<const char*>(buffer), count);
    // On failure `done` stays 0, even if the sink took some of the bytes before it threw.
    if (!attempt(self, [&] { self.output_->write(bytes); })) return -1;
    *done = count;
    return 0;
  }

  static int32_t seek(host_record* record, host_handle, host_handle file, int64_t offset,
                      int32_t whence) noexcept {
    object& self = owner(record);
    // Only offsets from the start are served. One beyond the end is accepted, and the next read
    // then finds nothing.
    if (file != object::INPUT_FILE || whence != 0 || offset < 0) return -1;
    if (!permits(self.services_.watch, operation::seek)) return -1;
    self.position_ = offset;
    return 0;
  }

  // ---- The object and its parents

  static host_handle parent(host_record* record, host_handle handle) noexcept {
    // Both levels must exist. With four levels, handle 3 has parent 4 and handle 4, the root, has
    // none. The first test matters for handle 0, whose successor is the valid handle 1.
    return level_of(record, handle) && level_of(record, handle + 1) ? handle + 1 : 0;
  }

  static const host_object_record* name_record(host_record* record, host_handle handle) noexcept {
    // Only the object itself has a name record; its containers and the root answer null.
    return handle == object::HANDLE ? &owner(record).name_record_ : nullptr;
  }

  static int32_t info(host_record* record, host_handle handle, uint32_t* word, int32_t* type_id,
                      const char** format_name) noexcept {
    const object::level* level = level_of(record, handle);
    // An unknown handle leaves the three results untouched. Otherwise `format_name` points into
    // the level, so it is valid only while the object lives.
    if (!level) return -1;
    *word = 0;
    *type_id = level->about.format == "PDF" ? HOST_TYPE_PDF : 0;
    *format_name = level->about.format.c_str();
    return 0;
  }

  static const void* buffer(void* engine_object, uint32_t which, uint64_t* length) noexcept {
    object& self = *static_cast<object::level*>(engine_object)->owner;
    *length = 0;
    if (which != HOST_BUFFER_HEAD && which != HOST_BUFFER_TAIL) return nullptr;
    const size_t size = std::min<uint64_t>(self.size(), HOST_BUFFER_SIZE);
    // The tail starts `size` bytes before the end. An object no longer than HOST_BUFFER_SIZE is
    // covered whole, so its tail also starts at 0.
    const uint64_t offset = which == HOST_BUFFER_HEAD ? 0 : self.size() - size;
    // Chosen by offset, not by `which`: when head and tail are the same bytes they share one copy.
    std::unique_ptr<char[]>& kept = offset == 0 ? self.head_ : self.tail_;
    const auto fetch = [&] {
      auto bytes = std::make_unique_for_overwrite<char[]>(size);
      self.content_.read(offset, {bytes.get(), size});
      kept = std::move(bytes);
    };
    // A fetch that fails leaves `kept` null, so a later call tries again, though `failure_` keeps
    // the first cause. An empty object still gets a pointer that is not null, with length 0.
    if (!kept && !attempt(self, fetch)) return nullptr;
    *length = size;
    return kept.get();
  }

  // For the object and the root this is the content's size as it was at construction; for a
  // container it is the size its maker gave.
  static int32_t value(void* engine_object, int64_t* out) noexcept {
    *out = static_cast<object::level*>(engine_object)->about.size;
    return 0;
  }

  static int32_t disabled(void* engine_object, uint32_t, uint32_t detection_id) noexcept {
    object& self = *static_cast<object::level*>(engine_object)->owner;
    const auto& is_disabled = self.services_.is_disabled;
    bool answer = false;
    // Without a callback, or when it throws, the answer stays false and the detection counts as
    // enabled. A throw also marks the object as failed.
    if (is_disabled) attempt(self, [&] { answer = is_disabled(detection_id); });
    return answer;
  }
};

namespace {

monitor* watch_of(host_record* record) { return object_services::services(record).watch; }

bool may_allocate(monitor* watch) { return object_services::permits(watch, operation::allocation); }

// Counts as a live block for as long as the record that holds it exists.
class watched {
 public:
  explicit watched(host_record* record) : watch_(watch_of(record)) {
    if (watch_) watch_->account(1, 0);
  }
  // A copy would take the same block and bytes off the monitor twice. The records below are
  // therefore built in place from a temporary, which needs no copy.
  watched(const watched&) = delete;
  ~watched() {
    if (watch_) watch_->account(-1, -bytes_);
  }

  bool may_grow() const { return may_allocate(watch_); }
  void grow(int64_t bytes) {
    // Summed up here so that the destructor can give back exactly what was added, in one step.
    bytes_ += bytes;
    if (watch_) watch_->account(0, bytes);
  }

 private:
  monitor* watch_;
  int64_t bytes_ = 0;
};

// `Record` must be the type the matching create function made, since a void pointer does not tell
// which destructor to run. Null is allowed and does nothing.
template <class Record>
void destroy(void* record) noexcept {
  delete static_cast<Record*>(record);
}

// ---- Memory

void* accounted(monitor* watch, void* block) {
  // Counts what the block can really hold, not what was asked for, because `block_free` is told no
  // size. If a request for 20 bytes yields 24, then 24 are added here and 24 taken off there.
  if (watch && block) watch->account(1, static_cast<int64_t>(malloc_usable_size(block)));
  return block;
}

void* block_alloc(host_record* record, host_handle, uint32_t size, uint32_t) noexcept {
  monitor* watch = watch_of(record);
  // A refusal by the monitor looks to the library just like memory running out: it gets null.
  return may_allocate(watch) ? accounted(watch, std::malloc(size)) : nullptr;
}

void* block_alloc_zeroed(host_record* record, host_handle, uint32_t size, uint32_t) noexcept {
  monitor* watch = watch_of(record);
  return may_allocate(watch) ? accounted(watch, std::calloc(size, 1)) : nullptr;
}

void block_free(host_record* record, host_handle, void* block) noexcept {
  monitor* watch = watch_of(record);
  // The size must be asked before the block is freed; afterwards the pointer may no longer be
  // used.
  if (watch && block) watch->account(-1, -static_cast<int64_t>(malloc_usable_size(block)));
  std::free(block);
}

struct watched_pool {
  // Declared first, so destroyed last: the monitor is told that the memory is gone only after
  // `blocks` has released it.
  watched usage;
  pool blocks{};
};

// The pool sizes its chunks by what it already holds, so it needs neither of the two hints.
void* pool_create(host_record* record, host_handle, uint32_t, uint32_t, uint32_t) noexcept {
  if (!may_allocate(watch_of(record))) return nullptr;
  // If `new` yields null, the initializer is not run, so no `watched` is made and the monitor
  // counts nothing.
  return new (std::nothrow) watched_pool{watched(record)};
}

void* pool_alloc(void* handle, uint32_t size) noexcept {
  auto& [usage, blocks] = *static_cast<watched_pool*>(handle);
  if (!usage.may_grow()) return nullptr;
  void* block = blocks.allocate(size);
  // Grows by the size asked for, and only on success. Blocks are not given back one by one: the
  // whole sum goes when the pool is destroyed.
  if (block) usage.grow(size);
  return block;
}

// ---- Searches

int32_t find(host_record*, host_handle, const char* text, const char* pattern,
             int32_t pattern_length, int32_t start, int32_t text_length) noexcept {
  // Also keeps negative lengths away from `memmem`, where they would turn into huge unsigned ones.
  if (start < 0 || start >= text_length || pattern_length <= 0) return -1;
  const void* found = memmem(text + start, text_length - start, pattern, pattern_length);
  // The result counts from the beginning of `text`, not from `start`: "abc" sought in "abcabc"
  // from 1 is found at 3.
  return found ? static_cast<int32_t>(static_cast<const char*>(found) - text) : -1;
}

uint32_t checksum(uint32_t seed, const void* bytes, int32_t length) noexcept {
  // Passing the last result as the seed continues a checksum over the next piece, so a piece
  // without bytes must hand the seed back unchanged.
  return length > 0 ? crc32(seed, static_cast<const Bytef*>(bytes), length) : seed;
}

struct literal_set {
  watched usage;
  // Holds views, not copies: the bytes of each pattern must stay in place and unchanged for as
  // long as the set is used.
  std::unordered_set<std::string_view> patterns{};
};

void* set_create(host_record* record, host_handle, uint32_t, host_slot, host_slot, void*) noexcept {
  if (!may_allocate(watch_of(record))) return nullptr;
  return new (std::nothrow) literal_set{watched(record)};
}

int32_t set_add(void* handle, const char* pattern) noexcept {
  auto& set = *static_cast<literal_set*>(handle);
  if (!set.usage.may_grow()) return 0;
  try {
    // Adding a pattern that is already there changes nothing and still counts as success.
    set.patterns.insert(pattern);
    return 1;
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

int32_t set_match(void* handle, const char* text) noexcept {
  // Compares whole strings, byte for byte: a set with "eval" matches "eval" but not "evaluate".
  // Null matches nothing.
  return text && static_cast<literal_set*>(handle)->patterns.contains(text);
}

// Literal sets need no hooks, but the library hands these two entries back, so they must exist.
void set_hook() noexcept {}

// ---- Rules

struct loaded_rules {
  watched usage;
  rule_callbacks callbacks;
  // Empty when the host has no rule engine; `run_execute` then leaves the run without a veto.
  compiled_rules judge;
};

struct rule_run {
  watched usage;
  // The run refers to its rules and its object without owning them, so both must outlive it.
  const loaded_rules& rules;
  object& subject;
  rule_bridge* bridge;
  bool vetoes = false;
};

int32_t rules_compile(host_record* record, host_handle, const rule_callbacks* callbacks,
                      const void* block, uint32_t size, void** out) noexcept {
  const rule_engine& compile = object_services::services(record).rules;
  // A compiler that throws to refuse the block ends up here as -1, with its reason in the object's
  // failure and `out` not written.
  const bool accepted = object_services::attempt(object_services::owner(record), [&] {
    compiled_rules judge = compile ? compile({static_cast<const char*>(block), size}) : nullptr;
    // NOLINTNEXTLINE(bugprone-unhandled-exception-at-new): `attempt` catches it.
    *out = new loaded_rules{watched(record), *callbacks, std::move(judge)};
  });
  return accepted ? 0 : -1;
}

void rules_release(host_record*, host_handle, void* rules) noexcept {
  // Takes the record and handle that this slot's signature carries, which `destroy` alone does
  // not.
  destroy<loaded_rules>(rules);
}

void* run_create(host_record* record, host_handle, void* rules, rule_bridge* bridge) noexcept {
  return new (std::nothrow) rule_run{watched(record), *static_cast<loaded_rules*>(rules),
                                     object_services::owner(record), bridge};
}

void run_execute(void* handle) noexcept {
  auto& run = *static_cast<rule_run*>(handle);
  if (!run.rules.judge) return;
  // If the judge throws, `vetoes` keeps its false, which reads like a verdict. Only the object's
  // `failure()` tells the two apart.
  object_services::attempt(run.subject,
                           [&] { run.vetoes = run.rules.judge(run.rules.callbacks, run.bridge); });
}

int32_t run_vetoes(void* handle) noexcept { return static_cast<rule_run*>(handle)->vetoes; }

// Naming the slot's type lets the compiler check the function before the cast hides it.
template <class Function>
host_slot slot(Function function) {
  return reinterpret_cast<host_slot>(function);
}

}  // namespace

// The arrays start out zeroed, so a slot that is not assigned here is null.
host::host() {
  system_slots[HOST_SYSTEM_READ] = slot<host_read_fn>(object_services::read);
  system_slots[HOST_SYSTEM_WRITE] = slot<host_write_fn>(object_services::write);
  system_slots[HOST_SYSTEM_SEEK] = slot<host_seek_fn>(object_services::seek);
  system_slots[HOST_SYSTEM_ALLOC] = slot<host_alloc_fn>(block_alloc);
  system_slots[HOST_SYSTEM_FREE] = slot<host_free_fn>(block_free);
  system_slots[HOST_SYSTEM_ALLOC_ZEROED] = slot<host_alloc_fn>(block_alloc_zeroed);
  system_slots[HOST_SYSTEM_POOL_ALLOC] = slot<host_pool_alloc_fn>(pool_alloc);
  system_slots[HOST_SYSTEM_POOL_ALLOC_ALT] = slot<host_pool_alloc_fn>(pool_alloc);
  system_slots[HOST_SYSTEM_POOL_CREATE] = slot<host_pool_create_fn>(pool_create);
  // One template serves each kind of record; its argument has to agree with the create function in
  // the neighbouring slot.
  system_slots[HOST_SYSTEM_POOL_DESTROY] = slot<host_pool_destroy_fn>(destroy<watched_pool>);

  object_slots[HOST_OBJECT_PARENT] = slot<host_parent_fn>(object_services::parent);
  object_slots[HOST_OBJECT_RECORD] = slot<host_object_record_fn>(object_services::name_record);
  object_slots[HOST_OBJECT_INFO] = slot<host_object_info_fn>(object_services::info);

  engine_slots[HOST_ENGINE_BUFFER] = slot<host_buffer_fn>(object_services::buffer);
  engine_slots[HOST_ENGINE_FIND] = slot<host_find_fn>(find);
  engine_slots[HOST_ENGINE_VALUE] = slot<host_value_fn>(object_services::value);
  engine_slots[HOST_ENGINE_CHECKSUM] = slot<host_checksum_fn>(checksum);
  engine_slots[HOST_ENGINE_DISABLED] = slot<host_disabled_fn>(object_services::disabled);
  engine_slots[HOST_ENGINE_SET_CREATE] = slot<host_set_create_fn>(set_create);
  engine_slots[HOST_ENGINE_SET_FREE] = slot<host_set_free_fn>(destroy<literal_set>);
  engine_slots[HOST_ENGINE_SET_ADD] = slot<host_set_add_fn>(set_add);
  engine_slots[HOST_ENGINE_SET_MATCH] = slot<host_set_match_fn>(set_match);
  // Already has the type of a slot, so it needs no cast.
  engine_slots[HOST_ENGINE_SET_SECOND_HOOK] = set_hook;
  engine_slots[HOST_ENGINE_SET_FIRST_HOOK] = set_hook;
  engine_slots[HOST_ENGINE_RULES_COMPILE] = slot<host_rules_compile_fn>(rules_compile);
  engine_slots[HOST_ENGINE_RULES_RELEASE] = slot<host_rules_release_fn>(rules_release);
  engine_slots[HOST_ENGINE_RUN_CREATE] = slot<host_run_create_fn>(run_create);
  engine_slots[HOST_ENGINE_RUN_RELEASE] = slot<host_run_release_fn>(destroy<rule_run>);
  engine_slots[HOST_ENGINE_RUN_EXECUTE] = slot<host_run_execute_fn>(run_execute);
  engine_slots[HOST_ENGINE_RUN_VETOES] = slot<host_run_vetoes_fn>(run_vetoes);
}

// `record_` holds the object's address and `name_record_` a pointer into `name_`, which is why an
// object cannot be copied and why `name_` has to be declared before `name_record_`.
object::object(const host& services, source& content, std::string name,
               std::vector<container> containers)
    : services_(services),
      content_(content),
      name_(std::move(name)),
      record_{this, object_services::get_interface, object_services::get_object},
      name_record_{this, name_.c_str()} {
  const container plain_file{"FILE", static_cast<int64_t>(content.size())};
  // Containers ZIP and MIME give four levels: the object is handle 1, ZIP 2, MIME 3 and the root
  // 4.
  levels_.reserve(containers.size() + 2);
  levels_.push_back({this, plain_file});
  for (container& outer : containers) levels_.push_back({this, std::move(outer)});
  levels_.push_back({this, plain_file});
}

}  // namespace scanner
