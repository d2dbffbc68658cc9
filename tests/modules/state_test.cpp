// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The resume and records extension of every bundled module: a saved state restored into a second copy of the
// module plays on tick for tick as the original, a damaged or foreign state is refused without changing
// anything, and ReportPlay tells the game and score the device shows.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "tests/support/module_harness.h"

namespace lk::test {
namespace {

namespace fs = std::filesystem;

struct ModuleCase {
  const char* name;
  int32_t segmentCount;
  bool automatic;  // the module plays itself; otherwise the script presses movement buttons
  int lead;        // the score's leading one, then three digits of seven segments in a row
  int firstDigit;
};

const ModuleCase Cases[] = {
    {"fire_game", 67, false, 4, 13},
    {"ocean_game", 68, false, 2, 3},
    {"cook_game", 73, true, 8, 31},
    {"egg_game", 74, false, 43, 46},
};

DigitSegments DigitsOf(const ModuleCase& c) {
  DigitSegments d{};
  d.lead = c.lead;
  for (int i = 0; i < 7; ++i) {
    d.d1[i] = c.firstDigit + i;
    d.d2[i] = c.firstDigit + 7 + i;
    d.d3[i] = c.firstDigit + 14 + i;
  }
  return d;
}

constexpr int HourOfTicks = 360000;
constexpr int FollowTicks = 10000;

// Left, Right and the four diagonals: each module ignores the bits it does not read.
constexpr uint32_t Movements[] = {LUMATIK_BUTTON_LEFT,     LUMATIK_BUTTON_RIGHT,     LUMATIK_BUTTON_UP_LEFT,
                                  LUMATIK_BUTTON_UP_RIGHT, LUMATIK_BUTTON_DOWN_LEFT, LUMATIK_BUTTON_DOWN_RIGHT};

// A player from a seeded generator: short presses of random movement buttons with pauses between them (none
// when the module plays itself), and every 20 s the game button for three ticks, which does nothing during play
// and starts the next game once one is over.
class ScriptedPlayer {
 public:
  ScriptedPlayer(uint32_t seed, bool moves) : rng_(seed), moves_(moves) {}

  void UseGameButton(uint32_t button) { gameButton_ = button; }

  uint32_t Next() {
    ++tick_;
    if (tick_ % 2000 < 3) return gameButton_;
    if (!moves_) return 0;
    if (left_ == 0) {
      holding_ = !holding_;
      left_ =
          holding_ ? std::uniform_int_distribution<int>(1, 6)(rng_) : std::uniform_int_distribution<int>(0, 12)(rng_);
      button_ = Movements[std::uniform_int_distribution<size_t>(0, std::size(Movements) - 1)(rng_)];
    }
    if (left_ > 0) --left_;
    return holding_ ? button_ : 0;
  }

