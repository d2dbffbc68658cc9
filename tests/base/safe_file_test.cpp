// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Opening files on disk: only regular files are read (a FIFO must not make the reader wait), new files are
// never created through a link, and appending never follows one.
#include "base/safe_file.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace lk {
namespace {

namespace fs = std::filesystem;

// The folder is cleared before each test as well as after, so leftovers from an interrupted run
// cannot change a result.
class SafeFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(::testing::TempDir()) /
              ("safe_file_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  std::string Path(const char* name) const { return (folder_ / name).string(); }
  // Reads through ifstream, which follows links, so a test can check what a link's target holds.
  static std::string Read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }

  fs::path folder_;
};

// Only a regular file, reached directly or through a symlink, is read. A FIFO, a folder and a
// device are refused with "not a regular file".
TEST_F(SafeFileTest, ReadsRegularFilesAndRefusesEverythingElse) {
  std::ofstream(Path("plain")) << "content";
  fs::create_symlink(Path("plain"), Path("link"));
  ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0644), 0);
  fs::create_directory(Path("folder"));
  EXPECT_EQ(ReadWholeFile(Path("plain"), 100), "content");
  EXPECT_EQ(ReadWholeFile(Path("link"), 100), "content") << "a link to a regular file reads it";
  // A limit equal to the file's 7 bytes is allowed; the case with limit 6 below is refused.
  EXPECT_EQ(ReadWholeFile(Path("plain"), 7), "content");

  struct Case {
    std::string path;
    size_t limit;
    std::string message;
  };
  const Case cases[] = {
      {Path("fifo"), 100, Path("fifo") + ": not a regular file"},
      {Path("folder"), 100, Path("folder") + ": not a regular file"},
      {"/dev/zero", 100, "/dev/zero: not a regular file"},
      {Path("missing"), 100, Path("missing") + ": cannot open: No such file or directory"},
      {Path("plain"), 6, Path("plain") + ": file too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    try {
      ReadWholeFile(c.path, c.limit);
      ADD_FAILURE() << "read";
    } catch (const EFileError& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
    }
  }
}

TEST_F(SafeFileTest, NewFilesReplaceWhatIsThereWithoutWritingThroughIt) {
  const std::string victim = Path("victim");
  // Each case leaves something at the path first: a symlink to the victim, a hard link to it, a
  // stale file, or nothing.
  const std::function<void(const std::string&)> leftovers[] = {
      [&](const std::string& p) { fs::create_symlink(victim, p); },
      [&](const std::string& p) { fs::create_hard_link(victim, p); },
      [&](const std::string& p) { std::ofstream(p) << "stale"; },
      [](const std::string&) {},
  };
  for (const auto& leave : leftovers) {
    std::ofstream(victim) << "keep me";
    const std::string path = Path("new.tmp");
    fs::remove(path);
    leave(path);
    {
      const TFileHandle file = CreateNewFile(path);
      const std::string text = "fresh";
      WriteAll(file, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), path);
    }
    EXPECT_EQ(Read(path), "fresh");
    EXPECT_EQ(Read(victim), "keep me");
    // A link count of 1 shows the new file is its own inode, not one shared with the victim.
    EXPECT_EQ(fs::hard_link_count(path), 1u);
    EXPECT_FALSE(fs::is_symlink(path));
  }
}

// Appending adds to an existing file, shown by two opens giving two lines. A symlink or FIFO at
// the path is refused, and the link's target stays as it was.
TEST_F(SafeFileTest, AppendingNeverFollowsALinkNorOpensAFifo) {
  const std::string list = Path("list");
  for (int i = 0; i < 2; ++i) {
    const TFileHandle file = OpenForAppending(list);
    WriteAll(file, std::span(reinterpret_cast<const uint8_t*>("line\n"), 5), list);
  }
  EXPECT_EQ(Read(list), "line\nline\n");

  std::ofstream(Path("victim")) << "keep me";
  fs::create_symlink(Path("victim"), Path("linked"));
  EXPECT_THROW(OpenForAppending(Path("linked")), EFileError);
  EXPECT_EQ(Read(Path("victim")), "keep me");
  ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0644), 0);
  EXPECT_THROW(OpenForAppending(Path("fifo")), EFileError);
}

// The write is checked with no file, with a longer old file, and with a symlink at the path. Each
// time the path ends as a regular file with exactly the new bytes and the mode asked for.
TEST_F(SafeFileTest, ADurableWriteReplacesTheFileOrALinkThereAndLeavesNothingElse) {
  const std::string victim = Path("victim");
  const std::string path = Path("settings");
  std::ofstream(victim) << "keep me";
  const std::function<void()> before[] = {
      [] {},
      [&] { std::ofstream(path) << "old content that is longer"; },
      [&] { fs::create_symlink(victim, path); },
  };
  for (const auto& prepare : before) {
    fs::remove(path);
    prepare();
    WriteFileDurably(path, std::string_view("new"), 0640);
    EXPECT_EQ(Read(path), "new");
    EXPECT_EQ(Read(victim), "keep me");
    EXPECT_FALSE(fs::is_symlink(path));
    // Mode 0640 means read and write for the owner and read for the group.
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder_)) ++entries;
    // Exactly two entries remain, so no temporary file is left behind.
    EXPECT_EQ(entries, 2u) << "the file and the victim, no temporary file";
  }
  try {
    // A missing folder fails while creating the temporary file, and the message names the path and
    // the system's reason.
    WriteFileDurably(Path("missing/settings"), std::string_view("new"));
    ADD_FAILURE() << "written";
  } catch (const EFileError& error) {
    EXPECT_EQ(std::string(error.what()),
              Path("missing/settings") + ": cannot create a temporary file: No such file or directory");
  }
}

}  // namespace
}  // namespace lk
