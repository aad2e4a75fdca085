// Every byte of the library's memory comes from the host. The adapters answer null when the host
// refuses; the guards below them give their memory back when they go out of scope.
//
//   host_array<char> copy(host, text.len + 1);
//   if (!copy) return STATUS_NO_MEMORY;
#pragma once

#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include "host/context.h"

// Sizes that are negative or do not fit the host's 32 bits are refused.
void* host_alloc(i64 size, const host_context& host);
// Zeroed memory; null also for no elements or elements of no size.
void* host_calloc(i64 count, i64 size, const host_context& host);
void host_free(void* block, const host_context& host);
// Moves a block into a new zeroed one. On failure the old block stays as it is.
void* host_grow_buffer(void* old_block, i64 new_size, i64 old_length, const host_context& host);

void* host_pool_create(u32 initial_size, u32 growth_step, const host_context& host);
void* host_pool_alloc(void* pool, i64 size, const host_context& host);
void* host_pool_alloc_alt(void* pool, i64 size, const host_context& host);
void host_pool_destroy(void* pool, const host_context& host);

// ---- One record

// It keeps a copy of the context, since the record that it frees may hold the original.
struct host_deleter {
  host_context host;

  template <class T>
  void operator()(T* record) const {
    record->~T();
    host_free(record, host);
  }
};

template <class T>
using host_owned = std::unique_ptr<T, host_deleter>;

// A new record, or null.
template <class T, class... Arguments>
host_owned<T> host_new(const host_context& host, Arguments&&... arguments) {
  void* block = host_alloc(sizeof(T), host);
  return {block ? new (block) T{std::forward<Arguments>(arguments)...} : nullptr, {host}};
}

// ---- Arrays

// A zeroed array of a fixed size. It is false when it holds no memory.
template <class T>
class host_array {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  host_array() = default;
  host_array(const host_context& host, i64 size)
      : host_(&host),
        data_(static_cast<T*>(host_calloc(size, sizeof(T), host))),
        size_(data_ ? size : 0) {}
  host_array(host_array&& other) noexcept { swap(other); }
  host_array& operator=(host_array&& other) noexcept {
    swap(other);
    return *this;
  }
  ~host_array() {
    if (data_) host_free(data_, *host_);
  }

  // An array that is not zeroed, for a caller that writes every element before it reads it.
  static host_array for_overwrite(const host_context& host, i64 size) {
    host_array array;
    array.host_ = &host;
    array.data_ = static_cast<T*>(host_alloc(size * static_cast<i64>(sizeof(T)), host));
    array.size_ = array.data_ ? size : 0;
    return array;
  }

  explicit operator bool() const { return data_ != nullptr; }
  T* data() const { return data_; }
  i64 size() const { return size_; }
  T& operator[](i64 index) const { return data_[index]; }
  T* begin() const { return data_; }
  T* end() const { return data_ + size_; }

 private:
  void swap(host_array& other) {
    std::swap(host_, other.host_);
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
  }

  const host_context* host_ = nullptr;
  T* data_ = nullptr;
  i64 size_ = 0;
};

// An array that starts without memory and doubles as it fills.
template <class T>
class host_vector {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  explicit host_vector(const host_context& host) : host_(host) {}
  host_vector(const host_vector&) = delete;
  host_vector& operator=(const host_vector&) = delete;
  ~host_vector() { host_free(data_, host_); }

  // False when there is no memory for it.
  [[nodiscard]] bool push_back(T item) {
    if (size_ == capacity_ && !grow()) return false;
    data_[size_++] = item;
    return true;
  }
  void pop_back() { --size_; }
  void clear() { size_ = 0; }

  bool empty() const { return size_ == 0; }
  i64 size() const { return size_; }
  T& operator[](i64 index) const { return data_[index]; }
  T& back() const { return data_[size_ - 1]; }
  T* begin() const { return data_; }
  T* end() const { return data_ + size_; }

 private:
  bool grow() {
    constexpr i64 ITEM_SIZE = sizeof(T);  // NOLINT(bugprone-sizeof-expression): T may be a pointer
    const i64 capacity = capacity_ ? 2 * capacity_ : 16;
    void* grown = host_grow_buffer(data_, capacity * ITEM_SIZE, size_ * ITEM_SIZE, host_);
    if (!grown) return false;
    data_ = static_cast<T*>(grown);
    capacity_ = capacity;
    return true;
  }

  const host_context& host_;
  T* data_ = nullptr;
  i64 size_ = 0;
  i64 capacity_ = 0;
};

// ---- Pools

// Many small records that are freed together, without destructors. The host's pool is created at
// the first allocation, so an unused one costs nothing.
class memory_pool {
 public:
  using allocator = void* (*)(void* pool, i64 size, const host_context& host);

  memory_pool(const host_context& host, u32 initial_size, u32 growth_step,
              allocator alloc = host_pool_alloc)
      : host_(host), alloc_(alloc), initial_size_(initial_size), growth_step_(growth_step) {}
  memory_pool(const memory_pool&) = delete;
  memory_pool& operator=(const memory_pool&) = delete;
  ~memory_pool() { host_pool_destroy(pool_, host_); }

  // A new record, or null.
  template <class T, class... Arguments>
  T* make(Arguments&&... arguments) {
    static_assert(std::is_trivially_destructible_v<T>);
    void* block = allocate(sizeof(T));
    return block ? new (block) T{std::forward<Arguments>(arguments)...} : nullptr;
  }

  // `count` elements, at least one, whose bytes are all 0; or null.
  template <class T>
  T* array(i64 count) {
    static_assert(std::is_trivially_copyable_v<T>);
    return static_cast<T*>(allocate(count * static_cast<i64>(sizeof(T))));
  }

 private:
  void* allocate(i64 size) {
    if (!pool_) pool_ = host_pool_create(initial_size_, growth_step_, host_);
    return pool_ ? alloc_(pool_, size, host_) : nullptr;
  }

  const host_context& host_;
  allocator alloc_;
  u32 initial_size_;
  u32 growth_step_;
  void* pool_ = nullptr;
};
