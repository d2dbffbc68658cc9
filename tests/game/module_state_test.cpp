// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The resume and records extension through the module's own process: a bundled module's state saved in one
// process and restored into another plays on tick for tick as the first; a module without the extension says
// so and saves nothing; what a module does wrong in its state exports stays in its process or is refused.
#include <gtest/gtest.h>

#include <signal.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "modules/contract/module_contract.h"
#include "sandbox/module_process.h"

namespace lk {
namespace {

constexpr std::chrono::milliseconds kLimit{2000};

std::unique_ptr<ModuleProcess> Started(const std::string& path) {
  CallOutcome outcome;
  std::unique_ptr<ModuleProcess> process = ModuleProcess::Start(path, kLimit, outcome);
  EXPECT_TRUE(process) << outcome.text << outcome.reason;
  if (process) {
    EXPECT_TRUE(process->Initialize().Ok());
  }
  return process;
}

// One device in its process: the segments it shows and what its ticks answered.
struct Device {
  explicit Device(const std::string& path, int32_t segmentCount)
      : process(Started(path)), segments(static_cast<size_t>(segmentCount), 0) {}

  // A tick with the buttons; ReportPlay's answer goes with it.
  TickCall Tick(uint32_t buttons) {
    TickCall call;
    call.parts = kTickIterate | kTickReportPlay;
    call.buttons = buttons;
    call.count = static_cast<int32_t>(segments.size());
    call.segments = segments.data();
    EXPECT_TRUE(process->Tick(call).Ok());
    return call;
  }

