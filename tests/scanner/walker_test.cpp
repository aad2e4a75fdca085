// The walker of tessalin-scan on its own, so that a test can change the tree between two steps.
#include "scanner/command/walker.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "scanner/command/budget.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

class Walker : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = testing::TempDir() + "tessalin-walker-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }

  void write(const fs::path& name, const std::string& bytes) const {
    fs::create_directories((folder_ / name).parent_path());
    std::ofstream(folder_ / name) << bytes;
  }
  std::string at(const fs::path& name) const { return (folder_ / name).string(); }

  // Where the tree is changed behind the walker's back, and where it leads to instead.
  void replace_by_link(const fs::path& name) const {
    write("elsewhere/2.js", "a file that the walker never listed");
    fs::rename(folder_ / name, folder_ / "moved");
    fs::create_directory_symlink(folder_ / "elsewhere", folder_ / name);
  }

  fs::path folder_;
};

// Lowers the soft limit on descriptors while it lives, so that only `free` more can be opened.
class descriptor_limit {
 public:
  explicit descriptor_limit(size_t free) {
    getrlimit(RLIMIT_NOFILE, &saved_);
    const auto is_open = [](rlim_t number) {
      return fcntl(static_cast<int>(number), F_GETFD) != -1;
    };
    // The lowest limit below which `free` numbers are unused.
    rlimit lower = saved_;
    lower.rlim_cur = 0;
    for (size_t unused = 0; unused < free || is_open(lower.rlim_cur); ++lower.rlim_cur) {
      unused += !is_open(lower.rlim_cur);
    }
    setrlimit(RLIMIT_NOFILE, &lower);
  }
  descriptor_limit(const descriptor_limit&) = delete;
  descriptor_limit& operator=(const descriptor_limit&) = delete;
  ~descriptor_limit() { setrlimit(RLIMIT_NOFILE, &saved_); }

 private:
  rlimit saved_;
};

// However few folders stay open, a link never leads the walker out of the tree.
constexpr size_t FOLDERS_KEPT[] = {0, 1, 2, scanner::MOST_FOLDERS_KEPT};

TEST_F(Walker, DoesNotFollowAFolderThatBecomesALinkOnceListed) {
  for (const size_t kept : FOLDERS_KEPT) {
    fs::remove_all(folder_);
    write("tree/1.js", "listed first");
    write("tree/sub/2.js", "listed last");
    scanner::walker files({at("tree")}, kept);
    EXPECT_EQ(files.next()->path, at("tree/1.js"));

    replace_by_link("tree/sub");
    const auto swapped = files.next();
    ASSERT_TRUE(swapped);
    EXPECT_EQ(swapped->path, at("tree/sub"));
    EXPECT_THAT(swapped->error, HasSubstr("cannot list the folder")) << kept;
    EXPECT_FALSE(files.next());
  }
}

// The folder that was listed, where it is still open; else it is refused.
TEST_F(Walker, OpensAFileInTheFolderThatWasListed) {
  for (const auto& [kept, opens] : {std::pair{0, false}, {1, true}, {2, true}, {17, true}}) {
    fs::remove_all(folder_);
    write("tree/sub/1.js", "listed first");
    write("tree/sub/2.js", "listed last");
    scanner::walker files({at("tree")}, kept);
    EXPECT_EQ(files.next()->path, at("tree/sub/1.js"));

    replace_by_link("tree/sub");
    const auto file = files.next();
    ASSERT_TRUE(file);
    EXPECT_EQ(file->path, at("tree/sub/2.js"));
    if (opens) {
      EXPECT_EQ(scanner::disk_file(file->folder_descriptor(), file->name, file->policy).size(), 11);
    } else {
      EXPECT_THAT(file->error, HasSubstr("cannot open")) << kept;
    }
  }
}

// The top folder too is opened again where none is kept, from the path given.
TEST_F(Walker, RefusesATopFolderThatWasSwappedOnceListed) {
  write("tree/1.js", "listed first");
  write("tree/2.js", "listed last");
  scanner::walker files({at("tree")}, 0);
  EXPECT_EQ(files.next()->path, at("tree/1.js"));

  replace_by_link("tree");
  const auto file = files.next();
  ASSERT_TRUE(file);
  EXPECT_EQ(file->error, "cannot open: a folder on its path was moved during the scan");
}

