// The walker of tessalin-scan on its own, so that a test can change the tree between two steps.
#include "scanner/command/walker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

TEST_F(Walker, DoesNotFollowAFolderThatBecomesALinkOnceListed) {
  write("tree/1.js", "listed first");
  write("tree/sub/2.js", "listed last");
  scanner::walker files({at("tree")});
  EXPECT_EQ(files.next()->path, at("tree/1.js"));

  replace_by_link("tree/sub");
  const auto swapped = files.next();
  ASSERT_TRUE(swapped);
  EXPECT_EQ(swapped->path, at("tree/sub"));
  EXPECT_THAT(swapped->error, HasSubstr("cannot list the folder"));
  EXPECT_FALSE(files.next());
}

TEST_F(Walker, OpensAFileInTheFolderThatWasListed) {
  write("tree/sub/1.js", "listed first");
  write("tree/sub/2.js", "listed last");
  scanner::walker files({at("tree")});
  EXPECT_EQ(files.next()->path, at("tree/sub/1.js"));

  replace_by_link("tree/sub");
  const auto file = files.next();
  ASSERT_TRUE(file);
  EXPECT_EQ(file->path, at("tree/sub/2.js"));
  EXPECT_EQ(scanner::disk_file(file->folder_descriptor(), file->name, file->policy).size(), 11);
}

// Deep enough that the folders at the top are closed by the time the walker comes back to them.
TEST_F(Walker, RefusesAFolderThatMovedWhileItWasClosed) {
  fs::path chain = "tree";
  for (int level = 0; level < 40; ++level) {
    chain /= "a";
    write(chain / "b.js", "");
  }
  write("b.js", "not the file that was listed");
  scanner::walker files({at("tree")});
  std::vector<std::string> paths;
  while (paths.size() < 20) paths.push_back(files.next()->path);

  fs::rename(folder_ / "tree/a/a", folder_ / "moved");  // its ".." is now the top folder
  std::vector<std::string> errors;
  while (const auto file = files.next()) {
    if (!file->error.empty()) errors.push_back(file->path + ": " + file->error);
  }
  EXPECT_THAT(errors, testing::Contains(at("tree/a/b.js") + ": cannot open: a folder on its path "
                                                            "was moved during the scan"));
}

}  // namespace
