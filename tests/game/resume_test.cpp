// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The whole program on the headless platform keeps what a player did: a device left in play (by Escape or by
// the program's end) comes back at the next start as it was, paused; a device saved by another module file or a
// damaged saved game starts fresh with a log line; a game that ends sets a record among the best ten of its mode,
// unless help was on, and the records come back after a restart on the information page.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/game_records.h"
#include "game/records_line.h"
#include "game/saved_game.h"
#include "platform/keys.h"
#include "storage/file_system.h"
#include "storage/game_info.h"
#include "tests/support/game_page_fixture.h"
#include "ui/information_page.h"

namespace lk {
namespace {

namespace fs = std::filesystem;

class ResumeTest : public test::GamePageProgram {
 protected:
  fs::path SavedFile(const std::string& game = "fire") const { return root_ / "Base" / "Saved" / (game + ".state"); }
  fs::path RecordsPath() const { return root_ / "Base" / "Saved" / "fire.records.txt"; }
  std::string LogText() const { return test::ReadBytes(root_ / "Debug.log"); }

  // Game A and some play: the device shows a game in progress.
  std::vector<uint8_t> PlayAWhile() {
    Page().GameAClick();
    Run(3000);
    return Page().SegmentBuffer;
  }

  void Restart() {
    Shutdown();
    Launch();
    PlayLoaded();
  }

