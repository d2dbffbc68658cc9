// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Calls into the module: the order of one tick's calls with their settings, modules without the optional
// exports, and every way a module can fail ending the program with its export's message in the log.
#include <gtest/gtest.h>

#include "config/configuration.h"
#include "platform/dynamic_library.h"
#include "platform/wave_list.h"
#include "tests/game/game_fixture.h"

namespace lk {
namespace {

// Tests how the game calls its module's exports and what happens when they fail. StartRecording
// creates a game from the "recording" package, then loads the same module file again through
// DynamicLibrary so the test can read the text the module writes for each call. TickModule is run
// under combinations of the SystemTime, GodMode and AutomaticMode settings, and the recorded calls
// are compared in order. Other tests use modules that lack optional exports, lack Iterate, or fail
// in Initialize, Iterate, the other exports or Finalize. Each failure runs in a death-test child
// that must exit with code 1, show the export's message on standard error and, where checked, log
// it after "Error: ".
class ModuleBinding : public test::GameFolder {
 protected:
  // The test's own library handle is dropped first. Resetting game_ then runs the module's
  // Finalize, as the first test shows, before the folder is torn down.
  void TearDown() override {
    recorder_.reset();
    game_.reset();
    test::GameFolder::TearDown();
  }

  void StartRecording() {
    game_ = TrustedGame("recording");
    ASSERT_TRUE(game_);
    // The same file loads the same library: the test reads what the module wrote down.
    recorder_ = DynamicLibrary::Load(game_->ModulePath());
    ASSERT_TRUE(recorder_);
    // Recorded returns everything written so far. ClearRecorded empties it, so each check sees
    // only the calls made after the clear.
    Recorded = recorder_->Lookup<const char*()>("Recorded");
    ClearRecorded = recorder_->Lookup<void()>("ClearRecorded");
    ASSERT_TRUE(Recorded && ClearRecorded);
  }

  std::unique_ptr<TGame> game_;
  std::unique_ptr<DynamicLibrary> recorder_;
  // Both pointers point into recorder_'s library and are only called while it is loaded.
  const char* (*Recorded)() = nullptr;
  void (*ClearRecorded)() = nullptr;
};

TEST_F(ModuleBinding, InitializeRunsAtCreationAndFinalizeAtTheEnd) {
  StartRecording();
  // Creating the game has already run Initialize. Clearing before the reset leaves only Finalize
  // in the record.
  EXPECT_STREQ(Recorded(), "Initialize;");
  ClearRecorded();
  game_.reset();
  EXPECT_STREQ(Recorded(), "Finalize;");
}

TEST_F(ModuleBinding, TickCallsTheModuleInOrderAsTheSettingsAsk) {
  StartRecording();
  struct Case {
    bool systemTime, godMode, automatic;
    const char* calls;
  };
  // Buttons: held 0x1, keys 0x4, one-shot 0x2; automatic play adds 0x40. Three segments.
  const std::vector<Case> cases{
      {false, false, false, "Iterate 7 3;"},
      {true, false, false, "SetTime 21:5;Iterate 7 3;"},
      {false, true, false, "ZeroMiss;Iterate 7 3;"},
      {false, false, true, "Automatic;Iterate 71 3;"},
      {true, true, true, "SetTime 21:5;ZeroMiss;Automatic;Iterate 71 3;"},
  };
  WaveList sounds(platform_.GetSound());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.calls);
    Configuration->SystemTime = c.systemTime;
    Configuration->GodMode = c.godMode;
    Configuration->AutomaticMode = c.automatic;
    ClearRecorded();
    // Keys 0x4, held 0x1 and one-shot 0x2 combine into 7. Automatic play sets buttons.Automatic to
    // 0x40, giving 0x47, which is 71. The recording module returns the same value as the sound,
    // which is why the expected sound follows the buttons.
    TTickButtons buttons{0x4, 0x1, 0x2, 0};
    std::vector<uint8_t> segments;
    int32_t sound = -1;
    // 21 and 5 are passed on to SetTime and are recorded as "21:5". The empty segment vector comes
    // back with the module's three segments.
    game_->TickModule(buttons, segments, sound, 21, 5, sounds);
    EXPECT_STREQ(Recorded(), c.calls);
    EXPECT_EQ(segments, std::vector<uint8_t>({1, 1, 1}));
    EXPECT_EQ(sound, c.automatic ? 71 : 7);
    EXPECT_EQ(buttons.Automatic, c.automatic ? 0x40 : 0);
  }
}

TEST_F(ModuleBinding, ModuleWithoutOptionalExportsRuns) {
  game_ = TrustedGame("minimal");
  ASSERT_TRUE(game_);
  Configuration->SystemTime = Configuration->GodMode = Configuration->AutomaticMode = true;
  int32_t automatic = 0x7F;
  // With no Automatic export, the buttons word is cleared: 0x7F becomes 0.
  game_->CallAutomatic(automatic);
  EXPECT_EQ(automatic, 0);
  WaveList sounds(platform_.GetSound());
  TTickButtons buttons{0x20, 0, 0, 0x7F};
  std::vector<uint8_t> segments{0, 0, 0, 0, 9};
  int32_t sound = 0;
  // The five stale segments are replaced by the module's three, Key is left at 0x20, and -1 means
  // no sound.
  game_->TickModule(buttons, segments, sound, 1, 2, sounds);
  EXPECT_EQ(segments, std::vector<uint8_t>({1, 1, 1}));
  EXPECT_EQ(buttons.Key, 0x20u);
  EXPECT_EQ(sound, -1);
}