 private:
  std::mt19937 rng_;
  bool moves_;
  uint32_t gameButton_ = LUMATIK_BUTTON_GAME_A;
  uint32_t button_ = 0;
  bool holding_ = false;
  int left_ = 0;
  int tick_ = 0;
};

// The same CRC-32 (IEEE, reflected) a sealed state ends with, written out bit by bit.
uint32_t Crc32(const uint8_t* bytes, size_t n) {
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) {
    c ^= bytes[i];
    for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? (c >> 1) ^ 0xEDB88320u : c >> 1;
  }
  return ~c;
}

void PutWord(std::vector<uint8_t>& v, size_t at, uint32_t w) {
  for (int i = 0; i < 4; ++i) v[at + static_cast<size_t>(i)] = static_cast<uint8_t>(w >> (8 * i));
}
uint32_t GetWord(const std::vector<uint8_t>& v, size_t at) {
  return static_cast<uint32_t>(v[at]) | static_cast<uint32_t>(v[at + 1]) << 8 | static_cast<uint32_t>(v[at + 2]) << 16 |
         static_cast<uint32_t>(v[at + 3]) << 24;
}
// Seals the bytes again after an edit, so that only the edit can be the reason for a refusal.
void Reseal(std::vector<uint8_t>& state) {
  const size_t crcAt = state.size() - 4;
  PutWord(state, crcAt, Crc32(state.data(), crcAt));
}

class ModuleState : public ::testing::TestWithParam<ModuleCase> {
 protected:
  void SetUp() override {
    original = std::make_unique<LoadedModule>(GetParam().name, GetParam().segmentCount);
    ASSERT_TRUE(original->HasState());
    // A copy under another path loads as a module of its own, with none of the original's memory.
    folder = fs::temp_directory_path() / ("lumatik_state_test_" + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path copy = folder / (std::string(GetParam().name) + "_copy.so");
    fs::copy_file(ModulePath(GetParam().name), copy, fs::copy_options::overwrite_existing);
    twin = std::make_unique<LoadedModule>(LoadedModule::File{copy.string()}, GetParam().segmentCount);
  }

  void TearDown() override {
    twin.reset();
    original.reset();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  uint32_t Buttons(LoadedModule& m, uint32_t scripted) {
    return GetParam().automatic ? scripted | static_cast<uint32_t>(m.Automatic()) : scripted;
  }

  // Both modules tick with the same script for `ticks` ticks; false (with a failure) at the first difference.
  bool FollowInStep(ScriptedPlayer& player, int ticks, const std::string& where) {
    for (int i = 0; i < ticks; ++i) {
      const uint32_t scripted = player.Next();
      const uint32_t a = Buttons(*original, scripted);
      const uint32_t b = Buttons(*twin, scripted);
      const int32_t soundA = original->Tick(a);
      const int32_t soundB = twin->Tick(b);
      if (a != b || soundA != soundB || original->segments != twin->segments) {
        ADD_FAILURE() << where << ": the restored copy differs " << i + 1 << " ticks after the restore (buttons " << a
                      << " / " << b << ", sound " << soundA << " / " << soundB << ")";
        return false;
      }
    }
    return true;
  }

  // The original after the alarm has been set to ring during the first half hour: the clock at 11:50, the
  // alarm (12:00 from power-on) switched on.
  void ArmAlarm() {
    original->SetTime(11, 50);
    original->Run(3, LUMATIK_BUTTON_ALARM);
    original->Run(3, 0);
  }

  std::unique_ptr<LoadedModule> original;
  std::unique_ptr<LoadedModule> twin;
  fs::path folder;
};

TEST_P(ModuleState, RestoredCopyPlaysOnTickForTickThroughAnHourOfPlay) {
  const ModuleCase& c = GetParam();
  ScriptedPlayer player(0x5EED0000u + static_cast<uint32_t>(c.segmentCount), !c.automatic);
  std::mt19937 placing(0xC0FFEEu + static_cast<uint32_t>(c.segmentCount));
  ArmAlarm();
  // Six save points, one at a random tick of each ten minutes; the first three in game A, the rest in game B.
  constexpr int Parts = 6;
  constexpr int PartTicks = HourOfTicks / Parts;
  int tick = 0;
  for (int part = 0; part < Parts; ++part) {
    player.UseGameButton(part < Parts / 2 ? LUMATIK_BUTTON_GAME_A : LUMATIK_BUTTON_GAME_B);
    const int saveAt = part * PartTicks + std::uniform_int_distribution<int>(0, PartTicks - FollowTicks - 1)(placing);
    for (; tick < saveAt; ++tick) original->Tick(Buttons(*original, player.Next()));

    const std::vector<uint8_t> state = original->SaveState();
    twin->Reinitialize();
    twin->Run(50, LUMATIK_BUTTON_GAME_B);  // anything but the saved device
    ASSERT_TRUE(twin->RestoreState(state)) << "save point at tick " << tick;
    EXPECT_EQ(twin->SaveState(), state) << "the restored copy saves another state, tick " << tick;
    EXPECT_EQ(twin->ReportPlay(), original->ReportPlay());
    ASSERT_TRUE(FollowInStep(player, FollowTicks, "save point at tick " + std::to_string(tick)));
    tick += FollowTicks;
  }
  for (; tick < HourOfTicks; ++tick) original->Tick(Buttons(*original, player.Next()));
}

TEST_P(ModuleState, DamagedForeignOrNewerStatesAreRefusedAndChangeNothing) {
  const ModuleCase& c = GetParam();
  ScriptedPlayer player(0xDA0A6Eu + static_cast<uint32_t>(c.segmentCount), !c.automatic);
  ArmAlarm();
  for (int i = 0; i < 30000; ++i) original->Tick(Buttons(*original, player.Next()));
  const std::vector<uint8_t> state = original->SaveState();
  ASSERT_GT(state.size(), 20u);
  ASSERT_TRUE(twin->RestoreState(state));

  struct Bad {
    std::string what;
    std::vector<uint8_t> bytes;
  };
  std::vector<Bad> bad;
  for (size_t length : {size_t{0}, size_t{1}, size_t{4}, size_t{15}, size_t{16}, size_t{19}, state.size() / 2,
                        state.size() - 4, state.size() - 1})
    bad.push_back({"cut to " + std::to_string(length) + " bytes", {state.begin(), state.begin() + length}});
  bad.push_back({"one byte too long", state});
  bad.back().bytes.push_back(0);
  for (size_t at = 0; at < state.size(); ++at) {
    for (uint8_t mask : {uint8_t{0x01}, uint8_t{0x80}, uint8_t{0xFF}}) {
      bad.push_back({"byte " + std::to_string(at) + " flipped by " + std::to_string(mask), state});
      bad.back().bytes[at] ^= mask;
    }
  }
  for (uint32_t version : {GetWord(state, 8) + 1, GetWord(state, 8) + 100, uint32_t{0}}) {
    bad.push_back({"version " + std::to_string(version), state});
    PutWord(bad.back().bytes, 8, version);
    Reseal(bad.back().bytes);
  }
  // A sound checksum over a value the device cannot show: the first segment byte is neither 0 nor 1.
  bad.push_back({"a segment of 2", state});
  bad.back().bytes[16] = 2;
  Reseal(bad.back().bytes);
  for (const ModuleCase& other : Cases) {
    if (std::string(other.name) == c.name) continue;
    LoadedModule foreign(other.name, other.segmentCount);
    foreign.Run(500, LUMATIK_BUTTON_GAME_A);
    bad.push_back({std::string("the state of ") + other.name, foreign.SaveState()});
    // The same bytes under this module's tag: refused by their content, not only by the name.
    bad.push_back({std::string("the state of ") + other.name + " under this tag", bad.back().bytes});
    std::copy(state.begin() + 4, state.begin() + 8, bad.back().bytes.begin() + 4);
    Reseal(bad.back().bytes);
  }

  for (const Bad& b : bad) {
    EXPECT_FALSE(twin->RestoreState(b.bytes)) << b.what;
  }
  // Nothing of any refused state stuck: the copy still holds the good state whole and plays on with the original.
  EXPECT_EQ(twin->SaveState(), state);
  FollowInStep(player, FollowTicks, "after the refused states");
}

TEST_P(ModuleState, ReportPlayTellsTheGameAndTheScoreShown) {
  const ModuleCase& c = GetParam();
  using Play = LoadedModule::Play;
  // Power-on: the time is being set, no game is played.
  original->Reinitialize();
  original->Tick(0);
  EXPECT_EQ(original->ReportPlay(), (Play{LUMATIK_PLAY_NONE, 0, 0}));
  for (uint32_t button : {LUMATIK_BUTTON_GAME_A, LUMATIK_BUTTON_GAME_B}) {
    original->Reinitialize();
    original->Run(2, button);
    original->Run(2, 0);
    const int32_t game = button == LUMATIK_BUTTON_GAME_A ? LUMATIK_PLAY_GAME_A : LUMATIK_PLAY_GAME_B;
    EXPECT_EQ(original->ReportPlay(), (Play{game, 0, 0})) << "just started";
  }

  // Through play: the first catch makes the score 1, and the digits show it within a second; when a game is
  // over the digits show its final score within three seconds.
  const DigitSegments digits = DigitsOf(c);
  ScriptedPlayer player(0x4E9047u + static_cast<uint32_t>(c.segmentCount), !c.automatic);
  for (uint32_t button : {LUMATIK_BUTTON_GAME_A, LUMATIK_BUTTON_GAME_B}) {
    original->Reinitialize();
    player.UseGameButton(button);
    const int32_t game = button == LUMATIK_BUTTON_GAME_A ? LUMATIK_PLAY_GAME_A : LUMATIK_PLAY_GAME_B;
    int firstPoints = 0;
    int endings = 0;
    Play before = original->ReportPlay();
    int waitFor = -1;  // the score the digits must show soon
    int waitLeft = 0;
    for (int i = 0; i < 60000; ++i) {
      original->Tick(Buttons(*original, player.Next()));
      const Play now = original->ReportPlay();
      ASSERT_TRUE(now.game == LUMATIK_PLAY_NONE || now.game == game) << now.game;
      if (now.game == LUMATIK_PLAY_NONE) {
        EXPECT_EQ(now.score, 0);
      }
      ASSERT_TRUE(now.score >= 0 && now.score <= 999) << now.score;
      if (now.game == game && now.ended == 0 && before.score == 0 && now.score == 1) {
        ++firstPoints;
        waitFor = 1;
        waitLeft = 100;
      }
      // A new game starts from nothing, even in the tick its button leaves the last game's end.
      if (before.ended == 1 && now.ended == 0 && now.game == game) {
        EXPECT_EQ(now.score, 0) << "tick " << i;
      }
      if (now.ended == 1 && before.ended == 0) {
        ++endings;
        EXPECT_EQ(now.game, game);
        waitFor = now.score;
        waitLeft = 300;
      }
      if (waitFor >= 0) {
        if (ReadNumber(*original, digits) == waitFor) {
          waitFor = -1;
        } else if (--waitLeft == 0) {
          ADD_FAILURE() << "the report gives the score " << waitFor << " but the digits do not show it, tick " << i;
          waitFor = -1;
        }
      }
      before = now;
    }
    EXPECT_GT(firstPoints, 0) << "no game scored its first point";
    // Random presses lose games; the automatic player may well play the whole run without one.
    if (!c.automatic) {
      EXPECT_GT(endings, 0) << "no game ended";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BundledModules, ModuleState, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<ModuleCase>& param) {
                           std::string name = param.param.name;
                           return name.substr(0, name.find('_'));
                         });

}  // namespace
}  // namespace lk::test
