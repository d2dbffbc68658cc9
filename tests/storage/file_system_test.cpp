// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "storage/file_system.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "storage/game_info.h"
#include "storage/language.h"
#include "storage/simulator_strings.h"
#include "tests/support/package_fixture.h"
#include "tests/support/zip_builder.h"

namespace lk {
namespace {

using test::Description;
using test::OnePixelBmp;
using test::ZipMember;

// The base package's strings: a NAME, LOCALE and INDEX header, then the [STRINGS] entries, all
// with CRLF line ends. INDEX 10 places English between Deutsch (5) and Zulu (20) in the sorting
// test.
const std::string BaseStrings =
    "NAME = \"English\"\r\nLOCALE = 0409\r\nINDEX = 10\r\n[STRINGS]\r\nSVolume = \"Volume\"\r\nSBack = \"Back\"\r\n"
    "SInstructionFire1 = \"Catch them all\"\r\nSInstructionNotFound = \"No instructions\"\r\n";

// Builds packages in the folder PackageFolder provides. TearDown clears the shared
// SimulatorStrings before the base teardown, so no test sees strings left by another test's file
// system.
class FileSystem : public test::PackageFolder {
 public:
  void TearDown() override {
    SimulatorStrings.reset();
    PackageFolder::TearDown();
  }

