// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// What a game keeps on disk for its player: the saved device, refused whole when anything of it is damaged, and
// the records, best ten of each mode, as readable text; a kill at any moment of a save leaves a whole file.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "base/log.h"
#include "base/safe_file.h"
#include "game/game_records.h"
#include "game/kept_files.h"
#include "game/saved_game.h"
#include "modules/contract/module_contract.h"
#include "storage/sha256.h"

namespace lk {
namespace {

namespace fs = std::filesystem;

SavedGame Sample(uint8_t seed) {
  SavedGame game;
  const std::string module = "module " + std::to_string(seed);
  // The digest is taken over the text "module " plus the seed, so each seed gives a different
  // digest.
  game.moduleDigest = Sha256Hex(std::span(reinterpret_cast<const uint8_t*>(module.data()), module.size()));
  // 67 segments alternating between 0 and 1, with the starting value set by the seed's parity.
  for (int i = 0; i < 67; ++i) game.segments.push_back(static_cast<uint8_t>((i + seed) % 2));
  // 300 state bytes of i*7+seed cut to eight bits, so Sample(4) and Sample(5) differ in every
  // byte. The count 300 is also what the damage test looks for as "state 300".
  for (int i = 0; i < 300; ++i) game.state.push_back(static_cast<uint8_t>(i * 7 + seed));
  // Odd seeds are marked as cheated, so Sample(0) and Sample(1) cover both values.
  game.cheated = seed % 2 == 1;
  return game;
}

void ExpectSame(const SavedGame& got, const SavedGame& expected) {
  EXPECT_EQ(got.moduleDigest, expected.moduleDigest);
  EXPECT_EQ(got.segments, expected.segments);
  EXPECT_EQ(got.state, expected.state);
  EXPECT_EQ(got.cheated, expected.cheated);
}

TEST(SavedGameFile, ComesBackAsItWasSaved) {
  // The third game has no segments and a single state byte, so an empty list must also come back
  // empty.
  for (const SavedGame& game : {Sample(0), Sample(1), SavedGame{Sample(2).moduleDigest, {}, {1}, false}}) {
    std::string why;
    const std::optional<SavedGame> back = DecodeSavedGame(EncodeSavedGame(game), why);
    ASSERT_TRUE(back.has_value()) << why;
    ExpectSame(*back, game);
  }
}

TEST(SavedGameFile, AnyDamageIsRefusedWhole) {
  const std::string good = EncodeSavedGame(Sample(3));
  // `why` is shared by all cases and cleared after each one, so every refusal has to give its own
  // reason.
  std::string why;
  struct Case {
    std::string what;
    std::string bytes;
  };
  std::vector<Case> cases{
      {"empty", ""},
      {"a records file", "# records\nA 12 2026-12-15\n"},
      {"one byte longer", good + "x"},
      {"a newer layout", "LUMATIK SAVED GAME 2" + good.substr(good.find('\n'))},
      {"a count larger than any state", [&] {
         std::string text = good;
         // Replaces the nine characters "state 300" with a count far above the 300 bytes that
         // follow. The decoder must refuse the file rather than read on.
         text.replace(text.find("state 300"), 9, "state 99999999");
         return text;
       }()},
  };
  // Cut anywhere.
  for (size_t length = 0; length < good.size(); length += 7) cases.push_back({"cut to " + std::to_string(length), good.substr(0, length)});
  // Any one byte changed, in the lines or in the bytes.
  for (size_t at = 0; at < good.size(); ++at) {
    std::string flipped = good;
    // XOR with 0x01 changes only the lowest bit, for example '3' (0x33) becomes '2' (0x32). Each
    // position, text or binary, is tried once.
    flipped[at] = static_cast<char>(flipped[at] ^ 0x01);
    cases.push_back({"byte " + std::to_string(at) + " flipped", flipped});
  }
  for (const Case& c : cases) {
    EXPECT_FALSE(DecodeSavedGame(c.bytes, why).has_value()) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
    why.clear();
  }
}

TEST(GameRecordsList, KeepsTheBestTenOfEachModeBestFirstTheOlderAboveAnEqualScore) {
  GameRecords records;
  // Twelve scores for one mode, so two fall off. The score for index k is added with day 10+k,
  // which makes the adding order visible in the expected dates.
  const int scores[] = {3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8};
  for (size_t k = 0; k < std::size(scores); ++k)
    records.Add(LUMATIK_PLAY_GAME_A, scores[k], "2026-12-" + std::to_string(10 + k));
  // The two 1s are dropped. The three 5s keep their adding order (k = 4, 8, 10), because an older
  // record stays above an equal newer one.
  const std::vector<ScoreRecord> expected{{9, "2026-12-15"}, {8, "2026-12-21"}, {6, "2026-12-17"}, {5, "2026-12-14"},
                                          {5, "2026-12-18"}, {5, "2026-12-20"}, {4, "2026-12-12"}, {3, "2026-12-10"},
                                          {3, "2026-12-19"}, {2, "2026-12-16"}};
  EXPECT_EQ(records.Of(LUMATIK_PLAY_GAME_A), expected);
  EXPECT_TRUE(records.Of(LUMATIK_PLAY_GAME_B).empty());
  // Below the tenth, equal to it, no score and no game: nothing changes.
  struct Case {
    int32_t game, score;
  };
  // A 1 is below the tenth, and a 2 equals it and loses to the older 2. Game B's 0 is no score,
  // and the no-game mode is refused. Add answers false for each, and the list is unchanged.
  for (const Case c : {Case{LUMATIK_PLAY_GAME_A, 1}, Case{LUMATIK_PLAY_GAME_A, 2}, Case{LUMATIK_PLAY_GAME_B, 0},
                       Case{LUMATIK_PLAY_NONE, 50}}) {
    EXPECT_FALSE(records.Add(c.game, c.score, "2026-12-30")) << c.game << " " << c.score;
  }
  EXPECT_EQ(records.Of(LUMATIK_PLAY_GAME_A), expected);
  // The first score of an empty mode is always kept, and Add answers true.
  EXPECT_TRUE(records.Add(LUMATIK_PLAY_GAME_B, 7, "2026-12-30"));
  EXPECT_EQ(records.Of(LUMATIK_PLAY_GAME_B), (std::vector<ScoreRecord>{{7, "2026-12-30"}}));
}

TEST(GameRecordsList, TheTextFileReadsBackAndItsDamagedLinesArePassedOver) {
  GameRecords records;
  records.Add(LUMATIK_PLAY_GAME_A, 120, "2026-12-15");
  records.Add(LUMATIK_PLAY_GAME_A, 80, "2026-12-14");
  records.Add(LUMATIK_PLAY_GAME_B, 45, "2026-12-13");
  const std::string text = FormatRecords(records);
  // Each record is written as one line of mode letter, score and date, mode A before B and best
  // first.
  EXPECT_NE(text.find("\nA 120 2026-12-15\nA 80 2026-12-14\nB 45 2026-12-13\n"), std::string::npos) << text;
  EXPECT_EQ(ParseRecords(text).modes, records.modes);

  // Out of order, with line ends of another system, damage and more than ten: sorted, ten at most.
  std::string edited = "B 45 2026-12-13\r\nA 80 2026-12-14\nA 120 2026-12-15\nA -5 2026-12-15\nA 7 yesterday\n"
                       "C 9 2026-12-15\nA 12x 2026-12-15\nA 99999999999 2026-12-15\nA\n\n";
  for (int k = 1; k <= 12; ++k) edited += "A " + std::to_string(k) + " 2026-11-01\n";
  // Passed over are the negative score, the word date, mode C, "12x", the score too large to read,
  // the bare "A" and the empty line. The B line with CR LF is kept. Mode A sorts to 120, 80, 12,
  // 11, …, 5, so index 2 is 12 and index 9 is 5.
  const GameRecords read = ParseRecords(edited);
  ASSERT_EQ(read.Of(LUMATIK_PLAY_GAME_A).size(), kRecordsKept);
  EXPECT_EQ(read.Of(LUMATIK_PLAY_GAME_A)[0], (ScoreRecord{120, "2026-12-15"}));
  EXPECT_EQ(read.Of(LUMATIK_PLAY_GAME_A)[2], (ScoreRecord{12, "2026-11-01"}));
  EXPECT_EQ(read.Of(LUMATIK_PLAY_GAME_A)[9], (ScoreRecord{5, "2026-11-01"}));
  EXPECT_EQ(read.Of(LUMATIK_PLAY_GAME_B), (std::vector<ScoreRecord>{{45, "2026-12-13"}}));
}

TEST(KeptFiles, AreNamedForThePackageAndStayInTheSavedFolder) {
  TProgramFolders folders = PortableFolders("/opt/lk/");
  // The package's stem gives the name in Base/Saved, with ".state" or ".records.txt" appended.
  EXPECT_EQ(SavedGameFile(folders, "/opt/lk/Games/fire.lkp"), "/opt/lk/Base/Saved/fire.state");
  EXPECT_EQ(RecordsFile(folders, "/opt/lk/Games/fire.lkp"), "/opt/lk/Base/Saved/fire.records.txt");
  // A package's name cannot lead anywhere else nor hide the file.
  EXPECT_EQ(SavedGameFile(folders, "/x/Games/..lkp"), "/opt/lk/Base/Saved/_.state");
  EXPECT_EQ(SavedGameFile(folders, "/x/Games/.hidden game.lkp"), "/opt/lk/Base/Saved/_hidden_game.state");
}

// A child saves two contents in turn without end; it is killed at a random moment, 200 times: the file is always
// one of the two, whole.
template <typename Write, typename Check>
void KillWhileSaving(const fs::path& file, Write write, Check check) {
  // A fixed seed gives the same kill delays, from 0 to 3000 microseconds, on every run.
  std::mt19937 random(24);
  std::uniform_int_distribution<int> delay(0, 3000);
  for (int round = 0; round < 200; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child never leaves this loop. It alternates the two contents until SIGKILL ends it,
      // with no cleanup run.
      for (int k = 0;; ++k) write(k % 2);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    // Reaping the child makes sure it is gone before the file is read.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    if (!fs::exists(file)) continue;  // killed before the first rename
    check(ReadWholeFile(file.string(), kMaxSavedGameFile));
    // Stops at the first failing round rather than repeating it up to 200 times.
    if (::testing::Test::HasFailure()) return;
  }
}

TEST(KeptFiles, AKillAtAnyMomentOfASaveLeavesAWholeFile) {
  const fs::path folder = fs::path(::testing::TempDir()) / "kept_files_kill";
  fs::remove_all(folder);
  fs::create_directories(folder);
  Log = std::make_unique<TVemloLog>((folder / "Debug.log").string());
  // The states of seeds 4 and 5 differ at every byte, so a mix of the two matches neither.
  const SavedGame games[] = {Sample(4), Sample(5)};
  const fs::path state = folder / "fire.state";
  KillWhileSaving(
      state, [&](int k) { WriteFileDurably(state.string(), EncodeSavedGame(games[k])); },
      [&](const std::string& bytes) {
        std::string why;
        const std::optional<SavedGame> read = DecodeSavedGame(bytes, why);
        ASSERT_TRUE(read.has_value()) << why;
        EXPECT_TRUE(read->state == games[0].state || read->state == games[1].state);
      });
  // The two lists differ in both modes, so a torn write shows as neither list.
  GameRecords lists[2];
  lists[0].Add(LUMATIK_PLAY_GAME_A, 10, "2026-12-15");
  lists[1].Add(LUMATIK_PLAY_GAME_A, 20, "2026-12-15");
  lists[1].Add(LUMATIK_PLAY_GAME_B, 30, "2026-12-15");
  const fs::path records = folder / "fire.records.txt";
  KillWhileSaving(
      records, [&](int k) { WriteRecordsFile(records.string(), lists[k]); },
      [&](const std::string& text) {
        const GameRecords read = ParseRecords(text);
        EXPECT_TRUE(read.modes == lists[0].modes || read.modes == lists[1].modes) << text;
      });
  Log.reset();
  fs::remove_all(folder);
}

}  // namespace
}  // namespace lk
