// The bytes that a host reads objects from and writes decoded scripts to: in memory or on disk.
// A failure of the system is thrown as std::system_error.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace scanner {

class source {
 public:
  virtual ~source() = default;
  virtual uint64_t size() const = 0;
  // Fills all of `out`. The range lies inside the source.
  virtual void read(uint64_t offset, std::span<char> out) = 0;
};

class sink {
 public:
  virtual ~sink() = default;
  // Appends all of `bytes`.
  virtual void write(std::string_view bytes) = 0;
};

class memory_file final : public source, public sink {
 public:
  explicit memory_file(std::string bytes = {}) : bytes_(std::move(bytes)) {}

  const std::string& bytes() const { return bytes_; }
  uint64_t size() const override { return bytes_.size(); }
  void read(uint64_t offset, std::span<char> out) override;
  void write(std::string_view bytes) override { bytes_ += bytes; }

 private:
  std::string bytes_;
};

// Writes to a descriptor that stays the caller's, without a buffer.
class descriptor_sink final : public sink {
 public:
  explicit descriptor_sink(int descriptor) : descriptor_(descriptor) {}
  void write(std::string_view bytes) override;

 private:
  int descriptor_;
};

enum class links { follow, refuse };

// A descriptor that is closed with this object.
class owned_descriptor {
 public:
  explicit owned_descriptor(int opened) : number_(opened) {}
  owned_descriptor(const owned_descriptor&) = delete;
  owned_descriptor& operator=(const owned_descriptor&) = delete;
  ~owned_descriptor();

  int number() const { return number_; }

 private:
  const int number_;
};

class disk_file final : public source, public sink {
 public:
  // Opens a regular file for reading. Anything else is refused without waiting for it.
  disk_file(const std::string& path, links policy);
  // The same for a name within a folder's descriptor, or AT_FDCWD.
  disk_file(int folder, const std::string& name, links policy);
  // An empty file in the temporary folder that has no name and vanishes with this object.
  disk_file();

  uint64_t size() const override { return size_; }
  void read(uint64_t offset, std::span<char> out) override;
  void write(std::string_view bytes) override;

 private:
  void read_from_disk(uint64_t offset, std::span<char> out) const;

  owned_descriptor descriptor_;
  uint64_t size_ = 0;
  // A scan reads the same bytes several times over, so a small file is fetched once.
  std::unique_ptr<char[]> whole_;
};

// Bytes written, then read back: in memory while they fit a small file, and beyond that in a
// temporary file that has no name and vanishes with this object.
class scratch_file final : public source, public sink {
 public:
  uint64_t size() const override { return large_ ? large_->size() : small_.size(); }
  void read(uint64_t offset, std::span<char> out) override;
  void write(std::string_view bytes) override;

 private:
  memory_file small_;
  std::unique_ptr<disk_file> large_;
};

}  // namespace scanner
