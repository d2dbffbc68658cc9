// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The two game selection views over a small game list on a 640 x 480 headless surface (layout units are
// pixels). The pages they lead to are stand-ins that count their activations.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/log.h"
#include "config/configuration.h"
#include "platform/keys.h"
#include "shell/picture_table.h"
#include "shell/simulator.h"
#include "storage/file_system.h"
#include "storage/game_info.h"
#include "tests/support/simulator_fixture.h"
#include "tests/support/package_fixture.h"
#include "tests/support/zip_builder.h"
#include "ui/icons_menu_page.h"
#include "ui/table_menu_page.h"

namespace lk {
namespace {

using test::Description;
using test::SimulatorFixture;

// MenuPagesTest::Open writes a Base package and numbered game packages into a temporary folder. It
// builds the file system over that folder and a page manager fixture whose factory makes the real
// icons and table views, plus a counting StandInPage for every other page. ShowMenu stores a game
// index in Configuration and asks for the menu, which opens the view that MenuIndex names; tests
// then press keys or click and read GameIndex, FirstVisible, the marked icon or row, and the
// sounds played. TableMenuTest adds ShowTable, which sets MenuIndex to 1 and passes through the
// intro page first. The MenuFrame tests call IconCaption, RandomIndexBelow and TableLine directly.
class StandInPage : public TSimulatorPage {
 public:
  void Activate() override { ++activations; }
  int activations = 0;
};

// A program folder with `games` game packages named "Game 1", "Game 2", ... in list order, the file system
// over it and the page manager with the menu views on pages 2 and 3.
class MenuPagesTest : public ::testing::Test {
 protected:
  // Releases the fixture, the file system and the log, then deletes the folder.
  void TearDown() override {
    simulator_.reset();
    FileSystem.reset();
    Log.reset();
    std::filesystem::remove_all(root_);
  }

