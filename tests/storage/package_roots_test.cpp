// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The file system over several package roots: the user's packages beside the program's own, the user's copy
// winning a name clash, the base package only from the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "storage/file_system.h"
#include "storage/game_info.h"
#include "storage/language.h"
#include "storage/simulator_strings.h"
#include "tests/support/package_fixture.h"

namespace lk {
namespace {

using test::Description;
using test::OnePixelBmp;

// Lays out a program root and a user root, each with Base and Games folders, and gives the program
// root the base package with English at index 10.
class PackageRoots : public test::PackageFolder {
 public:
  void SetUp() override {
    PackageFolder::SetUp();
    // The program's packages below "program/", the user's below "user/" (root_ itself stays for the log).
    for (const char* folder : {"program/Base", "program/Games", "user/Base", "user/Games"})
      std::filesystem::create_directories(root_ / folder);
    Package("program/Base/Base.lkp", {{"Strings.txt", "NAME = \"English\"\r\nINDEX = 10\r\n[STRINGS]\r\n"}});
  }
  // SimulatorStrings is reset so its state does not carry into the next test.
  void TearDown() override {
    SimulatorStrings.reset();
    PackageFolder::TearDown();
  }

  // Starts from the portable folders of program/ and turns them into the installed form, listing
  // the user root first and then the program root.
  TProgramFolders Folders() const {
    TProgramFolders folders = PortableFolders(AppPath() + "program/");
    folders.Portable = false;
    folders.PackageRoots = {AppPath() + "user/", AppPath() + "program/"};
    return folders;
  }
  // A game package holds two previews and a Game.cfg built from the name and the model.
  void Game(const std::string& relative, const std::string& name, const std::string& model) {
    Package(relative,
            {{"Preview1.bmp", OnePixelBmp(0)}, {"Preview2.bmp", OnePixelBmp(0)}, {"Game.cfg", Description(name, model)}});
  }
  void Language(const std::string& relative, const std::string& name, const std::string& index) {
    Package(relative, {{"Strings.txt", "NAME = \"" + name + "\"\r\nINDEX = " + index + "\r\n[STRINGS]\r\n"}});
  }
};

// Name clashes are matched without case, so FIRE.lkp wins over fire.lkp and deutsch.LKP over
// Deutsch.lkp. A user's Base.lkp is only logged as passed over, so the base package stays the
// program's.
TEST_F(PackageRoots, TheUsersPackagesJoinTheProgramsAndWinANameClash) {
  Game("program/Games/fire.lkp", "Installed fire", "LK-GAME-01");
  Game("program/Games/ocean.lkp", "Installed ocean", "LK-GAME-02");
  Game("user/Games/FIRE.lkp", "User's fire", "LK-GAME-01");
  Game("user/Games/extra.lkp", "User's extra", "LK-GAME-07");
  Language("program/Base/Deutsch.lkp", "Deutsch (installed)", "20");
  Language("user/Base/deutsch.LKP", "Deutsch (user)", "20");
  Language("user/Base/Suomi.lkp", "Suomi", "30");
  Package("user/Base/Base.lkp", {{"Strings.txt", "NAME = \"Impostor\"\r\n[STRINGS]\r\n"}});

  const TSimulatorFileSystem fs(Folders());
  std::vector<std::string> games;
  for (int32_t i = 0; i < fs.GameCount(); ++i) games.push_back(fs.Games(i).Name);
  // The user's fire takes the first place, ahead of the program's ocean, and the user-only extra
  // comes last.
  EXPECT_EQ(games, (std::vector<std::string>{"User's fire", "Installed ocean", "User's extra"}));
  std::vector<std::string> languages;
  for (int32_t i = 0; i < fs.LanguageCount(); ++i) languages.push_back(fs.Languages(i).Name);
  // English comes from the base package and stays first.
  EXPECT_EQ(languages, (std::vector<std::string>{"English", "Deutsch (user)", "Suomi"}));
  EXPECT_EQ(fs.BasePackage().Path(), AppPath() + "program/Base/Base.lkp");

  const std::string log = LogText();
  EXPECT_NE(log.find("Using " + AppPath() + "user/Games/FIRE.lkp instead of " + AppPath() +
                     "program/Games/fire.lkp"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("Using " + AppPath() + "user/Base/deutsch.LKP instead of " + AppPath() +
                     "program/Base/Deutsch.lkp"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("Passed over " + AppPath() + "user/Base/Base.lkp"), std::string::npos) << log;
}

// A user root that does not exist is skipped, not treated as an error.
TEST_F(PackageRoots, AMissingUserFolderHoldsNothing) {
  std::filesystem::remove_all(root_ / "user");
  Game("program/Games/fire.lkp", "Installed fire", "LK-GAME-01");
  const TSimulatorFileSystem fs(Folders());
  ASSERT_EQ(fs.GameCount(), 1);
  EXPECT_EQ(fs.Games(0).Name, "Installed fire");
}

// With no game anywhere, the message points at the first root's Games folder, which is the user's.
TEST_F(PackageRoots, WithoutAnyGameTheTextNamesTheUsersGamesFolderNotTheInstallation) {
  EXPECT_EXIT(TSimulatorFileSystem{Folders()}, ::testing::ExitedWithCode(1),
              test::Literally("Cannot find games-files (*.lkp). Please, copy them to the \"Games\" folder " +
                              AppPath() + "user/Games/"));
}

// Games match by file name without its extension or by model, both ignoring case. The display
// name, the full file name, an empty string and a model prefix do not match. Ocean gets index 1
// although it lies in the user root.
TEST_F(PackageRoots, GamesAndLanguagesByName) {
  Game("program/Games/fire.lkp", "SNameFire", "LK-GAME-01");
  Game("user/Games/Ocean.lkp", "SNameOcean", "LK-GAME-02");
  Language("program/Base/Deutsch.lkp", "Deutsch", "20");
  const TSimulatorFileSystem fs(Folders());
  const std::pair<const char*, int32_t> games[] = {
      {"fire", 0}, {"FIRE", 0}, {"lk-game-01", 0}, {"ocean", 1}, {"LK-GAME-02", 1},
      {"fire.lkp", -1}, {"SNameFire", -1}, {"", -1}, {"LK-GAME-0", -1},
  };
  for (const auto& [name, index] : games) EXPECT_EQ(fs.GameNamed(name), index) << name;
  const std::pair<const char*, int32_t> languages[] = {
      {"English", 0}, {"english", 0}, {"DEUTSCH", 1}, {"Deutsch.lkp", -1}, {"Francais", -1},
  };
  // Languages match their NAME without case, and English from the base package is index 0.
  for (const auto& [name, index] : languages) EXPECT_EQ(fs.LanguageNamed(name), index) << name;
}

}  // namespace
}  // namespace lk
