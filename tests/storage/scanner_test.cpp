// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "storage/scanner.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace lk {
namespace {

class Scanner : public ::testing::Test {
 protected:
  void SetUp() override {
    // A folder of each test's own: the tests of this fixture run side by side.
    root_ = (std::filesystem::path(::testing::TempDir()) /
             (std::string("scanner_test_") + ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                .string() +
            "/";
    // Clearing first means files left by an earlier run that stopped before TearDown cannot add
    // entries to the expected lists.
    std::filesystem::remove_all(root_);
    for (const char* folder : {"Sub", "Sub/Deeper"}) std::filesystem::create_directories(root_ + folder);
    // The extensions vary in letter case so that the mask "*.LKP" in Scan checks case-insensitive
    // matching; notes.txt must never match, and the content "x" only makes each file exist.
    for (const char* file : {"b.lkp", "A.LKP", "notes.txt", "Sub/c.Lkp", "Sub/Deeper/d.lkp", ".hidden.lkp"})
      std::ofstream(root_ + file) << "x";
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  // Records every callback as "file X" or "dir X", with X relative to root_, in call order, so
  // tests can compare both what was reported and the order. substr(root_.size()) relies on each
  // reported path starting with root_, which ends in "/".
  std::vector<std::string> Scan(bool recursive) {
    std::vector<std::string> seen;
    TVemloScanner scanner;
    scanner.Mask = "*.LKP";
    scanner.Recursive = recursive;
    scanner.OnFile = [&](TVemloScanner&, const std::string& path) { seen.push_back("file " + path.substr(root_.size())); };
    scanner.OnDirectory = [&](TVemloScanner&, const std::string& path) { seen.push_back("dir " + path.substr(root_.size())); };
    scanner.Scan(root_);
    return seen;
  }

  std::string root_;
};

TEST_F(Scanner, ReportsMatchingFilesIgnoringCaseThenFolders) {
  // The expected lists show files before sub-folders, hidden dot-files reported, and notes.txt
  // never reported. Without recursion "dir Sub" is still reported but nothing inside it; with
  // recursion each folder's contents follow its own "dir" entry.
  EXPECT_EQ(Scan(false), (std::vector<std::string>{"file .hidden.lkp", "file A.LKP", "file b.lkp", "dir Sub"}));
  EXPECT_EQ(Scan(true), (std::vector<std::string>{"file .hidden.lkp", "file A.LKP", "file b.lkp", "dir Sub",
                                                  "file Sub/c.Lkp", "dir Sub/Deeper", "file Sub/Deeper/d.lkp"}));
}

TEST_F(Scanner, AMissingFolderHoldsNothing) {
  TVemloScanner scanner;
  int calls = 0;
  scanner.OnFile = [&](TVemloScanner&, const std::string&) { ++calls; };
  // The folder is never created; the test expects no callbacks, and an exception escaping Scan
  // would also fail it.
  scanner.Scan(root_ + "Nowhere/");
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace lk