// Each file holds its own path, so that opening the wrong one shows. Files before and after each
// subfolder need every folder again on the way back up.
TEST_F(Walker, FindsEveryFileWithFewFoldersOpen) {
  std::vector<std::string> expected;
  fs::path chain = "tree";
  for (int level = 0; level < 6; ++level) {
    for (const char* name : {"a.js", "z.js"}) {
      write(chain / name, (chain / name).string());
      expected.push_back((chain / name).string());
    }
    chain /= "m";
  }
  write("alone.js", "alone.js");
  std::sort(expected.begin(), expected.end());
  expected.push_back("alone.js");

  for (const size_t kept : FOLDERS_KEPT) {
    // Between two files the walker keeps its folders; inside `next` it may open two more, and
    // while a file is opened its folder is one of them.
    const descriptor_limit limit(kept + scanner::WALKER_DESCRIPTORS);
    const size_t before = scanner::free_descriptors();
    ASSERT_EQ(before, kept + scanner::WALKER_DESCRIPTORS);
    scanner::walker files({at("tree"), at("alone.js")}, kept);
    std::vector<std::string> found;
    while (auto file = files.next()) {
      ASSERT_EQ(file->error, "") << file->path;
      scanner::disk_file content(file->folder_descriptor(), file->name, file->policy);
      file->folder.reset();
      std::string bytes(content.size(), '\0');
      content.read(0, bytes);
      EXPECT_EQ(at(bytes), file->path) << kept;
      found.push_back(bytes);
      // Besides the file, only the folders that may be kept.
      EXPECT_LE(before - scanner::free_descriptors(), kept + 1) << file->path;
    }
    EXPECT_EQ(found, expected) << kept;
  }
}

// A chain deep enough that the folders at the top are closed by the time the walker comes back to
// them, with a file in each folder; the walker has taken the twenty deepest files.
class ClosedFolders : public Walker {
 protected:
  void SetUp() override {
    Walker::SetUp();
    fs::path chain = "tree";
    for (int level = 0; level < 40; ++level) {
      chain /= "a";
      write(chain / "b.js", "");
    }
    write("tree/a/b.js", "listed");
    write("tree/c.js", "listed too");
    write("b.js", "not the file that was listed");
    files_.emplace(std::vector{at("tree")}, scanner::MOST_FOLDERS_KEPT);
    for (int taken = 0; taken < 20; ++taken) ASSERT_TRUE(files_->next());
  }

  // The path of each file still to come, and its error or the size it opens with.
  std::vector<std::string> rest() {
    std::vector<std::string> found;
    while (const auto file = files_->next()) {
      std::string outcome = file->error;
      if (outcome.empty()) {
        outcome = std::to_string(
            scanner::disk_file(file->folder_descriptor(), file->name, file->policy).size());
      }
      found.push_back(file->path.substr(folder_.string().size()) + ": " + outcome);
    }
    return found;
  }

  std::optional<scanner::walker> files_;
};

// What moved was done with; the folders above it are still the ones that were listed.
TEST_F(ClosedFolders, AreReachedThoughAFolderBelowThemMoved) {
  fs::rename(folder_ / "tree/a/a", folder_ / "moved");  // its ".." is now the top folder
  std::vector<std::string> expected;
  for (int level = 20; level > 1; --level) {
    std::string path = "/tree";
    for (int i = 0; i < level; ++i) path += "/a";
    expected.push_back(path + "/b.js: 0");
  }
  expected.push_back("/tree/a/b.js: 6");
  expected.push_back("/tree/c.js: 10");
  EXPECT_EQ(rest(), expected);
}

TEST_F(ClosedFolders, AreRefusedWhenNoWayLeadsToThem) {
  fs::rename(folder_ / "tree/a/a", folder_ / "moved");
  fs::rename(folder_ / "tree/a", folder_ / "gone");
  write("tree/a/b.js", "not the file that was listed");
  const std::vector<std::string> found = rest();
  EXPECT_THAT(found, testing::Contains("/tree/a/b.js: cannot open: a folder on its path was "
                                       "moved during the scan"));
  EXPECT_EQ(found.back(), "/tree/c.js: 10");
}

}  // namespace
