/*
 * Reads byte ranges from memory or from a descriptor, and appends bytes to either. A disk file is
 * read with `pread`, which leaves the descriptor's own position alone, so writes go on at the end
 * even when reads come between them. A scratch file passes its calls to a memory file until a
 * write would outgrow the small size, and from then on to a disk file.
 */
#include "scanner/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace scanner {
namespace {

constexpr uint64_t SMALL_FILE_SIZE = 128 << 10;

// Call it straight after the call that failed: another call in between may change `errno`.
[[noreturn]] void throw_errno(const char* what) {
  throw std::system_error(errno, std::generic_category(), what);
}

int open_for_reading(int folder, const std::string& name, links policy) {
  // Without O_NONBLOCK a FIFO would keep `open` waiting for a writer.
  const int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  const int descriptor =
      openat(folder, name.c_str(), policy == links::follow ? flags : flags | O_NOFOLLOW);
  if (descriptor < 0) throw_errno("cannot open");
  return descriptor;
}

int open_temporary() {
  std::string path = std::filesystem::temp_directory_path() / "tessalin-XXXXXX";
  const int descriptor = mkostemp(path.data(), O_CLOEXEC);
  if (descriptor < 0) throw_errno("cannot create a temporary file");
  // The data stays reachable through the descriptor once the name is gone, and the system frees it
  // on close, even if the process dies.
  unlink(path.c_str());
  return descriptor;
}

}  // namespace

void memory_file::read(uint64_t offset, std::span<char> out) {
  bytes_.copy(out.data(), out.size(), offset);
}

void descriptor_sink::write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) throw_errno("cannot write");
    if (written == 0) throw std::runtime_error("cannot write: no byte was accepted");
    bytes.remove_prefix(written);
  }
}

owned_descriptor::~owned_descriptor() { close(number_); }

disk_file::disk_file(const std::string& path, links policy) : disk_file(AT_FDCWD, path, policy) {}

disk_file::disk_file(int folder, const std::string& name, links policy)
    : descriptor_(open_for_reading(folder, name, policy)) {
  struct stat about;
  // Asking the descriptor rather than the name describes the very file that will be read. If this
  // body throws, `descriptor_` is already built and closes itself.
  if (fstat(descriptor_.number(), &about) != 0) throw_errno("cannot open");
  if (!S_ISREG(about.st_mode)) throw std::runtime_error("not a regular file");
  size_ = about.st_size;
}

disk_file::disk_file() : descriptor_(open_temporary()) {}

void disk_file::read(uint64_t offset, std::span<char> out) {
  if (size_ > SMALL_FILE_SIZE) return read_from_disk(offset, out);
  if (!whole_) {
    auto bytes = std::make_unique_for_overwrite<char[]>(size_);
    read_from_disk(0, {bytes.get(), static_cast<size_t>(size_)});
    // Kept only once the whole file is in: after a failed read the next call tries again.
    whole_ = std::move(bytes);
  }
  std::copy_n(whole_.get() + offset, out.size(), out.data());
}

void disk_file::write(std::string_view bytes) {
  descriptor_sink(descriptor_.number()).write(bytes);
  size_ += bytes.size();
  // The copy lacks the bytes just appended, so the next read must fetch anew.
  whole_.reset();
}

void disk_file::read_from_disk(uint64_t offset, std::span<char> out) const {
  while (!out.empty()) {
    const ssize_t got =
        pread(descriptor_.number(), out.data(), out.size(), static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw_errno("cannot read");
    if (got == 0) throw std::runtime_error("cannot read: the file is shorter than its size");
    out = out.subspan(got);
    offset += got;
  }
}

void scratch_file::read(uint64_t offset, std::span<char> out) {
  if (large_) return large_->read(offset, out);
  small_.read(offset, out);
}

void scratch_file::write(std::string_view bytes) {
  // The limit is 131072 bytes: with 131000 held, 72 more stay in memory, while 73 move everything
  // to disk, old bytes first to keep the order.
  if (!large_ && small_.size() + bytes.size() > SMALL_FILE_SIZE) {
    large_ = std::make_unique<disk_file>();
    large_->write(small_.bytes());
    small_ = memory_file();
  }
  if (large_) return large_->write(bytes);
  small_.write(bytes);
}

}  // namespace scanner
