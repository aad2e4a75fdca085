#include "scanner/command/walker.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <memory>
#include <string_view>
#include <system_error>
#include <utility>

namespace scanner {
namespace {

constexpr int FOLDER_FLAGS = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
constexpr size_t LISTING_BYTES = 32 << 10;  // of a folder's entries, read at once

std::string cause(int error) { return std::generic_category().message(error); }

// As a path joins a name, so that names come out as they always have.
std::string joined(const std::string& folder, std::string_view name) {
  std::string path = folder;
  if (!path.ends_with('/')) path += '/';
  return path += name;
}

// Opens a folder within another, or within the working one for AT_FDCWD, and learns which folder
// it is; else answers null and why.
std::shared_ptr<const owned_descriptor> open_folder(int within, const char* name, int flags,
                                                    struct stat& about, std::string& error) {
  const int opened = openat(within, name, FOLDER_FLAGS | flags);
  if (opened < 0) {
    error = cause(errno);
    return nullptr;
  }
  auto folder = std::make_shared<const owned_descriptor>(opened);
  if (fstat(opened, &about) != 0) {
    error = cause(errno);
    return nullptr;
  }
  return folder;
}

}  // namespace

walker::walker(const std::vector<std::string>& paths, size_t folders_kept)
    : folders_kept_(folders_kept) {
  for (auto path = paths.rbegin(); path != paths.rend(); ++path) {
    pending_.push_back({*path, *path, 0, kind::unknown});
  }
}

std::optional<found_file> walker::next() {
  const std::lock_guard lock(mutex_);
  while (!pending_.empty()) {
    entry item = std::move(pending_.back());
    pending_.pop_back();

    const links policy = item.level == 0 ? links::follow : links::refuse;
    std::string error;
    if (item.type == kind::unknown) {
      struct stat about;
      if (stat(item.path.c_str(), &about) != 0) {
        error = "cannot open: " + cause(errno);
      } else if (S_ISDIR(about.st_mode)) {
        item.type = kind::folder;
      } else if (!S_ISREG(about.st_mode)) {
        error = "not a regular file";
      }
    }
    handle lies_in;
    if (item.type == kind::folder) {
      error = descend(item);
      if (error.empty()) continue;
      error.insert(0, "cannot list the folder: ");
    } else if (error.empty() && item.level > 0) {
      lies_in = folder_at(item.level - 1, error);
      if (!lies_in) error.insert(0, "cannot open: ");
    }
    return found_file{.number = found_++,
                      .path = std::move(item.path),
                      .folder = std::move(lies_in),
                      .name = std::move(item.name),
                      .policy = policy,
                      .error = std::move(error)};
  }
  return std::nullopt;
}

// Opens a folder and pushes its entries; answers why that failed, or nothing.
std::string walker::descend(const entry& into) {
  std::string failure;
  int within = AT_FDCWD;
  int flags = 0;
  handle above;
  if (into.level == 0) {
    way_.clear();
  } else {
    above = folder_at(into.level - 1, failure);
    if (!above) return failure;
    within = above->number();
    flags = O_NOFOLLOW;
  }
  struct stat about;
  const handle opened = open_folder(within, into.name.c_str(), flags, about, failure);
  if (!opened) return failure;

  way_.push_back({into.name, about.st_dev, about.st_ino, opened});
  // Keeping it closes the one that thereby leaves those nearest the bottom. The top one stays once
  // two are kept; a single one is this, which a climb back up by ".." starts from.
  if (folders_kept_ == 0) {
    way_.back().open.reset();
  } else if (folders_kept_ == 1) {
    if (way_.size() > 1) way_[way_.size() - 2].open.reset();
  } else if (way_.size() > folders_kept_) {
    way_[way_.size() - folders_kept_].open.reset();
  }
  return list(opened->number(), into.path);
}

// Reads the entries by the folder's own descriptor, which a listing of the C library would take
// for itself. What was listed before a failure is still scanned.
std::string walker::list(int listed, const std::string& path) {
  alignas(dirent64) char buffer[LISTING_BYTES];
  const auto first = std::ssize(pending_);
  const size_t level = way_.size();
  int failure = 0;
  while (true) {
    const ssize_t got = getdents64(listed, buffer, sizeof buffer);
    if (got <= 0) {
      failure = got < 0 ? errno : 0;
      break;
    }
    for (ssize_t at = 0; at < got;) {
      const auto* item = reinterpret_cast<const dirent64*>(buffer + at);
      at += item->d_reclen;
      const std::string_view name = item->d_name;
      if (name == "." || name == "..") continue;
      // The listing itself usually tells the type. An entry whose type cannot be learnt is taken
      // for a file, so that opening it reports the cause.
      bool is_folder = item->d_type == DT_DIR;
      bool is_file = item->d_type == DT_REG || item->d_type == DT_UNKNOWN;
      struct stat about;
      if (item->d_type == DT_UNKNOWN &&
          fstatat(listed, item->d_name, &about, AT_SYMLINK_NOFOLLOW) == 0) {
        is_folder = S_ISDIR(about.st_mode);
        is_file = S_ISREG(about.st_mode);
      }
      if (is_folder || is_file) {
        pending_.push_back(
            {joined(path, name), std::string(name), level, is_folder ? kind::folder : kind::file});
      }
    }
  }
  std::sort(pending_.begin() + first, pending_.end(),
            [](const entry& a, const entry& b) { return a.name > b.name; });
  return failure == 0 ? std::string() : cause(failure);
}

// Answers the descriptor of way_[depth], and forgets the folders below it, whose entries are all
// taken. A folder that was closed is opened again, and must still be the folder that was listed: by
// ".." from the nearest open one below it, and where that way was changed, by name from the nearest
// open one above it. Those below it are done with, so a change there refuses nothing. Now nearest
// the bottom, it is kept if any folder is.
walker::handle walker::folder_at(size_t depth, std::string& error) {
  handle at = way_[depth].open;
  if (!at) at = reopen_from_below(depth);
  if (!at) at = reopen_from_above(depth, error);
  way_.erase(way_.begin() + static_cast<std::ptrdiff_t>(depth) + 1, way_.end());
  if (at && folders_kept_ > 0) way_[depth].open = at;
  return at;
}

walker::handle walker::reopen_from_below(size_t depth) const {
  size_t below = depth;
  while (below < way_.size() && !way_[below].open) ++below;
  if (below == way_.size()) return nullptr;
  handle at = way_[below].open;
  std::string ignored;
  while (at && below > depth) at = reopened(at->number(), "..", way_[--below], 0, ignored);
  return at;
}

walker::handle walker::reopen_from_above(size_t depth, std::string& error) const {
  size_t above = depth;
  while (above > 0 && !way_[above].open) --above;
  handle at = way_[above].open;
  // The top one is opened again as it was first opened, by the path given.
  if (!at) at = reopened(AT_FDCWD, way_.front().name.c_str(), way_.front(), 0, error);
  while (at && above < depth) {
    const folder& expected = way_[++above];
    at = reopened(at->number(), expected.name.c_str(), expected, O_NOFOLLOW, error);
  }
  return at;
}

// Opens a folder within another, if it is the one expected; else answers null and why.
walker::handle walker::reopened(int within, const char* name, const folder& expected, int flags,
                                std::string& error) {
  struct stat about;
  handle at = open_folder(within, name, flags, about, error);
  if (at && (about.st_dev != expected.device || about.st_ino != expected.inode)) {
    error = "a folder on its path was moved during the scan";
    return nullptr;
  }
  return at;
}

}  // namespace scanner
