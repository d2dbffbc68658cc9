// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The information, instruction, credits and exit pages on the headless backend, over three fixture games
// ("Fixture game 01" to "03") and string tables written by each test.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/log.h"
#include "config/configuration.h"
#include "platform/keys.h"
#include "shell/simulator.h"
#include "storage/file_system.h"
#include "storage/game_info.h"
#include "storage/simulator_strings.h"
#include "tests/support/fixture_packages.h"
#include "tests/support/simulator_fixture.h"
#include "ui/credits_page.h"
#include "ui/exit_page.h"
#include "ui/information_page.h"
#include "ui/instruction_page.h"
#include "ui/page_factory.h"

namespace lk {
namespace {

// The program's pages; plain pages stand in for the game and for any page missing from this build.
std::unique_ptr<TSimulatorPage> TestPages(int32_t index) {
  // The game page is a plain page, so going there runs no game; every other index uses CreatePage
  // and falls back to a plain page when that gives nothing.
  if (index == kGamePage) return std::make_unique<TSimulatorPage>();
  if (auto page = CreatePage(index)) return page;
  return std::make_unique<TSimulatorPage>();
}

class InfoPages : public ::testing::Test {
 protected:
  // Each test gets its own folder named after it, cleared first so files from an earlier run
  // cannot change the results; the fixture packages are written before the file system is created
  // over that folder.
  void SetUp() override {
    folder_ = std::filesystem::path(::testing::TempDir()) /
              ("info_pages_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder_);
    test::FixtureOptions options;
    options.games = 3;
    test::WriteFixturePackages(folder_, options);
    Log = std::make_unique<TVemloLog>((folder_ / "Debug.log").string());
    sim_ = std::make_unique<test::SimulatorFixture>(640, 480, TestPages);
    FileSystem = std::make_unique<TSimulatorFileSystem>(folder_.string() + "/");
    SimulatorStrings = std::make_unique<TSimulatorStrings>();
    Simulator->OnQuit = [this] { ++quits_; };
  }
  // The globals are released before the folder is removed, with the simulator going after the
  // strings and file system that its pages use.
  void TearDown() override {
    SimulatorStrings.reset();
    FileSystem.reset();
    sim_.reset();
    Log.reset();
    std::filesystem::remove_all(folder_);
  }

  // "key = text" lines; the texts are quoted as the string files hold them.
  void Strings(const std::string& entries) {
    // Every entry must end in a newline: text after the last newline is not added. Each line
    // splits at its first " = ", and the text is wrapped in quotes, so "SGameName = Name" becomes
    // SGameName = "Name".
    std::string table = "[STRINGS]\n";
    size_t start = 0;
    for (size_t end; (end = entries.find('\n', start)) != std::string::npos; start = end + 1) {
      const std::string line = entries.substr(start, end - start);
      const size_t equals = line.find(" = ");
      table += line.substr(0, equals) + " = \"" + line.substr(equals + 3) + "\"\n";
    }
    SimulatorStrings->LoadFromText(table);
  }
  void Key(uint16_t key) { Simulator->KeyDown(key, {}); }
  int32_t Clicks() {
    int32_t clicks = 0;
    for (const std::string& label : sim_->PlayedLabels()) clicks += label == "Sounds/Click.wav" ? 1 : 0;
    return clicks;
  }
  // Opens the page from the exit page, so that its Activate runs as when a menu button leads there.
  template <typename T>
  T& Open(int32_t index) {
    // SetPage to the page already shown would not switch, so the page is first left for the exit
    // page (or the credits, when the exit page is the target) and its Activate then runs on the
    // way back.
    Simulator->SetPage(index == kExitPage ? kCreditsPage : kExitPage);
    Simulator->SetPage(index);
    // A page of another type makes the reference cast throw std::bad_cast, which gtest reports as
    // a failure of the test.
    return dynamic_cast<T&>(*Simulator->Page(index));
  }

  std::filesystem::path folder_;
  std::unique_ptr<test::SimulatorFixture> sim_;
  int32_t quits_ = 0;
};

TEST_F(InfoPages, InformationLinesAlignLabelsLeftValuesRightAndSeparatorsInOneColumn) {
  // Labels and the game's name come through the string table; the longest text is the model "LK-GAME-02"
  // (ten characters): every line is 2 * 10 + 3 long with " : " at characters 11 to 13.
  Strings(
      "SGameName = Name\nSGameModel = Model\nSGameSeries = Series\nSGameManufacturer = Maker\n"
      "SGameYear = Year\nSGameSimilarTo = Like\nSGamePhotographer = Photo\nSGameProgrammer = Code\n"
      "Fixture game 02 = Fire\n");
  Configuration->GameIndex = 1;
  auto& page = Open<TInformationPage>(kInformationPage);
  for (const std::string& line : page.InfoLines) {
    SCOPED_TRACE(line);
    ASSERT_EQ(line.size(), 23u);
    EXPECT_EQ(line.substr(10, 3), " : ");
  }
  // "Fire" is right-aligned in the ten-character value column: six spaces, then the four letters.
  EXPECT_EQ(page.InfoLines[0], "Name       :       Fire");
  EXPECT_EQ(page.InfoLines[1], "Model      : LK-GAME-02");
  EXPECT_EQ(page.InfoLines[7], "Code       :     Nobody");
}

TEST_F(InfoPages, TheGamesRecordsFollowTheDescriptionAndScrollWithUpAndDown) {
  Strings("SRecordsGameA = Game A\nSRecordsGameB = Game B\nSNoRecords = None yet\n");
  Configuration->GameIndex = 0;
  auto& page = Open<TInformationPage>(kInformationPage);
  // No records: the heading and the line that says so; everything fits.
  ASSERT_EQ(page.RecordLines.size(), 2u);
  EXPECT_EQ(page.RecordLines[1], "None yet");
  // Both lines fit, so Down has nothing to scroll and the top stays at 0.
  Key(vk::kDown);
  EXPECT_EQ(page.ScrollTop, 0);

  // Ten of Game A and one of Game B, kept for the first game's package.
  const std::filesystem::path saved = folder_ / "Base" / "Saved";
  std::filesystem::create_directories(saved);
  std::string records;
  // Written best first: k runs from 10 down to 1 with score k * 10, so the first record scores 100
  // and the tenth scores 10.
  for (int k = 10; k >= 1; --k) records += "A " + std::to_string(k * 10) + " 2026-12-" + std::to_string(10 + k) + "\n";
  records += "B 5 2026-12-01\n";
  // The records file takes the stem of the first game's package file and sits in Base/Saved.
  const std::string package = std::filesystem::path(FileSystem->Games(0).Package().Path()).stem().string();
  std::ofstream(saved / (package + ".records.txt")) << records;
  // Opening again runs Activate, which reads the new records; the result is not kept because page
  // already refers to this page's object.
  Open<TInformationPage>(kInformationPage);
  // A heading and ten rows: Game B's one record shares the first row with Game A's best, in a
  // second column.
  ASSERT_EQ(page.RecordLines.size(), 11u);
  EXPECT_EQ(page.RecordLines[0].substr(0, 6), "Game A");
  // Each column is twenty characters of text plus four spaces of padding, and two spaces join the
  // columns.
  EXPECT_EQ(page.RecordLines[1], "1.  100   2026-12-20" + std::string(4, ' ') + "  " + "1.  5     2026-12-01" +
                                      std::string(4, ' '));
  EXPECT_EQ(page.RecordLines[10].substr(0, 20), "10. 10    2026-12-11");
  // Eight lines, a blank one and eleven: twelve show, Down reaches the last line and no further.
  ASSERT_EQ(page.Lines().size(), 20u);
  for (int k = 0; k < 12; ++k) Key(vk::kDown);
  // Twenty lines with twelve shown give a lowest top of 20 - 12 = 8, so the twelfth Down has no
  // effect.
  EXPECT_EQ(page.ScrollTop, 8);
  Key(vk::kUp);
  EXPECT_EQ(page.ScrollTop, 7);
  // Another game starts at the top.
  Key(vk::kRight);
  // Moving to the next game rebuilds the texts and scrolls back to the top.
  EXPECT_EQ(page.ScrollTop, 0);
}

TEST(InformationLines, PadsToTheLongestOfAllSixteenTexts) {
  // The longest of the sixteen texts is "Someone long" (twelve characters), so each line is 12 + 3
  // + 12 = 27 long.
  TInformationTexts labels{"Name", "Model", "S", "M", "Y", "Sim", "Ph", "Pr"};
  TInformationTexts values{"Fire", "AB-12", "", "Maker", "1981", "None", "Someone long", "x"};
  const TInformationTexts lines = AlignInformationLines(labels, values);
  EXPECT_EQ(lines[0], "Name         :         Fire");
  EXPECT_EQ(lines[2], "S            :             ");
  EXPECT_EQ(lines[6], "Ph           : Someone long");
  // A label holding the separator itself still keeps the column.
  labels[1] = "A : B";
  // The label's own " : " does not move the separator column, which still starts at character 13.
  EXPECT_EQ(AlignInformationLines(labels, values)[1], "A : B        :        AB-12");
}

TEST_F(InfoPages, ArrowsAndLeftRightStepThroughTheGamesAndStopAtTheEnds) {
  for (const int32_t index : {kInformationPage, kInstructionPage}) {
    SCOPED_TRACE(index);
    Configuration->GameIndex = 0;
    auto& page = Open<TGameDescriptionPage>(index);
    page.Draw();
    // On the first game there is no left arrow; on the last game there is no right arrow.
    EXPECT_FALSE(page.LeftButton.Visible);
    EXPECT_TRUE(page.RightButton.Visible);

    const int32_t clicksBefore = Clicks();
    Key(vk::kLeft);  // already the first game: stays, and still clicks
    EXPECT_EQ(Configuration->GameIndex, 0);
    EXPECT_EQ(Clicks(), clicksBefore + 1);
    // Three Rights from game 0 stop at game 2, the last of the three games.
    Key(vk::kRight);
    Key(vk::kRight);
    Key(vk::kRight);
    EXPECT_EQ(Configuration->GameIndex, 2);
    page.Draw();
    EXPECT_TRUE(page.LeftButton.Visible);
    EXPECT_FALSE(page.RightButton.Visible);
    // The arrow buttons do the same as the keys.
    Simulator->MouseDown(MouseButton::Left, {}, 20, 200);
    EXPECT_EQ(Configuration->GameIndex, 1);
  }
}

TEST_F(InfoPages, ArrowsRebuildTheTextsOfTheNewGame) {
  Strings("Fixture game 01 = First\nFixture game 02 = Second\nSGameName = N\n");
  Configuration->GameIndex = 0;
  auto& info = Open<TInformationPage>(kInformationPage);
  EXPECT_NE(info.InfoLines[0].find("First"), std::string::npos);
  Key(vk::kRight);
  EXPECT_NE(info.InfoLines[0].find("Second"), std::string::npos);
  // The instruction page shows game 1, the game the Right on the information page selected.
  auto& instruction = Open<TInstructionPage>(kInstructionPage);
  EXPECT_EQ(instruction.InstructionTitle, "Second");
  Key(vk::kLeft);
  EXPECT_EQ(instruction.InstructionTitle, "First");
}

TEST_F(InfoPages, ButtonsAndKeysLeadToTheirPages) {
  struct Case {
    int32_t page;
    uint16_t key;  // 0: a click at (x, y)
    int32_t x, y;
    int32_t expected;
  };
  const std::vector<Case> cases{
      {kInformationPage, vk::kEnter, 0, 0, kGamePage},       {kInformationPage, vk::kSpace, 0, 0, kGamePage},
      {kInformationPage, vk::kEscape, 0, 0, kIconsMenuPage}, {kInformationPage, 0, 300, 440, kInstructionPage},
      {kInformationPage, 0, 30, 440, kIconsMenuPage},        {kInformationPage, 0, 520, 440, kGamePage},
      {kInstructionPage, 0, 300, 440, kInformationPage},     {kInstructionPage, vk::kEnter, 0, 0, kGamePage},
      {kInstructionPage, vk::kEscape, 0, 0, kIconsMenuPage}, {kCreditsPage, vk::kEscape, 0, 0, kExitPage},
      {kCreditsPage, vk::kEnter, 0, 0, kExitPage},           {kCreditsPage, 0, 30, 440, kExitPage},
      {kExitPage, 0, 300, 330, kCreditsPage},                {kExitPage, 0, 450, 330, kIconsMenuPage},
      {kExitPage, vk::kEscape, 0, 0, kIconsMenuPage},
  };
  // Each case starts from a freshly opened page and expects exactly one click sound from its key
  // or click.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "page " << c.page << " key " << c.key << " at " << c.x << "," << c.y);
    Open<TSimulatorPage>(c.page);
    const int32_t clicksBefore = Clicks();
    if (c.key != 0) {
      Key(c.key);
    } else {
      Simulator->MouseDown(MouseButton::Left, {}, c.x, c.y);
    }
    EXPECT_EQ(Simulator->CurrentPage(), c.expected);
    EXPECT_EQ(Clicks(), clicksBefore + 1);
  }
  // No case here quits; only the exit page's Yes does.
  EXPECT_EQ(quits_, 0);
}

TEST_F(InfoPages, ExitPageYesQuitsAndNoReturnsToTheMenuViewInUse) {
  Open<TExitPage>(kExitPage);
  Key(vk::kEnter);
  EXPECT_EQ(quits_, 1);
  Key(vk::kSpace);
  EXPECT_EQ(quits_, 2);
  // OnQuit only counts, so after three Yes actions the exit page is still the current page.
  Simulator->MouseDown(MouseButton::Left, {}, 100, 310);  // Yes
  EXPECT_EQ(quits_, 3);
  EXPECT_EQ(Simulator->CurrentPage(), kExitPage);

  // With MenuIndex 1, the table menu is the view in use, so Escape returns there instead of to the
  // icons menu.
  Configuration->MenuIndex = 1;
  Key(vk::kEscape);
  EXPECT_EQ(Simulator->CurrentPage(), kTableMenuPage);
  EXPECT_EQ(quits_, 3);
}

class InstructionPage : public InfoPages {
 protected:
  // Game 1's instruction lines: "SInstructionFixture game 01<n> = <text>".
  static std::string Lines(const std::vector<std::pair<int32_t, std::string>>& lines) {
    std::string entries;
    for (const auto& [n, text] : lines) entries += "SInstructionFixture game 01" + std::to_string(n) + " = " + text + "\n";
    return entries;
  }
  std::vector<std::string> Visible(const TInstructionPage& page) {
    std::vector<std::string> shown;
    // Only the ShortCount rows the window shows are collected, each taken through VisibleLine.
    for (int32_t k = 0; k < page.ShortCount; ++k) shown.push_back(page.VisibleLine(k));
    return shown;
  }
};

TEST(InstructionKeys, TheGameNameWithoutItsSNamePrefix) {
  // The "SName" prefix is removed only from the start of the text; a shorter text or an inner
  // match is returned unchanged.
  EXPECT_EQ(InstructionId("SNameFire"), "Fire");
  EXPECT_EQ(InstructionId("Fire"), "Fire");
  EXPECT_EQ(InstructionId("SNam"), "SNam");
  EXPECT_EQ(InstructionId("XSNameFire"), "XSNameFire");
}

TEST_F(InstructionPage, NoTextsShowTheTitleAndOneNotFoundLine) {
  Strings("SInstructionNotFound = No instructions\n");
  Configuration->GameIndex = 0;
  auto& page = Open<TInstructionPage>(kInstructionPage);
  // With no lines for the game, the not-found text serves as both the title and the single line,
  // and LongCount stays 0.
  EXPECT_EQ(page.InstructionTitle, "No instructions");
  EXPECT_EQ(Visible(page), std::vector<std::string>{"No instructions"});
  EXPECT_EQ(page.LongCount, 0);
}

TEST_F(InstructionPage, AMissingLaterLineIsEmptyAndCountsAreOfFilledLines) {
  Strings("SInstructionNotFound = None\nFixture game 01 = Fire\n" + Lines({{1, "One"}, {2, "Two"}, {4, "Four"}}));
  Configuration->GameIndex = 0;
  auto& page = Open<TInstructionPage>(kInstructionPage);
  EXPECT_EQ(page.InstructionTitle, "Fire");
  EXPECT_EQ(Visible(page), (std::vector<std::string>{"One", "Two", ""}));
  Key(vk::kDown);  // nothing to scroll
  EXPECT_EQ(page.ScrollTop, 0);
}

TEST_F(InstructionPage, FifteenLinesShowTwelveAndScrollThreeTimesAtMost) {
  std::vector<std::pair<int32_t, std::string>> lines;
  for (int32_t n = 1; n <= 15; ++n) lines.emplace_back(n, "Line " + std::to_string(n));
  Strings(Lines(lines));
  Configuration->GameIndex = 0;
  auto& page = Open<TInstructionPage>(kInstructionPage);
  ASSERT_EQ(page.ShortCount, 12);
  EXPECT_EQ(page.VisibleLine(0), "Line 1");
  EXPECT_EQ(page.VisibleLine(11), "Line 12");
  for (int32_t i = 0; i < 5; ++i) Key(vk::kDown);
  // Fifteen lines with twelve shown allow a top of at most 15 - 12 = 3, so the extra Downs are
  // ignored.
  EXPECT_EQ(page.ScrollTop, 3);
  EXPECT_EQ(page.VisibleLine(0), "Line 4");
  EXPECT_EQ(page.VisibleLine(11), "Line 15");
  for (int32_t i = 0; i < 5; ++i) Key(vk::kUp);
  EXPECT_EQ(page.ScrollTop, 0);
  // Drawing after scrolling back checks that every row index stays in range.
  page.Draw();  // every row in range

  // Opening the page again starts at the top.
  Key(vk::kDown);
  // Activate runs again and resets the scroll that the Down just made.
  Open<TInstructionPage>(kInstructionPage);
  EXPECT_EQ(page.ScrollTop, 0);
}

// The sign under the window shows exactly while a line follows below the last row shown.
TEST_F(InstructionPage, TheMoreSignShowsWhileLinesFollowBelow) {
  struct Case {
    int32_t lineCount;
    int32_t downs;
    bool sign;
  };
  const Case cases[] = {
      {12, 0, false}, {13, 0, true}, {13, 1, false}, {20, 0, true}, {20, 7, true}, {20, 8, false}, {20, 9, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.lineCount) + " lines, " + std::to_string(c.downs) + " down");
    std::vector<std::pair<int32_t, std::string>> lines;
    for (int32_t n = 1; n <= c.lineCount; ++n) lines.emplace_back(n, "Line " + std::to_string(n));
    // The string table is loaded again for each case, so each case's line count replaces the
    // previous one.
    Strings("SMoreBelow = More below\n" + Lines(lines));
    Configuration->GameIndex = 0;
    auto& page = Open<TInstructionPage>(kInstructionPage);
    for (int32_t i = 0; i < c.downs; ++i) Key(vk::kDown);
    EXPECT_EQ(page.MoreSign(), c.sign ? "More below" : "");
    page.Draw();
  }
}

TEST_F(InfoPages, CreditsTildeMarksANormalLineAndIsDropped) {
  Strings("SCredits1 = ~Programming\nSCredits2 = Someone\nSCredits3 = A~B\n");
  struct Case {
    int32_t line;
    std::string text;
    bool highlighted;
  };
  for (const Case& c : std::vector<Case>{{1, "Programming", false}, {2, "Someone", true}, {3, "A~B", true},
                                         {7, "SCredits7", true}}) {
    SCOPED_TRACE(c.line);
    const TCreditLine line = CreditLine(c.line);
    EXPECT_EQ(line.Text, c.text);
    EXPECT_EQ(line.Highlighted, c.highlighted);
  }
}

}  // namespace
}  // namespace lk