  // Base/Base.lkp holds only a name, a locale and an index; each game package gets two one-pixel
  // previews and a Game.cfg with its name and code.
  void Open(int32_t games, std::vector<std::string> names = {}) {
    root_ = std::filesystem::path(::testing::TempDir()) /
            ("menus_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "Base");
    std::filesystem::create_directories(root_ / "Games");
    Write("Base/Base.lkp", {{"Strings.txt", "NAME = \"English\"\r\nLOCALE = 0409\r\nINDEX = 10\r\n[STRINGS]\r\n"}});
    for (int32_t i = 0; i < games; ++i) {
      // Example: i 0 gives g01.lkp with code LK-GAME-01, and i 9 gives g10.lkp.
      const std::string number = (i < 9 ? "0" : "") + std::to_string(i + 1);
      const std::string name = static_cast<size_t>(i) < names.size() ? names[static_cast<size_t>(i)]
                                                                       : "Game " + std::to_string(i + 1);
      Write("Games/g" + number + ".lkp", {{"Preview1.bmp", test::OnePixelBmp(0)},
                                          {"Preview2.bmp", test::OnePixelBmp(0)},
                                          {"Game.cfg", Description(name, "LK-GAME-" + number)}});
    }
    Log = std::make_unique<TVemloLog>((root_ / "Debug.log").string());
    FileSystem = std::make_unique<TSimulatorFileSystem>(root_.string() + "/");
    simulator_ = std::make_unique<SimulatorFixture>(640, 480, [this](int32_t index) -> std::unique_ptr<TSimulatorPage> {
      if (index == kIconsMenuPage) return std::make_unique<TIconsMenuPage>();
      if (index == kTableMenuPage) return std::make_unique<TTableMenuPage>();
      auto page = std::make_unique<StandInPage>();
      standIns_[static_cast<size_t>(index)] = page.get();
      return page;
    });
  }

  // From the intro page to the configured view.
  void ShowMenu(int32_t gameIndex = 0) {
    // The stored index may lie outside the list; AnIndexOutsideTheListOpensTheFirstGame shows that
    // the view turns such values into 0.
    Configuration->GameIndex = gameIndex;
    Simulator->ShowMenu();
  }

  TIconsMenuPage& Icons() { return static_cast<TIconsMenuPage&>(*Simulator->Page(kIconsMenuPage)); }
  TTableMenuPage& Table() { return static_cast<TTableMenuPage&>(*Simulator->Page(kTableMenuPage)); }
  int Activations(int32_t page) { return standIns_[static_cast<size_t>(page)]->activations; }
  size_t Played(const std::string& label) {
    size_t n = 0;
    // Adds one for each matching label, since a bool converts to 0 or 1.
    for (const std::string& played : simulator_->PlayedLabels()) n += played == label;
    return n;
  }
  void Press(uint16_t key) { Simulator->KeyDown(key, 0); }
  // A full left click: a press with the held-button flag, then a release at the same point.
  void Click(int32_t x, int32_t y) {
    Simulator->MouseDown(MouseButton::Left, kLeftButtonHeld, x, y);
    Simulator->MouseUp(MouseButton::Left, 0, x, y);
  }
  std::vector<bool> IconsVisible() {
    std::vector<bool> visible;
    for (const auto* icon : Icons().Icons) visible.push_back(icon->Visible);
    return visible;
  }
  // The icon marked as selected, -1 for none.
  int32_t MarkedIcon() {
    int32_t marked = -1;
    for (const auto* icon : Icons().Icons) {
      if (icon->Selected) {
        EXPECT_EQ(marked, -1) << "two icons marked";
        // Index is the icon's place in the visible block of six, so it equals GameIndex minus
        // FirstVisible.
        marked = icon->Index;
      }
    }
    return marked;
  }

  std::vector<bool> RowsVisible() {
    std::vector<bool> visible;
    for (const auto* row : Table().Rows) visible.push_back(row->Visible);
    return visible;
  }
  // The row marked as selected, -1 for none; Index is the row's place in the visible block of
  // twelve.
  int32_t MarkedRow() {
    int32_t marked = -1;
    for (const auto* row : Table().Rows) {
      if (row->Selected) {
        EXPECT_EQ(marked, -1) << "two rows marked";
        marked = row->Index;
      }
    }
    return marked;
  }

  std::unique_ptr<SimulatorFixture> simulator_;

 private:
  // Writes the zip built from the members to a path under root_; the Base and Games folders must
  // already exist, and Open creates them first.
  void Write(const std::string& relative, const std::vector<test::ZipMember>& members) {
    std::ofstream(root_ / relative, std::ios::binary) << test::BuildZip(members);
  }
  std::filesystem::path root_;
  std::array<StandInPage*, kPageCount> standIns_{};
};

// --- the frame both views share ---

TEST(MenuFrame, IconNamesLongerThanSixteenCharactersEndInAnEllipsis) {
  // Sixteen characters fit; a seventeenth makes the text 15 characters plus the ellipsis, and an
  // empty name stays empty.
  EXPECT_EQ(IconCaption("Sixteen chars..."), "Sixteen chars...");
  EXPECT_EQ(IconCaption("Seventeen chars.."), std::string("Seventeen chars") + '\x85');
  EXPECT_EQ(IconCaption(""), "");
}

TEST(MenuFrame, RandomIndexesCoverTheRangeAndStayInIt) {
  // With one choice the only answer is 0; 400 draws from five values are expected to hit each of
  // them.
  EXPECT_EQ(RandomIndexBelow(1), 0);
  std::set<int32_t> seen;
  for (int i = 0; i < 400; ++i) {
    const int32_t drawn = RandomIndexBelow(5);
    ASSERT_GE(drawn, 0);
    ASSERT_LT(drawn, 5);
    seen.insert(drawn);
  }
  EXPECT_EQ(seen.size(), 5u);
}

// Escape leads from the menu to the exit page with a click; coming back and pressing Enter starts
// the selected game 2 and keeps it selected.
TEST_F(MenuPagesTest, EscapeLeadsToTheExitPageAndEnterPlaysTheSelectedGame) {
  Open(3);
  ShowMenu(2);
  Press(vk::kEscape);
  EXPECT_EQ(Simulator->CurrentPage(), kExitPage);
  EXPECT_EQ(Played("Sounds/Click.wav"), 1u);

  ShowMenu(2);
  Press(vk::kEnter);
  EXPECT_EQ(Simulator->CurrentPage(), kGamePage);
  EXPECT_EQ(Played("Sounds/Click.wav"), 2u);
  EXPECT_EQ(Configuration->GameIndex, 2);
}

TEST_F(MenuPagesTest, TheButtonsLeadToTheirPagesWithOneClickSound) {
  Open(3);
  struct Case {
    const char* button;
    int32_t x, y;  // inside the button
    int32_t page;
  };
  // Each point lies inside its button: the bottom row of buttons at y 420, the top row at y 70.
  const Case cases[] = {
      {"exit", 20, 420, kExitPage},           {"settings", 180, 420, kGraphicsPage},
      {"play", 500, 420, kGamePage},          {"information", 20, 70, kInformationPage},
      {"instruction", 180, 70, kInstructionPage},
  };
  size_t clicks = 0;
  for (const Case& c : cases) {
    ShowMenu(1);
    Click(c.x, c.y);
    EXPECT_EQ(Simulator->CurrentPage(), c.page) << c.button;
    EXPECT_EQ(Activations(c.page), 1) << c.button;
    EXPECT_EQ(Played("Sounds/Click.wav"), ++clicks) << c.button;
    // Leaving by any button keeps the selected game.
    EXPECT_EQ(Configuration->GameIndex, 1) << c.button;
  }
}

TEST_F(MenuPagesTest, RandomStartsAGameOfTheListWithOneClickSound) {
  Open(1);
  ShowMenu();
  // The random button lies between settings and play in the bottom row.
  Click(340, 420);
  EXPECT_EQ(Simulator->CurrentPage(), kGamePage);
  EXPECT_EQ(Configuration->GameIndex, 0) << "a single game is always the one";
  EXPECT_EQ(Played("Sounds/Click.wav"), 1u);
}

TEST_F(MenuPagesTest, RandomPicksAmongAllGames) {
  Open(3);
  std::set<int32_t> started;
  // 100 presses over three games are expected to start each game at least once.
  for (int i = 0; i < 100; ++i) {
    ShowMenu(0);
    Click(340, 420);
    ASSERT_EQ(Simulator->CurrentPage(), kGamePage);
    started.insert(Configuration->GameIndex);
  }
  EXPECT_EQ(started, (std::set<int32_t>{0, 1, 2}));
}

TEST_F(MenuPagesTest, AnIndexOutsideTheListOpensTheFirstGame) {
  Open(3);
  // 3 equals the game count, so the valid indexes are 0 to 2; each out-of-range value, the
  // negative one included, becomes 0.
  for (const int32_t stored : {3, 40, -1}) {
    ShowMenu(stored);
    EXPECT_EQ(Configuration->GameIndex, 0) << stored;
    EXPECT_EQ(Icons().GameNumberText(), " 1/3") << stored;
    EXPECT_EQ(MarkedIcon(), 0) << stored;
    // Going back to the intro page makes the next ShowMenu activate the view again.
    Simulator->SetPage(kIntroPage);
  }
}

// --- the icons view ---

TEST_F(MenuPagesTest, IconsShowSixGamesAndTheArrowsOnlyWhereThereIsMore) {
  // Six games fill one block exactly, so neither arrow is needed.
  Open(6);
  ShowMenu();
  EXPECT_EQ(IconsVisible(), std::vector<bool>(6, true));
  EXPECT_FALSE(Icons().PageLeftButton.Visible);
  EXPECT_FALSE(Icons().PageRightButton.Visible);
}

TEST_F(MenuPagesTest, TheRightArrowPagesWithoutChangingTheSelection) {
  Open(7);
  ShowMenu(1);
  EXPECT_TRUE(Icons().PageRightButton.Visible);
  EXPECT_FALSE(Icons().PageLeftButton.Visible);

  Click(630, 200);  // the right arrow: 624..640 x 176..304
  EXPECT_EQ(Icons().FirstVisible, 6);
  EXPECT_EQ(IconsVisible(), (std::vector<bool>{true, false, false, false, false, false}));
  EXPECT_TRUE(Icons().PageLeftButton.Visible);
  EXPECT_FALSE(Icons().PageRightButton.Visible);
  // Paging leaves game 1 selected although its icon is now off screen.
  EXPECT_EQ(Configuration->GameIndex, 1);
  EXPECT_EQ(MarkedIcon(), -1) << "the selection is off the visible icons";
  EXPECT_EQ(Played("Sounds/Click.wav"), 1u);

  Press(vk::kEnter);
  EXPECT_EQ(Simulator->CurrentPage(), kGamePage);
  EXPECT_EQ(Configuration->GameIndex, 1) << "Play still starts the selected game";

  // Showing the menu again moves the view back to the block that holds the selection.
  ShowMenu(1);
  EXPECT_EQ(Icons().FirstVisible, 0) << "coming back shows the selection again";
  Click(5, 200);  // the left arrow is hidden on the first block
  EXPECT_EQ(Icons().FirstVisible, 0);
}

TEST_F(MenuPagesTest, IconKeysMoveByColumnRowAndBlockAndStopAtTheEnds) {
  Open(14);
  struct Case {
    int32_t from;
    uint16_t key;
    int32_t selected;
    int32_t firstVisible;
  };
  // Icons fill columns of two: Left and Right move by two, Up and Down by one, PageUp and PageDown
  // by six, and Home and End go to the ends. All results are clamped to 0..13, and FirstVisible
  // becomes the multiple of six at or below the selection. Example: 10 with PageDown gives 16,
  // which is clamped to 13, so the view shows 12 and 13. Space changes nothing.
  const Case cases[] = {
      {0, vk::kLeft, 0, 0},      {1, vk::kLeft, 0, 0},      {0, vk::kRight, 2, 0},
      {4, vk::kRight, 6, 6},     {13, vk::kRight, 13, 12},  {12, vk::kRight, 13, 12},
      {0, vk::kUp, 0, 0},        {6, vk::kUp, 5, 0},        {5, vk::kDown, 6, 6},
      {13, vk::kDown, 13, 12},   {3, vk::kPageDown, 9, 6},  {10, vk::kPageDown, 13, 12},
      {8, vk::kPageUp, 2, 0},    {3, vk::kPageUp, 0, 0},    {9, vk::kHome, 0, 0},
      {0, vk::kEnd, 13, 12},     {7, vk::kSpace, 7, 6},
  };
  for (const Case& c : cases) {
    ShowMenu(c.from);
    Press(c.key);
    EXPECT_EQ(Configuration->GameIndex, c.selected) << c.from << " key " << c.key;
    EXPECT_EQ(Icons().FirstVisible, c.firstVisible) << c.from << " key " << c.key;
    EXPECT_EQ(MarkedIcon(), c.selected - c.firstVisible) << c.from << " key " << c.key;
    Simulator->SetPage(kIntroPage);
  }
  EXPECT_EQ(Played("Sounds/Click.wav"), 0u) << "moving the selection is silent";
}

TEST_F(MenuPagesTest, TheLastBlockOfIconsHidesTheRightArrow) {
  Open(14);
  // Game 12 opens the last block, which holds games 12 and 13: two icons, and the counter reads "
  // 13/14".
  ShowMenu(12);
  EXPECT_EQ(Icons().FirstVisible, 12);
  EXPECT_EQ(IconsVisible(), (std::vector<bool>{true, true, false, false, false, false}));
  EXPECT_FALSE(Icons().PageRightButton.Visible);
  EXPECT_TRUE(Icons().PageLeftButton.Visible);
  EXPECT_EQ(Icons().GameNumberText(), " 13/14");
}

TEST_F(MenuPagesTest, ClickingAnIconSelectsItsGameWithTheClickSoundOnly) {
  Open(10);
  ShowMenu(7);  // the block of 6 to 9
  Simulator->MouseMove(0, 300, 300);  // over icon 3 (248..392 x 284..404): no sound
  Simulator->MouseMove(0, 310, 310);
  EXPECT_EQ(Played("Sounds/Select.wav"), 0u);

  Click(300, 300);
  // Icon 3 of the block starting at 6 is game 9, the tenth game.
  EXPECT_EQ(Configuration->GameIndex, 9);
  EXPECT_EQ(MarkedIcon(), 3);
  EXPECT_EQ(Simulator->CurrentPage(), kIconsMenuPage) << "a click only selects";
  EXPECT_EQ(Played("Sounds/Click.wav"), 1u);
  EXPECT_EQ(Played("Sounds/Select.wav"), 0u);
  EXPECT_EQ(Icons().GameNumberText(), " 10/10");

  // Icon 3 covers y 284 up to 403, so y 404 misses it.
  Click(300, 420 - 16);  // below icon 3: nothing
  EXPECT_EQ(Configuration->GameIndex, 9);
}

TEST_F(MenuPagesTest, TheSelectedIconShowsTheSecondPreview) {
  Open(3);
  constexpr uint32_t kFirst = 0x208040;
  constexpr uint32_t kSecond = 0xC04010;
  // Every game gets its own two solid preview pictures, so the frame shows which preview each icon
  // draws.
  for (int32_t i = 0; i < FileSystem->GameCount(); ++i) {
    TGameInfo& game = FileSystem->Games(i);
    game.Preview1Index = simulator_->AddPicture(0, 0, 144, 96, Bitmap(144, 96, kFirst));
    game.Preview2Index = simulator_->AddPicture(0, 0, 144, 96, Bitmap(144, 96, kSecond));
  }
  ShowMenu(1);
  Simulator->Draw();
  const Bitmap& frame = simulator_->Back().Pixels();
  // (34, 140) and (177, 235) are the first and last pixels of icon 0's 144 x 96 preview; icon 1
  // starts below it at y 284.
  EXPECT_EQ(frame.At(34, 140), kFirst) << "icon 0";
  EXPECT_EQ(frame.At(177, 235), kFirst);
  EXPECT_EQ(frame.At(34, 284), kSecond) << "icon 1, selected";
  EXPECT_EQ(frame.At(248, 140), kFirst) << "icon 2";
  EXPECT_EQ(frame.At(461, 140), 0u) << "icon 4 has no game";
}

TEST_F(MenuPagesTest, TheViewButtonSwitchesBetweenTheViewsKeepingTheGame) {
  Open(14);
  ShowMenu(8);
  // The view button at (500, 70) toggles MenuIndex between 1 and 0 and switches pages, keeping
  // GameIndex.
  Click(500, 70);
  EXPECT_EQ(Configuration->MenuIndex, 1);
  EXPECT_EQ(Simulator->CurrentPage(), kTableMenuPage);
  EXPECT_EQ(Configuration->GameIndex, 8);
  // The table shows twelve rows, so game 8 is row 8 of its first block.
  EXPECT_EQ(MarkedRow(), 8);

  Click(500, 70);
  EXPECT_EQ(Configuration->MenuIndex, 0);
  EXPECT_EQ(Simulator->CurrentPage(), kIconsMenuPage);
  EXPECT_EQ(Configuration->GameIndex, 8);
  // Back in the icons, game 8 is icon 2 of the block starting at 6.
  EXPECT_EQ(Icons().FirstVisible, 6);
  EXPECT_EQ(MarkedIcon(), 2);
  EXPECT_EQ(Played("Sounds/Click.wav"), 2u);
}

// --- the table view ---

TEST(MenuFrame, TableLinesHaveFixedColumns) {
  // Columns of 30, 2, 20, 2 and 10 characters add up to 64. Name and code each take a leading
  // space, so they are cut at 29 and 19 characters, and the last column is cut at 10.
  EXPECT_EQ(TableLine("Fire", "LK-01", "1981"), " Fire" + std::string(25, ' ') + "  " + " LK-01" +
                                                    std::string(14, ' ') + "  " + std::string(5, ' ') + "1981 ");
  // Overlong texts are cut at the right of their column.
  const std::string longName(40, 'n');
  const std::string line = TableLine(longName, std::string(25, 'm'), "123456789012");
  EXPECT_EQ(line, " " + std::string(29, 'n') + "  " + " " + std::string(19, 'm') + "  " + "1234567890");
  EXPECT_EQ(TableLine("", "", "").size(), 64u);
}

class TableMenuTest : public MenuPagesTest {
 protected:
  // The folder is opened only on the first call, so later calls ignore games and reuse it; passing
  // through the intro page makes ShowMenu activate the table view afresh each time.
  void ShowTable(int32_t games, int32_t gameIndex) {
    if (!simulator_) Open(games);
    Configuration->MenuIndex = 1;
    Simulator->SetPage(kIntroPage);
    ShowMenu(gameIndex);
  }
};

TEST_F(TableMenuTest, OpensAtTheBlockOfTwelveAndHidesRowsWithoutGamesAndBothArrows) {
  // Rows come in blocks of twelve: game 13 opens the block starting at 12 as row 1, and the table
  // shows no arrows here.
  ShowTable(30, 13);
  EXPECT_EQ(Table().FirstVisible, 12);
  EXPECT_EQ(MarkedRow(), 1);
  EXPECT_EQ(RowsVisible(), std::vector<bool>(12, true));
  EXPECT_FALSE(Table().PageLeftButton.Visible);
  EXPECT_FALSE(Table().PageRightButton.Visible);
  EXPECT_EQ(Table().GameNumberText(), " 14/30");

  // Game 27 opens the last block, 24 to 29, which leaves six rows hidden.
  ShowTable(30, 27);
  EXPECT_EQ(Table().FirstVisible, 24);
  EXPECT_EQ(RowsVisible(), (std::vector<bool>{true, true, true, true, true, true, false, false, false, false, false,
                                              false}));
}

TEST_F(TableMenuTest, KeysMoveByLineAndByElevenAndScrollJustEnough) {
  struct Case {
    int32_t from;
    uint16_t key;
    int32_t selected;
    int32_t firstVisible;
  };
  // Up and Down move by one, PageUp and PageDown by eleven, and Home and End go to the ends, all
  // clamped to 0..29. The view scrolls only as far as needed to keep the selection within its
  // twelve rows. Example: from 17, with the view at 12, PageDown gives 28, past the view's last
  // row 23, so FirstVisible becomes 28 - 11 = 17. Left does nothing.
  const Case cases[] = {
      {11, vk::kDown, 12, 1},     {12, vk::kUp, 11, 11},       {0, vk::kUp, 0, 0},
      {29, vk::kDown, 29, 24},    {0, vk::kPageDown, 11, 0},   {25, vk::kPageDown, 29, 24},
      {18, vk::kPageDown, 29, 18}, {17, vk::kPageDown, 28, 17}, {5, vk::kPageUp, 0, 0},
      {20, vk::kPageUp, 9, 9},    {11, vk::kPageUp, 0, 0},     {12, vk::kPageUp, 1, 1},
      {17, vk::kHome, 0, 0},      {0, vk::kEnd, 29, 18},       {3, vk::kLeft, 3, 0},
  };
  for (const Case& c : cases) {
    ShowTable(30, c.from);
    Press(c.key);
    EXPECT_EQ(Configuration->GameIndex, c.selected) << c.from << " key " << c.key;
    EXPECT_EQ(Table().FirstVisible, c.firstVisible) << c.from << " key " << c.key;
    EXPECT_EQ(MarkedRow(), c.selected - c.firstVisible) << c.from << " key " << c.key;
  }
  EXPECT_EQ(Played("Sounds/Click.wav"), 0u);
}

TEST_F(TableMenuTest, ReactivatingShowsTheBlockThatHoldsTheSelection) {
  ShowTable(30, 11);
  // Down from 11 scrolls by one row, to FirstVisible 1.
  Press(vk::kDown);
  ASSERT_EQ(Table().FirstVisible, 1);
  Press(vk::kEnter);
  ASSERT_EQ(Simulator->CurrentPage(), kGamePage);
  // Reactivating the view realigns it to the block of twelve that holds game 12.
  Simulator->ShowMenu();
  EXPECT_EQ(Table().FirstVisible, 12);
  EXPECT_EQ(MarkedRow(), 0);
}

TEST_F(TableMenuTest, ClickingARowSelectsItsGameWithTheClickSoundOnly) {
  ShowTable(20, 14);  // rows show 12 to 19
  // Hovering over row 3 plays no selection sound.
  Simulator->MouseMove(0, 300, 128 + 24 * 3 + 5);
  Simulator->MouseMove(0, 310, 128 + 24 * 3 + 9);
  EXPECT_EQ(Played("Sounds/Select.wav"), 0u);

  Click(300, 128 + 24 * 3);  // the top edge of row 3
  // Row 3 of the view starting at 12 is game 15; a click exactly on y 128 + 72 selects it, so a
  // row's top edge belongs to that row.
  EXPECT_EQ(Configuration->GameIndex, 15);
  EXPECT_EQ(MarkedRow(), 3);
  EXPECT_EQ(Played("Sounds/Click.wav"), 1u);
  EXPECT_EQ(Simulator->CurrentPage(), kTableMenuPage);

  Click(300, 128 + 24 * 9);  // row 9 has no game: hidden
  EXPECT_EQ(Configuration->GameIndex, 15);
  Click(30, 200);  // where the hidden left arrow lies, on row 3
  EXPECT_EQ(Configuration->GameIndex, 15);
  EXPECT_EQ(Played("Sounds/Click.wav"), 2u) << "the row under the arrow clicked, the arrow did not";
}

TEST_F(TableMenuTest, TheSelectedLineIsDrawnInTheThirdFont) {
  Open(3);
  constexpr uint32_t kNormal = 0x406080;
  constexpr uint32_t kHighlighted = 0xF0E000;
  constexpr uint32_t kTable = 0x10D050;
  // Solid fonts: every glyph cell is 10 x 24 pixels of one colour, drawn opaque.
  ImageFont0 = simulator_->AddPicture(0, 0, 160, 336, Bitmap(160, 336, kNormal));
  ImageFont1 = simulator_->AddPicture(0, 0, 160, 336, Bitmap(160, 336, kHighlighted));
  ImageFont2 = simulator_->AddPicture(0, 0, 160, 336, Bitmap(160, 336, kTable));
  // ShowTable reuses the folder that Open just made, with game 1 selected.
  ShowTable(3, 1);
  // The page alone: the focus mark around the selected row reaches into its neighbours' edge rows.
  Simulator->GetPage().Draw();
  const Bitmap& frame = simulator_->Back().Pixels();
  // Rows are 24 pixels high from y 128 and span the full 640-pixel width: row 0 covers y 128 to
  // 151.
  EXPECT_EQ(frame.At(0, 128), kNormal) << "row 0";
  EXPECT_EQ(frame.At(639, 151), kNormal);
  EXPECT_EQ(frame.At(0, 152), kTable) << "row 1, selected";
  EXPECT_EQ(frame.At(639, 175), kTable);
  EXPECT_EQ(frame.At(0, 176), kNormal) << "row 2";
  EXPECT_EQ(frame.At(0, 200), 0u) << "no row 3";
  // " 2/3" at (0, 20) in the normal font.
  EXPECT_EQ(frame.At(0, 20), kNormal);
  // Four cells of 10 x 24 starting at (0, 20) end at (39, 43), so x 40 and y 19 lie outside them.
  EXPECT_EQ(frame.At(39, 43), kNormal);
  EXPECT_EQ(frame.At(40, 20), 0u);
  EXPECT_EQ(frame.At(0, 19), 0u);
}

}  // namespace
}  // namespace lk