  // The two buttons get distinct colors, blue for Back and green for Ok, so a decoded pixel tells
  // which package supplied the picture. extra is taken by value, so the caller's list stays as it
  // was.
  void BasePackage(std::vector<ZipMember> extra = {}) {
    extra.push_back({"Strings.txt", BaseStrings});
    extra.push_back({"Buttons/Back_0.bmp", OnePixelBmp(0x0000FF)});
    extra.push_back({"Buttons/Ok_0.bmp", OnePixelBmp(0x00FF00)});
    Package("Base/Base.lkp", extra);
  }
  std::string Game(const std::string& file, const std::string& name, const std::string& model) {
    return Package("Games/" + file, {{"Preview1.bmp", OnePixelBmp(0)},
                                     {"Preview2.bmp", OnePixelBmp(0)},
                                     {"Game.cfg", Description(name, model)}});
  }
  // A Base package whose Strings.txt has the given header and an empty [STRINGS] section.
  std::string Language(const std::string& file, const std::string& header, std::vector<ZipMember> extra = {}) {
    extra.push_back({"Strings.txt", header + "[STRINGS]\r\n"});
    return Package("Base/" + file, extra);
  }
};

std::vector<std::string> GameNames(const TSimulatorFileSystem& fs) {
  std::vector<std::string> names;
  for (int32_t i = 0; i < fs.GameCount(); ++i) names.push_back(fs.Games(i).Name);
  return names;
}

// Languages are reordered by sorting, so tests look them up by name. A miss records a failure and
// returns -1.
int32_t LanguageNamed(const TSimulatorFileSystem& fs, const std::string& name) {
  for (int32_t i = 0; i < fs.LanguageCount(); ++i)
    if (fs.Languages(i).Name == name) return i;
  ADD_FAILURE() << "no language " << name;
  return -1;
}

// Only .lkp files count, in either letter case. notes.zip is not listed, and BASE.LKP is skipped
// even in Games, so four games remain. They are ordered by model number, not by text: 0, 0, 2, 10,
// where text order would put "10" before "2".
TEST_F(FileSystem, ListsGamesByTheNumberInTheirModelAndSkipsBaseLkp) {
  BasePackage();
  Game("a.lkp", "Ten", "LK-GAME-10");
  Game("b.lkp", "Two", "LK-GAME-2");
  Game("c.LKP", "Short", "LK-GAME");      // eight characters or fewer: 0
  Game("d.lkp", "Letters", "LK-GAME-x1");  // no number: 0
  Game("BASE.LKP", "Imposter", "LK-GAME-5");
  Package("Games/notes.zip", {{"Game.cfg", Description("Zipped", "LK-GAME-1")}});
  const TSimulatorFileSystem fs(AppPath());
  const std::vector<std::string> names = GameNames(fs);
  ASSERT_EQ(names.size(), 4u);
  // Equal numbers have no defined order.
  EXPECT_TRUE((names[0] == "Short" && names[1] == "Letters") || (names[0] == "Letters" && names[1] == "Short"));
  EXPECT_EQ(names[2], "Two");
  EXPECT_EQ(names[3], "Ten");
  // Index 2 is "Two" once the two zero-numbered games come first.
  const TGameInfo& two = fs.Games(2);
  EXPECT_EQ(two.Model, "LK-GAME-2");
  EXPECT_EQ(two.Manufacturer, "Maker");
  EXPECT_EQ(two.Programmer, "Pr");
  EXPECT_EQ(two.Preview1Index, -1);
  EXPECT_EQ(two.Preview2Name, "Preview2.bmp");
}

// The number is read from index 8 on. "LK-GAME-" has exactly eight characters and so gives 0, and
// "4x" is not a whole number, so it gives 0 too. A sign is accepted, so "-7" gives -7, and a
// leading zero is dropped.
TEST_F(FileSystem, ModelNumberIsTheTextFromTheNinthCharacter) {
  const std::pair<const char*, int32_t> cases[] = {
      {"LK-GAME-01", 1}, {"LK-GAME-42", 42}, {"LK-GAME-", 0}, {"LK-GAME-4x", 0}, {"", 0}, {"ABCDEFGH-7", -7},
  };
  for (const auto& [model, number] : cases) EXPECT_EQ(ModelNumber(model), number) << model;
}

// Languages sort by INDEX: 5, 10, 20, then Aaa at the default 1000. LOCALE is read as hex, so 0407
// becomes 0x407. English lives in Base.lkp, so its archive is the base package itself. Zulu has
// Flag2.bmp without Flag1.bmp, so it gets neither flag name.
TEST_F(FileSystem, SortsLanguagesByIndexAndFindsTheirFlags) {
  BasePackage();
  Game("a.lkp", "Game", "LK-GAME-01");
  Language("Deutsch.lkp", "NAME = \"Deutsch\"\r\nLOCALE = 0407\r\nINDEX = 5\r\n",
           {{"Flag1.bmp", OnePixelBmp(1)}, {"Flag2.bmp", OnePixelBmp(2)}});
  Language("Zulu.lkp", "NAME = \"Zulu\"\r\nINDEX = 20\r\n", {{"Flag2.bmp", OnePixelBmp(2)}});
  Language("Aaa.lkp", "NAME = \"Aaa\"\r\n");  // no INDEX: 1000
  const TSimulatorFileSystem fs(AppPath());
  std::vector<std::string> names;
  for (int32_t i = 0; i < fs.LanguageCount(); ++i) names.push_back(fs.Languages(i).Name);
  EXPECT_EQ(names, (std::vector<std::string>{"Deutsch", "English", "Zulu", "Aaa"}));

  const TLanguage& deutsch = fs.Languages(0);
  EXPECT_EQ(deutsch.Locale, 0x407);
  EXPECT_FALSE(deutsch.Shared());
  EXPECT_EQ(deutsch.FlagPicture1, "Flag1.bmp");
  EXPECT_EQ(deutsch.FlagPicture2, "Flag2.bmp");
  EXPECT_EQ(deutsch.FlagImage1, -1);
  EXPECT_TRUE(fs.Languages(1).Shared());
  EXPECT_EQ(&fs.Languages(1).Archive(), &fs.BasePackage());
  EXPECT_EQ(fs.Languages(2).FlagPicture1, "");  // Flag2.bmp alone does not count
  EXPECT_EQ(fs.Languages(2).FlagPicture2, "");
}

// The language package's member differs in letter case and is stored through test::Packed, yet it
// still replaces the base's blue Back picture with red. Ok, absent from Deutsch, falls back to the
// base's green. SetLanguage also records its index in Configuration.
TEST_F(FileSystem, PrefersThePicturesOfTheCurrentLanguage) {
  BasePackage();
  Game("a.lkp", "Game", "LK-GAME-01");
  Language("Deutsch.lkp", "NAME = \"Deutsch\"\r\n",
           {{"buttons/BACK_0.bmp", test::Packed(OnePixelBmp(0xFF0000))}});  // packed, and named in other letter case
  TSimulatorFileSystem fs(AppPath());
  fs.SetLanguage(LanguageNamed(fs, "Deutsch"));
  EXPECT_TRUE(fs.IsLocalizedFile("Buttons/Back_0.bmp"));
  EXPECT_EQ(fs.LoadGraphic("Buttons/Back_0.bmp").pixels, std::vector<uint32_t>{0xFF0000});
  EXPECT_EQ(fs.LoadGraphic("Buttons/Ok_0.bmp").pixels, std::vector<uint32_t>{0x00FF00});
  fs.SetLanguage(LanguageNamed(fs, "English"));
  EXPECT_EQ(Configuration->LanguageIndex, LanguageNamed(fs, "English"));
  EXPECT_EQ(fs.LoadGraphic("Buttons/Back_0.bmp").pixels, std::vector<uint32_t>{0x0000FF});
  Configuration->LanguageIndex = -1;
  EXPECT_FALSE(fs.IsLocalizedFile("Strings.txt"));
}

// A string is looked up in the language first, then in the base. Instruction texts come only from
// the language: SInstructionFire1 exists only in the base, so with Deutsch it comes back as its
// own key. SInstructionNotFound is still taken from the base.
TEST_F(FileSystem, StringsComeFromTheLanguageThenTheBaseWithInstructionsOnlyFromTheLanguage) {
  BasePackage();
  Game("a.lkp", "Game", "LK-GAME-01");
  Package("Base/Deutsch.lkp", {{"Strings.txt", "NAME = \"Deutsch\"\r\n[STRINGS]\r\nSVolume = \"Lautstaerke\"\r\n"
                                               "SInstructionOcean1 = \"Tauchen\"\r\n"}});
  TSimulatorFileSystem fs(AppPath());
  fs.SetLanguage(LanguageNamed(fs, "Deutsch"));
  EXPECT_EQ(GetString("SVolume"), "Lautstaerke");
  EXPECT_EQ(GetString("SBack"), "Back");
  EXPECT_EQ(GetString("SInstructionOcean1"), "Tauchen");
  EXPECT_EQ(GetString("SInstructionFire1"), "SInstructionFire1");
  EXPECT_EQ(GetString("SInstructionNotFound"), "No instructions");
  // The base package as the current language supplies its own instruction texts.
  fs.SetLanguage(LanguageNamed(fs, "English"));
  EXPECT_EQ(GetString("SVolume"), "Volume");
  EXPECT_EQ(GetString("SInstructionFire1"), "Catch them all");
}

// Each kind of damaged game package is passed over while the good one stays listed. The two
// failures of the archive form share one reason. A missing description gives a text without the
// path.
TEST_F(FileSystem, BadGamePackagesArePassedOverWithTheirReasonsAndTheGoodOnesStay) {
  BasePackage();
  Game("good.lkp", "Good", "LK-GAME-01");
  const std::string games = root_.string() + "/Games/";
  std::ofstream(games + "empty.lkp");
  // A named pipe exists but is not a regular file.
  ASSERT_EQ(mkfifo((games + "fifo.lkp").c_str(), 0644), 0);
  std::ofstream(games + "text.lkp") << "not a zip";
  const std::string whole = test::BuildZip({{"Game.cfg", Description("Cut", "LK-GAME-02")}});
  // Half of a valid archive loses the directory at its end.
  std::ofstream(games + "cut.lkp", std::ios::binary) << whole.substr(0, whole.size() / 2);
  Package("Games/nocfg.lkp", {{"Preview1.bmp", OnePixelBmp(0)}});
  // The description is cut to 12 bytes, under a .CFG name in capitals.
  Package("Games/short.lkp", {{"x.CFG", Description("G", "LK").substr(0, 12)}});
  Package("Games/preview.lkp", {{"Preview1.bmp", "BM not a picture"}, {"Game.cfg", Description("P", "LK-GAME-03")}});
  // Only Preview1.bmp is present, so Preview2.bmp is the missing one.
  Package("Games/nopreview.lkp", {{"Preview1.bmp", OnePixelBmp(0)}, {"Game.cfg", Description("N", "LK-GAME-04")}});

  const TSimulatorFileSystem fs(AppPath());
  EXPECT_EQ(GameNames(fs), std::vector<std::string>{"Good"});
  const std::string notAnArchive = "not a ZIP archive of one part, or cut short (no directory at the end of the file)";
  std::map<std::string, std::pair<std::string, std::string>> expected = {
      {"empty.lkp", {"Cannot open game " + games + "empty.lkp", "the file is empty"}},
      {"fifo.lkp", {"Cannot open game " + games + "fifo.lkp", "not a regular file"}},
      {"text.lkp", {"Cannot open game " + games + "text.lkp", notAnArchive}},
      {"cut.lkp", {"Cannot open game " + games + "cut.lkp", notAnArchive}},
      {"nocfg.lkp", {"Cannot find config file in zip-file", "it has no game description (no .cfg member)"}},
      {"short.lkp", {"Cannot open game " + games + "short.lkp", "the description is cut short"}},
      {"preview.lkp",
       {"Cannot open game " + games + "preview.lkp", "the preview \"Preview1.bmp\" cannot be decoded ("}},
      {"nopreview.lkp",
       {"Cannot open game " + games + "nopreview.lkp", "the preview \"Preview2.bmp\" is missing from the package"}},
  };
  // Sizes must match before the loop, so each passed-over entry maps to exactly one expectation.
  ASSERT_EQ(fs.PassedOver().size(), expected.size());
  const std::string log = LogText();
  for (const PassedOverPackage& package : fs.PassedOver()) {
    const std::string file = std::filesystem::path(package.path).filename().string();
    SCOPED_TRACE(file);
    ASSERT_EQ(expected.count(file), 1u);
    EXPECT_EQ(package.path, games + file);
    EXPECT_EQ(package.text, expected[file].first);
    // Reasons are matched by prefix, because the undecodable preview's reason continues after "("
    // with the decoder's own text.
    EXPECT_EQ(package.reason.rfind(expected[file].second, 0), 0u) << package.reason;
    // Each entry also appears in the log as "Passed over path: reason" with CRLF, and in
    // PassedOverText set between carriage returns.
    EXPECT_NE(log.find("Passed over " + package.path + ": " + package.reason + "\r\n"), std::string::npos) << log;
    EXPECT_NE(PassedOverText(fs.PassedOver()).find("\r" + package.path + ": " + package.reason + "\r"),
              std::string::npos);
  }
}

// With no good game, the constructor ends the process with code 1 and lists every bad package.
// EXPECT_EXIT runs it in a child process. The first pattern lets either file come first and uses
// (.|\n)* to span lines; the second checks the fifo's line alone.
TEST_F(FileSystem, WhenEveryGamePackageIsBadTheProgramEndsListingThemAll) {
  BasePackage();
  const std::string games = root_.string() + "/Games/";
  std::ofstream(games + "empty.lkp");
  ASSERT_EQ(mkfifo((games + "fifo.lkp").c_str(), 0644), 0);
  // Folder order is not ours to know: either may come first.
  EXPECT_EXIT(TSimulatorFileSystem{AppPath()}, ::testing::ExitedWithCode(1),
              "Cannot open game .*(empty|fifo)\\.lkp\n(.|\n)*empty\\.lkp: the file is empty");
  EXPECT_EXIT(TSimulatorFileSystem{AppPath()}, ::testing::ExitedWithCode(1),
              test::Literally(games + "fifo.lkp: not a regular file"));
}

// Each case starts from empty Base and Games folders, so packages from the previous case cannot
// change which failure is reported.
TEST_F(FileSystem, StartUpFailuresEndTheProgramWithTheirTexts) {
  // A portable folder is the user's own: the text names its Games folder, where packages go.
  const std::string noGames =
      "Cannot find games-files (*.lkp). Please, copy them to the \"Games\" folder " + AppPath() + "Games/";
  struct Case {
    const char* name;
    std::function<std::string(FileSystem&)> prepare;  // returns the expected text
  };
  const Case cases[] = {
      {"no base package", [](FileSystem& t) { t.Game("a.lkp", "G", "LK-GAME-01"); return std::string("Cannot open zip-file Base.lkp"); }},
      {"empty Games folder", [&](FileSystem& t) { t.BasePackage(); return noGames; }},
      {"only BASE.LKP in Games", [&](FileSystem& t) { t.BasePackage(); t.Game("BASE.LKP", "G", "LK-GAME-01"); return noGames; }},
      {"damaged game package", [](FileSystem& t) {
         t.BasePackage();
         // Plain text under a .lkp name, so it opens as no archive.
         const std::string path = t.root_.string() + "/Games/bad.lkp";
         std::ofstream(path) << "not a zip";
         return "Cannot open game " + path;
       }},
      {"game without a description", [](FileSystem& t) {
         t.BasePackage();
         t.Package("Games/a.lkp", {{"Preview1.bmp", OnePixelBmp(0)}});
         return std::string("Cannot find config file in zip-file");
       }},
      {"description shorter than nine fields", [](FileSystem& t) {
         t.BasePackage();
         // Twelve bytes hold fewer than the nine leading text fields.
         return "Cannot open game " + t.Package("Games/a.lkp", {{"x.CFG", Description("G", "LK").substr(0, 12)}});
       }},
      {"base file without strings", [](FileSystem& t) {
         t.BasePackage();
         t.Game("a.lkp", "G", "LK-GAME-01");
         // Fr.lkp holds only a flag, with no Strings.txt.
         return "Cannot find strings file in zip-file " + t.Package("Base/Fr.lkp", {{"Flag1.bmp", OnePixelBmp(0)}});
       }},
      {"base file whose locale is no number", [](FileSystem& t) {
         t.BasePackage();
         t.Game("a.lkp", "G", "LK-GAME-01");
         // The LOCALE value is not a hex number.
         return "Cannot base-file " + t.Language("Fr.lkp", "LOCALE = French\r\n");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(root_ / "Base");
    std::filesystem::remove_all(root_ / "Games");
    std::filesystem::create_directories(root_ / "Base");
    std::filesystem::create_directories(root_ / "Games");
    const std::string text = c.prepare(*this);
    EXPECT_EXIT(TSimulatorFileSystem{AppPath()}, ::testing::ExitedWithCode(1), test::Literally(text));
  }
}

}  // namespace
}  // namespace lk
