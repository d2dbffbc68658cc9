// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Folder listing by mask and dynamic libraries.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/dynamic_library.h"
#include "platform/folder.h"

namespace lk {
namespace {

// The cases pin the mask rules. Case is ignored both ways, "*" may match nothing (".lkp" against
// "*.LKP", "" against "*"), "?" needs exactly one character, and the mask must cover the whole
// name, so "fire.lkp.bak" fails. The last case sets many stars against a long run of a's ending in
// "b" and must still come back false.
TEST(MatchesMask, StarAndQuestionMarkWithoutRegardToCase) {
  struct Case {
    const char* name;
    const char* mask;
    bool matches;
  };
  const Case cases[] = {
      {"Fire.lkp", "*.LKP", true},     {"FIRE.LKP", "*.lkp", true},   {"fire.lkp.bak", "*.LKP", false},
      {"fire.lk", "*.LKP", false},     {".lkp", "*.LKP", true},       {"a.b.lkp", "*.lkp", true},
      {"x", "?", true},                {"", "?", false},              {"", "*", true},
      {"abc", "a*c", true},            {"abcbc", "a*bc", true},       {"abd", "a*c", false},
      {"Base.lkp", "Base.lkp", true},  {"aaaaaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*a*a*a*c", false},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchesMask(c.name, c.mask), c.matches) << c.name << " " << c.mask;
}

TEST(ListFiles, RegularFilesMatchingTheMaskSorted) {
  const auto folder = std::filesystem::temp_directory_path() / "lk_list_files_test";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / "sub.lkp");
  for (const char* name : {"b.LKP", "a.lkp", "c.txt", "D.Lkp"}) std::ofstream(folder / name) << "x";
  // "D.Lkp" comes before "a.lkp" because upper-case letters sort before lower-case ones byte by
  // byte. The folder "sub.lkp" matches the mask but is left out because only regular files are
  // listed.
  EXPECT_EQ(ListFiles(folder.string(), "*.LKP"), (std::vector<std::string>{"D.Lkp", "a.lkp", "b.LKP"}));
  // A folder that does not exist gives an empty list.
  EXPECT_TRUE(ListFiles((folder / "missing").string(), "*.LKP").empty());
  std::filesystem::remove_all(folder);
}

TEST(DynamicLibraryLoad, FindsExportsAndReportsFailures) {
  std::string error;
  // Load fills error with the reason when it fails, so the assertion prints it.
  auto library = DynamicLibrary::Load(LUMATIK_TEST_LIBRARY, &error);
  ASSERT_TRUE(library) << error;
  // Lookup with a function type gives a typed pointer to the export. Symbol gives a null pointer
  // for a name the library does not export.
  auto* answer = library->Lookup<int()>("LkTestAnswer");
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer(), 42);
  EXPECT_EQ(library->Symbol("NoSuchExport"), nullptr);

  // A failed load is falsy, and its message names the path it tried.
  EXPECT_FALSE(DynamicLibrary::Load("/nonexistent/library.so", &error));
  EXPECT_NE(error.find("library.so"), std::string::npos) << error;
}

}  // namespace
}  // namespace lk
