// Turns the paths of the command line into the files to scan: in the order given, and each folder
// by name, depth first. Inside a folder, links and all that is not a regular file are passed over.
// Threads share one walker.
//
// Below a path given, nothing is opened by its path. Each folder is opened within the folder above
// it, refusing a link, so a folder that becomes a link after it was listed is not followed; each
// file is opened within its folder, by the descriptor that `found_file` carries. So a tree is
// walked whole however much deeper it is than the longest path the system takes. Only as many
// folders stay open as the walker is given: those nearest the one listed last, and the top one
// once it is given two or more. One that was closed is opened again from the folder below it, by
// "..", or else by name from the folder above it, the top one by its path, and must be the folder
// that was listed. A folder is listed through its own descriptor, so besides the folders it keeps
// the walker needs two descriptors at most.
#pragma once

#include <fcntl.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "scanner/files.h"

namespace scanner {

struct found_file {
  uint64_t number;   // counts from 0, without gaps
  std::string path;  // as printed: a path given, joined with the names below it
  std::shared_ptr<const owned_descriptor> folder;  // the one `name` lies in; null: the working one
  std::string name;
  links policy;
  std::string error;  // why this path gives nothing to scan; else empty

  int folder_descriptor() const { return folder ? folder->number() : AT_FDCWD; }
};

class walker {
 public:
  // At most `folders_kept` folders stay open between two calls of `next`: with none, each file's
  // folder is opened again from the path given.
  walker(const std::vector<std::string>& paths, size_t folders_kept);

  std::optional<found_file> next();

 private:
  using handle = std::shared_ptr<const owned_descriptor>;

  enum class kind { unknown, folder, file };  // unknown: a path given, yet to be asked

  struct entry {
    std::string path;
    std::string name;  // within its folder; for a path given, the path
    size_t level;      // 0 for a path given; else it lies in way_[level - 1]
    kind type;
  };

  // A folder on the way from a path given down to the folder listed last.
  struct folder {
    std::string name;
    dev_t device;
    ino_t inode;
    handle open;  // null once it lies far enough above the folder listed last, or always
  };

  std::string descend(const entry& into);
  std::string list(int listed, const std::string& path);
  handle folder_at(size_t depth, std::string& error);
  handle reopen_from_below(size_t depth) const;
  handle reopen_from_above(size_t depth, std::string& error) const;
  static handle reopened(int within, const char* name, const folder& expected, int flags,
                         std::string& error);

  std::mutex mutex_;
  std::vector<entry> pending_;  // the next one is last; its folder, if any, is on the way
  std::vector<folder> way_;
  const size_t folders_kept_;
  uint64_t found_ = 0;
};

}  // namespace scanner