TEST_F(ModuleBinding, ModuleWithoutIterateIsIncorrect) {
  TrustModule("no_iterate");
  TZipFile& package = GamePackage("no_iterate");
  EXPECT_EXIT(TGame::Create(package, Host()), ::testing::ExitedWithCode(1),
              test::Literally("Incorrect module " + CachePath(0)));
  EXPECT_NE(LogText().find("Error: Incorrect module " + CachePath(0)), std::string::npos);
}

TEST_F(ModuleBinding, FailingInitializeEndsTheProgram) {
  TrustModule("failing_initialize");
  TZipFile& package = GamePackage("failing_initialize");
  EXPECT_EXIT(TGame::Create(package, Host()), ::testing::ExitedWithCode(1),
              test::Literally("Cannot execute Initialize procedure in module " + CachePath(0)));
}

TEST_F(ModuleBinding, CrashInIterateEndsTheProgramWithItsMessageInTheLog) {
  struct Case {
    uint32_t failure;  // the crashing module's Iterate fails as its buttons say
    std::string message;
  };
  // The export's own message follows the prefix with no separator, as in every expected text
  // below.
  const std::string prefix = "Game.Iterate procedue raised an exception";
  const std::vector<Case> cases{
      {1, "Signal SIGSEGV (invalid memory access)"},
      {2, "Signal SIGABRT (aborted)"},
      {3, "Signal SIGFPE (arithmetic error)"},
      {4, "the egg fell off the table"},
      {5, "Unknown exception"},
      {6, "Signal SIGSEGV (invalid memory access)"},  // stack overflow
      {7, "Signal SIGILL (illegal instruction)"},
      {8, "Signal SIGBUS (bus error)"},
  };
  game_ = TrustedGame("crashing");
  ASSERT_TRUE(game_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failure);
    // Each EXPECT_EXIT runs in its own child, so one crash does not end the loop, and the parent's
    // game_ serves the next case.
    std::vector<uint8_t> segments(3);
    int32_t sound = 0;
    EXPECT_EXIT(game_->CallIterate(c.failure, 3, segments.data(), sound), ::testing::ExitedWithCode(1),
                test::Literally(prefix + c.message));
    // A log line ends with "\r\n", so the match ends at the message's end.
    EXPECT_NE(LogText().find("Error: " + prefix + c.message + "\r\n"), std::string::npos);
  }
}

TEST_F(ModuleBinding, FailureInEveryOtherExportHasItsOwnMessage) {
  game_ = TrustedGame("crashing");
  ASSERT_TRUE(game_);
  int32_t buttons = 0;
  EXPECT_EXIT(game_->CallSetTime(13, 0), ::testing::ExitedWithCode(1),
              test::Literally("Game.SetTime procedue raised an exceptionhour 13"));
  EXPECT_EXIT(game_->CallZeroMiss(), ::testing::ExitedWithCode(1),
              test::Literally("Game.ZeroMiss procedue raised an exceptionmisses"));
  EXPECT_EXIT(game_->CallAutomatic(buttons), ::testing::ExitedWithCode(1),
              test::Literally("Game.Automatic procedue raised an exceptionno idea"));
  // Iterate with 9 returns. The expected exit comes only from game_.reset(), when Finalize raises.
  EXPECT_EXIT(
      {
        std::vector<uint8_t> segments(3);
        int32_t sound = 0;
        game_->CallIterate(9, 3, segments.data(), sound);
        game_.reset();
      },
      ::testing::ExitedWithCode(1), test::Literally("Game.Finalize procedure raised an exceptionlost the high scores"));
}

TEST_F(ModuleBinding, ACallThatNeverReturnsEndsTheProgramNamingTheGameAndTheExport) {
  // The watchdog is a thread: the child must start the game itself rather than inherit it through fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  game_ = TrustedGame("crashing");
  ASSERT_TRUE(game_);
  const std::string message = "Game Test game: the Iterate procedure did not return within 2 seconds";
  // The text is checked on its own first, so the death test below is held to exactly this wording.
  EXPECT_EQ(TGameModule::StuckCallText("Test game", "Iterate"), message);
  EXPECT_EXIT(
      {
        std::vector<uint8_t> segments(3);
        int32_t sound = 0;
        game_->CallIterate(10, 3, segments.data(), sound);
      },
      ::testing::ExitedWithCode(1), test::Literally(message));
  EXPECT_NE(LogText().find("Error: " + message + "\r\n"), std::string::npos);
}

TEST_F(ModuleBinding, GuardedCallsThatReturnLeaveTheHandlersAsTheyWere) {
  game_ = TrustedGame("crashing");
  ASSERT_TRUE(game_);
  std::vector<uint8_t> segments(3);
  int32_t sound = 0;
  // Failure code 0 returns normally, and -1 means no sound was asked for.
  game_->CallIterate(0, 3, segments.data(), sound);
  EXPECT_EQ(sound, -1);
  // A crash of our own after the call is not reported as the module's.
  EXPECT_EXIT(std::abort(), ::testing::KilledBySignal(SIGABRT), "");
}

}  // namespace
}  // namespace lk
