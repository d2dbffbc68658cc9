// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The binary interface every game module shares: exactly its exports, and an hour of random buttons in which
// every segment stays 0 or 1, every sound code is valid and no byte past the module's segments is written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "build_games.h"
#include "tests/support/module_harness.h"

namespace lk::test {
namespace {

// Every game of the build, from the game list.
struct ModuleCase {
  const char* name;
  int segments;
  bool automatic;
};

void PrintTo(const ModuleCase& c, std::ostream* os) { *os << c.name; }

std::vector<ModuleCase> Modules() {
  std::vector<ModuleCase> modules;
  for (const build::BuiltGame& game : build::Games) modules.push_back({game.module, game.segments, game.automatic});
  return modules;
}

// The build's list against the four devices: each is there with its segment count and, for the cook's device
// alone, the automatic player.
TEST(GameList, CarriesEveryDeviceWithItsSegmentsAndAutomaticPlayer) {
  const ModuleCase devices[] = {
      {"fire_game", 67, false}, {"ocean_game", 68, false}, {"cook_game", 73, true}, {"egg_game", 74, false}};
  const std::vector<ModuleCase> listed = Modules();
  for (const ModuleCase& device : devices) {
    SCOPED_TRACE(device.name);
    const auto entry = std::find_if(listed.begin(), listed.end(),
                                    [&](const ModuleCase& c) { return std::string(c.name) == device.name; });
    ASSERT_NE(entry, listed.end());
    EXPECT_EQ(entry->segments, device.segments);
    EXPECT_EQ(entry->automatic, device.automatic);
  }
}

// The names in the library's dynamic symbol table that it defines itself.
std::set<std::string> DefinedDynamicSymbols(const std::string& path) {
  const std::string command = "nm -D --defined-only '" + path + "' 2>/dev/null";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::set<std::string> names;
  if (!pipe) return names;
  char line[512];
  while (fgets(line, sizeof line, pipe.get()) != nullptr) {
    std::istringstream fields(line);
    std::string token;
    std::string last;
    while (fields >> token) last = token;
    if (!last.empty()) names.insert(last.substr(0, last.find('@')));
  }
  return names;
}

class ModuleInterface : public ::testing::TestWithParam<ModuleCase> {};

TEST_P(ModuleInterface, ExportsExactlyTheInterface) {
  std::set<std::string> expected = {"Initialize", "Finalize",  "Iterate",      "SetTime",   "ZeroMiss",
                                    "StateSize",  "SaveState", "RestoreState", "ReportPlay"};
  if (GetParam().automatic) expected.insert("Automatic");
  EXPECT_EQ(DefinedDynamicSymbols(ModulePath(GetParam().name)), expected);
}

// Buttons of a restless player: long holds of one or two buttons, bursts of random noise on every bit (unused
// ones included), now and then the Reset button, the host's time and no-miss settings and, where the module has
// it, automatic play.
class RestlessPlayer {
 public:
  explicit RestlessPlayer(uint32_t seed) : random_(seed) {}

  uint32_t Next() {
    if (left_ == 0) Choose();
    --left_;
    if (noise_) return static_cast<uint32_t>(random_());
    return held_;
  }
  bool Chance(uint32_t oneIn) { return random_() % oneIn == 0; }
  int32_t Between(int32_t low, int32_t high) {
    return std::uniform_int_distribution<int32_t>(low, high)(random_);
  }

 private:
  void Choose() {
    static constexpr uint32_t Buttons[] = {0x1, 0x2, 0x4, 0x8, 0x20, 0x40, 0x200, 0x400, 0x800, 0x1000, 0};
    noise_ = Chance(8);
    left_ = noise_ ? Between(1, 50) : Between(1, 400);
    held_ = Buttons[random_() % std::size(Buttons)];
    if (Chance(4)) held_ |= Buttons[random_() % std::size(Buttons)];
    if (Chance(30)) held_ = 0x10;  // Reset: one hold in thirty, about once in 5000 calls
  }

  std::mt19937 random_;
  uint32_t held_ = 0;
  int32_t left_ = 0;
  bool noise_ = false;
};

TEST_P(ModuleInterface, AnHourOfRandomButtonsKeepsEveryOutputValid) {
  const ModuleCase& c = GetParam();
  LoadedModule module(c.name, c.segments);
  constexpr uint8_t Untouched = 0xAA;
  constexpr int Spare = 64;
  std::vector<uint8_t> buffer(static_cast<size_t>(c.segments + Spare), Untouched);
  RestlessPlayer player(20260213);
  bool automatic = false;
  int resets = 0;
  for (int call = 0; call < 360000; ++call) {
    uint32_t buttons = player.Next();
    resets += (buttons & 0x10) != 0 ? 1 : 0;
    if (player.Chance(2000)) module.SetTime(player.Between(-30, 90), player.Between(-30, 90));
    if (player.Chance(500)) module.ZeroMiss();
    if (c.automatic) {
      if (player.Chance(5000)) automatic = !automatic;
      if (automatic) buttons |= static_cast<uint32_t>(module.Automatic());
    }
    int32_t sound = -2;
    module.IterateRaw(buttons, static_cast<int32_t>(buffer.size()), buffer.data(), &sound);
    ASSERT_TRUE(sound == -1 || (sound >= 1 && sound <= 5)) << "sound " << sound << " at call " << call;
    for (int i = 0; i < c.segments; ++i) {
      ASSERT_LE(buffer[static_cast<size_t>(i)], 1) << "segment " << i << " at call " << call;
    }
    for (size_t i = static_cast<size_t>(c.segments); i < buffer.size(); ++i) {
      ASSERT_EQ(buffer[i], Untouched) << "byte " << i << " written at call " << call;
    }
  }
  EXPECT_GT(resets, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryGame, ModuleInterface, ::testing::ValuesIn(Modules()),
                         [](const ::testing::TestParamInfo<ModuleCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace lk::test