  SavedGame ReadSaved(const std::string& game = "fire") const {
    std::string why;
    std::optional<SavedGame> saved = DecodeSavedGame(test::ReadBytes(SavedFile(game)), why);
    EXPECT_TRUE(saved.has_value()) << why;
    return saved.value_or(SavedGame{});
  }
};

TEST_F(ResumeTest, ADeviceLeftInPlayComesBackAsItWasAndPaused) {
  struct Case {
    const char* what;
    bool escape;  // left by Escape, then the program ends from the menu; else it ends on the game page
    bool pausedWhenLeft;
  };
  const Case cases[] = {{"Escape, running", true, false}, {"the program's end, running", false, false},
                        {"Escape, paused", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start();
    PlayLoaded();
    EXPECT_FALSE(Page().Paused) << "nothing saved yet: a fresh device";
    const std::vector<uint8_t> left = PlayAWhile();
    if (c.pausedWhenLeft) Page().PauseClick();
    if (c.escape) {
      platform_->PressKey(vk::kEscape);
      platform_->ReleaseKey(vk::kEscape);
      Run(30);
      EXPECT_TRUE(fs::exists(SavedFile())) << "kept as soon as the page is left";
    }
    Restart();
    EXPECT_TRUE(Page().Paused);
    EXPECT_EQ(Page().SegmentBuffer, left);
    EXPECT_NE(LogText().find("Resumed saved game"), std::string::npos);
    Run(1000);
    EXPECT_EQ(Page().SegmentBuffer, left) << "paused: nothing moves";
    // Pause goes on: the game in progress moves on from there.
    Page().PauseClick();
    bool moved = false;
    for (int k = 0; k < 30 && !moved; ++k) {
      Run(100);
      moved = Page().SegmentBuffer != left;
    }
    EXPECT_TRUE(moved);
    Shutdown();
    fs::remove_all(root_);
  }
}

TEST_F(ResumeTest, NothingIsWrittenWhileTheDeviceHasNotRunSinceItWasSaved) {
  Start();
  PlayLoaded();
  PlayAWhile();
  Page().BackClick();
  const fs::file_time_type saved = fs::last_write_time(SavedFile());
  const std::string bytes = test::ReadBytes(SavedFile());
  fs::last_write_time(SavedFile(), saved - std::chrono::hours(1));
  Simulator->SetPage(kGamePage);
  Page().PauseClick();  // paused: no tick
  Page().BackClick();
  Restart();
  Shutdown();
  EXPECT_EQ(fs::last_write_time(SavedFile()), saved - std::chrono::hours(1));
  EXPECT_EQ(test::ReadBytes(SavedFile()), bytes);
}

TEST_F(ResumeTest, ASavedGameThatCannotBeResumedLeavesAFreshDeviceAndALogLine) {
  // Saved games of fire and egg to make the damaged ones from; fire is the game played after.
  test::ProgramOptions options;
  options.otherGames = {"egg"};
  Start(options);
  int32_t fireIndex = -1;
  for (const std::string game : {"egg", "fire"}) {
    for (int32_t index = 0; index < FileSystem->GameCount(); ++index)
      if (fs::path(FileSystem->Games(index).Package().Path()).stem() == game) Configuration->GameIndex = index;
    PlayLoaded();
    ASSERT_EQ(fs::path(Game().Package.Path()).stem(), game);
    fireIndex = Configuration->GameIndex;
    PlayAWhile();
    Page().BackClick();
  }
  ASSERT_GE(fireIndex, 0);
  Shutdown();
  const std::string good = test::ReadBytes(SavedFile());
  const SavedGame fire = ReadSaved();
  SavedGame other = fire;
  other.moduleDigest = std::string(64, 'a');
  // Egg's state, sealed as if this module had saved it: only the module can tell.
  SavedGame foreign = ReadSaved("egg");
  foreign.moduleDigest = fire.moduleDigest;
  foreign.segments = fire.segments;
  std::string flipped = good;
  flipped[flipped.size() - 3] = static_cast<char>(flipped[flipped.size() - 3] ^ 0x20);

  struct Case {
    const char* what;
    std::string bytes;
    const char* logged;
  };
  const Case cases[] = {
      {"saved by another module file", EncodeSavedGame(other), "saved by another module file"},
      {"cut", good.substr(0, good.size() - 40), "bytes where its header says"},
      {"a flipped byte", flipped, "its bytes have changed"},
      {"empty", "", "not a saved game"},
      {"a records file", "A 12 2026-12-15\n", "not a saved game"},
      {"another game's state", EncodeSavedGame(foreign), "the module refused its state"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(SavedFile(), std::ios::binary | std::ios::trunc) << c.bytes;
    Launch();
    PlayLoaded();
    EXPECT_FALSE(Page().Paused);
    const std::string log = LogText();
    const size_t line = log.find("fire.state not resumed: ");
    ASSERT_NE(line, std::string::npos);
    EXPECT_NE(log.substr(line, log.find('\n', line) - line).find(c.logged), std::string::npos) << log.substr(line, 200);
    EXPECT_NE(log.find("the device starts fresh"), std::string::npos);
    Run(200);  // and it plays
    EXPECT_EQ(Simulator->CurrentPage(), kGamePage);
    Shutdown();
  }
}

TEST_F(ResumeTest, AModuleWithoutTheExtensionStartsFreshAndLeavesTheSavedGameAlone) {
  Start();
  PlayLoaded();
  PlayAWhile();
  Shutdown();
  const std::string saved = test::ReadBytes(SavedFile());
  fs::remove_all(root_);
  test::ProgramOptions options;
  options.module = "minimal";
  PrepareFolder(options);
  fs::create_directories(SavedFile().parent_path());
  std::ofstream(SavedFile(), std::ios::binary) << saved;
  Launch();
  PlayLoaded();
  EXPECT_FALSE(Page().Paused);
  Run(500);
  Shutdown();
  EXPECT_EQ(test::ReadBytes(SavedFile()), saved);
}

class RecordsTest : public ResumeTest {
 protected:
  void StartScoring() {
    test::ProgramOptions options;
    options.module = "scoring";
    Start(options);
    PlayLoaded();
  }
  // A whole game of the scoring module: started, `points` presses of Left, ended with Right.
  void PlayGame(uint32_t mode, int points) {
    if (mode == LUMATIK_BUTTON_GAME_A) Page().GameAClick();
    else Page().GameBClick();
    Run(30);
    for (int k = 0; k < points; ++k) Press(LUMATIK_BUTTON_LEFT);
    Press(LUMATIK_BUTTON_RIGHT);
  }
  void Press(uint32_t button) {
    Page().HeldButtons = button;
    Run(30);
    Page().HeldButtons = 0;
    Run(30);
  }
  std::vector<ScoreRecord> Expected(std::vector<int32_t> scores) const {
    std::vector<ScoreRecord> records;
    for (const int32_t score : scores) records.push_back({score, TodayText()});
    return records;
  }
};

TEST_F(RecordsTest, EachEndedGameOfAModeSetsARecordAmongItsBestTen) {
  StartScoring();
  for (const int points : {3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8}) PlayGame(LUMATIK_BUTTON_GAME_A, points);
  PlayGame(LUMATIK_BUTTON_GAME_B, 7);
  PlayGame(LUMATIK_BUTTON_GAME_B, 0);  // no score, no record
  EXPECT_EQ(Game().Records().Of(LUMATIK_PLAY_GAME_A), Expected({9, 8, 6, 5, 5, 5, 4, 3, 3, 2}));
  EXPECT_EQ(Game().Records().Of(LUMATIK_PLAY_GAME_B), Expected({7}));
  // A game still in play sets none.
  Page().GameAClick();
  Run(30);
  for (int k = 0; k < 20; ++k) Press(LUMATIK_BUTTON_LEFT);
  EXPECT_EQ(Game().Records().Of(LUMATIK_PLAY_GAME_A).front().score, 9);
  // Beside the device: the best of the mode being played.
  EXPECT_EQ(BestScoreLine(Game().Records(), Game().Play().game), "Best of Game A: 9");
}

TEST_F(RecordsTest, NoRecordFromAGameThatHadHelp) {
  StartScoring();
  struct Case {
    const char* what;
    bool TSimulatorConfiguration::*setting;
    bool offBeforeTheEnd;
  };
  const Case cases[] = {
      {"automatic play", &TSimulatorConfiguration::AutomaticMode, false},
      {"cheat mode", &TSimulatorConfiguration::CheatMode, false},
      {"no misses", &TSimulatorConfiguration::GodMode, false},
      {"cheat mode, turned off before the end", &TSimulatorConfiguration::CheatMode, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    (*Configuration).*c.setting = true;
    Page().GameAClick();
    Run(30);
    for (int k = 0; k < 12; ++k) Press(LUMATIK_BUTTON_LEFT);
    if (c.offBeforeTheEnd) (*Configuration).*c.setting = false;
    Press(LUMATIK_BUTTON_RIGHT);
    (*Configuration).*c.setting = false;
    EXPECT_TRUE(Game().Records().Of(LUMATIK_PLAY_GAME_A).empty());
  }
  EXPECT_FALSE(fs::exists(RecordsPath()));
  // Without help again, the next game counts.
  PlayGame(LUMATIK_BUTTON_GAME_A, 2);
  EXPECT_EQ(Game().Records().Of(LUMATIK_PLAY_GAME_A), Expected({2}));
}

TEST_F(RecordsTest, TheRecordsAreReadableTextThatComesBackAfterARestartOnTheInformationPage) {
  StartScoring();
  PlayGame(LUMATIK_BUTTON_GAME_A, 4);
  PlayGame(LUMATIK_BUTTON_GAME_A, 6);
  PlayGame(LUMATIK_BUTTON_GAME_B, 3);
  const std::string today = TodayText();
  const std::string text = test::ReadBytes(RecordsPath());
  EXPECT_NE(text.find("\nA 6 " + today + "\nA 4 " + today + "\nB 3 " + today + "\n"), std::string::npos) << text;

  Restart();
  EXPECT_EQ(Game().Records().Of(LUMATIK_PLAY_GAME_A), Expected({6, 4}));
  PlayGame(LUMATIK_BUTTON_GAME_A, 5);
  EXPECT_EQ(Game().Records().Of(LUMATIK_PLAY_GAME_A), Expected({6, 5, 4}));

  Simulator->SetPage(kInformationPage);
  auto& info = dynamic_cast<TInformationPage&>(*Simulator->Page(kInformationPage));
  ASSERT_EQ(info.RecordLines.size(), 4u) << "the heading and three places";
  EXPECT_EQ(info.RecordLines[0].find("Best of Game A"), 0u);
  EXPECT_NE(info.RecordLines[0].find("Best of Game B"), std::string::npos);
  EXPECT_EQ(info.RecordLines[1].find("1.  6     " + today), 0u) << info.RecordLines[1];
  EXPECT_NE(info.RecordLines[1].find("1.  3     " + today), std::string::npos) << info.RecordLines[1];
  EXPECT_EQ(info.RecordLines[3].find("3.  4     " + today), 0u) << info.RecordLines[3];
  EXPECT_EQ(info.Lines().size(), 8u + 1u + 4u);
}

}  // namespace
}  // namespace lk