  std::unique_ptr<ModuleProcess> process;
  std::vector<uint8_t> segments;
};

// Game A, then movement buttons that change every few ticks: a game in play with something on the screen.
uint32_t Script(int tick) {
  constexpr uint32_t moves[] = {LUMATIK_BUTTON_LEFT, 0, LUMATIK_BUTTON_RIGHT, 0, LUMATIK_BUTTON_UP_LEFT,
                                LUMATIK_BUTTON_DOWN_RIGHT};
  if (tick < 3) return LUMATIK_BUTTON_GAME_A;
  return moves[(tick / 7) % std::size(moves)];
}

struct Bundled {
  const char* name;
  int32_t segmentCount;
};
constexpr Bundled kBundled[] = {{"fire_game", 67}, {"ocean_game", 68}, {"cook_game", 73}, {"egg_game", 74}};

std::string BundledPath(const Bundled& module) { return std::string(LUMATIK_MODULE_DIR) + "/" + module.name + ".so"; }

TEST(ModuleStateChannel, ABundledDeviceRestoredInAnotherProcessPlaysOnAsTheFirst) {
  for (const Bundled& module : kBundled) {
    SCOPED_TRACE(module.name);
    Device first(BundledPath(module), module.segmentCount);
    ASSERT_TRUE(first.process);
    EXPECT_TRUE(first.process->HasStateExports());
    EXPECT_TRUE(first.process->HasReportPlay());
    for (int tick = 0; tick < 1500; ++tick) first.Tick(Script(tick));
    std::vector<uint8_t> state;
    ASSERT_TRUE(first.process->SaveState(state).Ok());
    ASSERT_FALSE(state.empty());
    EXPECT_LE(state.size(), static_cast<size_t>(kMaxStateBytes));

    Device second(BundledPath(module), module.segmentCount);
    bool accepted = false;
    ASSERT_TRUE(second.process->RestoreState(state, accepted).Ok());
    ASSERT_TRUE(accepted);
    for (int tick = 1500; tick < 4500; ++tick) {
      const TickCall a = first.Tick(Script(tick));
      const TickCall b = second.Tick(Script(tick));
      ASSERT_EQ(first.segments, second.segments) << "tick " << tick;
      ASSERT_EQ(a.sound, b.sound) << "tick " << tick;
      ASSERT_EQ(a.playGame, b.playGame);
      ASSERT_EQ(a.playScore, b.playScore);
      ASSERT_EQ(a.playEnded, b.playEnded);
    }
  }
}

TEST(ModuleStateChannel, ADamagedOrForeignStateIsRefusedAndTheDevicePlaysOnUnchanged) {
  const Bundled& fire = kBundled[0];
  Device other(BundledPath(kBundled[3]), kBundled[3].segmentCount);
  for (int tick = 0; tick < 300; ++tick) other.Tick(Script(tick));
  std::vector<uint8_t> foreign;
  ASSERT_TRUE(other.process->SaveState(foreign).Ok());

  Device source(BundledPath(fire), fire.segmentCount);
  for (int tick = 0; tick < 300; ++tick) source.Tick(Script(tick));
  std::vector<uint8_t> good;
  ASSERT_TRUE(source.process->SaveState(good).Ok());
  ASSERT_GT(good.size(), 8u);

  std::vector<uint8_t> flipped = good;
  flipped[flipped.size() / 2] ^= 0x10;
  struct Case {
    const char* what;
    std::vector<uint8_t> state;
  };
  const Case cases[] = {
      {"empty", {}},
      {"cut", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2))},
      {"flipped", flipped},
      {"another module's", foreign},
      {"larger than travels", std::vector<uint8_t>(static_cast<size_t>(kMaxStateBytes) + 1, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The device and its twin, which gets no state, from the same start.
    Device device(BundledPath(fire), fire.segmentCount);
    Device twin(BundledPath(fire), fire.segmentCount);
    for (int tick = 0; tick < 100; ++tick) {
      device.Tick(Script(tick));
      twin.Tick(Script(tick));
    }
    bool accepted = true;
    ASSERT_TRUE(device.process->RestoreState(c.state, accepted).Ok());
    EXPECT_FALSE(accepted);
    for (int tick = 100; tick < 600; ++tick) {
      device.Tick(Script(tick));
      twin.Tick(Script(tick));
      ASSERT_EQ(device.segments, twin.segments) << "tick " << tick;
    }
  }
}

TEST(ModuleStateChannel, AModuleWithoutTheExtensionSavesNothingAndReportsNoPlay) {
  Device device(std::string(GAME_TEST_MODULES) + "minimal.so", 3);
  ASSERT_TRUE(device.process);
  EXPECT_FALSE(device.process->HasStateExports());
  EXPECT_FALSE(device.process->HasReportPlay());
  const TickCall tick = device.Tick(LUMATIK_BUTTON_GAME_A);
  EXPECT_EQ(tick.playGame, LUMATIK_PLAY_NONE);
  std::vector<uint8_t> state{1, 2, 3};
  EXPECT_TRUE(device.process->SaveState(state).Ok());
  EXPECT_TRUE(state.empty());
  bool accepted = true;
  EXPECT_TRUE(device.process->RestoreState(std::vector<uint8_t>{1, 2, 3}, accepted).Ok());
  EXPECT_FALSE(accepted);
}

TEST(ModuleStateChannel, AStateExportThatMisbehavesIsStoppedOrItsAnswerRefused) {
  struct Case {
    char mode;
    CallOutcome::Kind save;  // how SaveState then ends
    uint32_t failedPart;
    int signal;
    const char* text;  // part of the outcome's text
  };
  const Case cases[] = {
      {'L', CallOutcome::Kind::Returned, 0, 0, "larger than 65536 bytes"},  // asks for more than travels
      {'W', CallOutcome::Kind::Returned, 0, 0, ""},                         // claims more than its room
      {'P', CallOutcome::Kind::Ended, kPartSaveState, SIGSEGV, ""},         // writes past its room
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.mode));
    Device device(std::string(GAME_TEST_MODULES) + "state_misbehaving.so", 3);
    ASSERT_TRUE(device.process);
    EXPECT_TRUE(device.process->HasStateExports());
    bool accepted = true;
    const uint8_t mode = static_cast<uint8_t>(c.mode);
    ASSERT_TRUE(device.process->RestoreState(std::span(&mode, 1), accepted).Ok());
    EXPECT_FALSE(accepted);
    std::vector<uint8_t> state;
    const CallOutcome outcome = device.process->SaveState(state);
    EXPECT_EQ(outcome.kind, c.save);
    EXPECT_TRUE(state.empty()) << "nothing of a wrong answer is taken";
    EXPECT_EQ(outcome.failedPart, c.failedPart);
    EXPECT_EQ(outcome.signal, c.signal);
    EXPECT_NE(outcome.text.find(c.text), std::string::npos) << outcome.text;
  }
  // A RestoreState that throws is named.
  Device device(std::string(GAME_TEST_MODULES) + "state_misbehaving.so", 3);
  bool accepted = true;
  const uint8_t mode = 'T';
  const CallOutcome outcome = device.process->RestoreState(std::span(&mode, 1), accepted);
  EXPECT_EQ(outcome.kind, CallOutcome::Kind::Threw);
  EXPECT_EQ(outcome.failedPart, kPartRestoreState);
  EXPECT_EQ(outcome.text, "a state it cannot bear");
  EXPECT_FALSE(accepted);
}

}  // namespace
}  // namespace lk
