// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Settings given for one run (the command line's) hold for that run only: the settings file keeps its own
// value of each, unless the user changes the setting during the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "base/log.h"
#include "config/configuration.h"

namespace lk {
namespace {

using Change = std::function<void(TSimulatorConfiguration&)>;

// Unlike the configuration tests, the file path here is built directly in the test folder rather
// than through SettingsFileName.
class RunSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::path(::testing::TempDir()) /
              ("run_settings_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(folder_);
    path_ = (folder_ / "LKConfig.cfg").string();
    Log = std::make_unique<TVemloLog>((folder_ / "Debug.log").string());
  }
  void TearDown() override {
    Log.reset();
    std::filesystem::remove_all(folder_);
  }

  // The settings as the file holds them after a run that loaded it, set `run` for the run, and during the
  // run changed what `user` changes.
  TSimulatorConfiguration SavedAfter(const Change& run, const Change& user) {
    // The file sets six settings to values other than the defaults, so each check can tell the
    // file's value apart from a run value and from a default.
    std::ofstream(path_, std::ios::binary) << "ScreenWidth = 800\r\nScreenHeight = 600\r\nFullscreen = 1\r\n"
                                              "LanguageIndex = 1\r\nGameIndex = 2\r\nSoundVolume = 70\r\n";
    {
      TSimulatorConfiguration settings(path_);
      settings.Load();
      // The change is made through SetForThisRun as a run value. Only what the user changes after
      // it counts as a user change that Save may write.
      settings.SetForThisRun(run);
      if (user) user(settings);
      settings.Save();
    }
    // A second object reads the file back, so the result shows what Save wrote, not what the first
    // object held in memory.
    TSimulatorConfiguration saved(path_);
    saved.Load();
    return saved;
  }

  std::filesystem::path folder_;
  std::string path_;
};

// Changes given as run values by the cases below.
const Change kSize = [](TSimulatorConfiguration& s) {
  s.ScreenWidth = 1280;
  s.ScreenHeight = 720;
};
const Change kWindowedGermanSecondGame = [](TSimulatorConfiguration& s) {
  s.Fullscreen = false;
  s.LanguageIndex = 0;
  s.GameIndex = 1;
};

TEST_F(RunSettingsTest, TheFileKeepsItsValuesUnlessTheUserChangesThem) {
  struct Case {
    const char* what;
    Change run;
    Change user;
    int32_t width, height;
    bool fullscreen;
    int32_t language, game, volume;
  };
  // In each case, the numbers after the two changes are the values expected in the file
  // afterwards. 800, 600, true, 1, 2 and 70 are the file's own values.
  const Case cases[] = {
      {"a size for one run is not saved", kSize, {}, 800, 600, true, 1, 2, 70},
      {"the user's own change of another setting is saved", kSize,
       [](TSimulatorConfiguration& s) { s.SoundVolume = 30; }, 800, 600, true, 1, 2, 30},
      {"the user chose a new size during the run", kSize,
       [](TSimulatorConfiguration& s) {
         // A user change made after the run value replaces it and is saved.
         s.ScreenWidth = 1600;
         s.ScreenHeight = 900;
       },
       1600, 900, true, 1, 2, 70},
      {"only the width changed by the user: the height keeps the file's", kSize,
       [](TSimulatorConfiguration& s) { s.ScreenWidth = 1024; }, 1024, 600, true, 1, 2, 70},
      {"window, language and game for one run", kWindowedGermanSecondGame, {}, 800, 600, true, 1, 2, 70},
      {"the user picks another game: saved; the language stays the file's", kWindowedGermanSecondGame,
       [](TSimulatorConfiguration& s) { s.GameIndex = 3; }, 800, 600, true, 1, 3, 70},
      {"Alt+Enter back to full screen is the user's", kWindowedGermanSecondGame,
       [](TSimulatorConfiguration& s) { s.Fullscreen = true; }, 800, 600, true, 1, 2, 70},
      {"a run value equal to the file's changes nothing", [](TSimulatorConfiguration& s) { s.ScreenWidth = 800; },
       {}, 800, 600, true, 1, 2, 70},
  };
  for (const Case& c : cases) {
    // SavedAfter rewrites the file at the start of every case, so no case sees another's save.
    const TSimulatorConfiguration saved = SavedAfter(c.run, c.user);
    EXPECT_EQ(saved.ScreenWidth, c.width) << c.what;
    EXPECT_EQ(saved.ScreenHeight, c.height) << c.what;
    EXPECT_EQ(saved.Fullscreen, c.fullscreen) << c.what;
    EXPECT_EQ(saved.LanguageIndex, c.language) << c.what;
    EXPECT_EQ(saved.GameIndex, c.game) << c.what;
    EXPECT_EQ(saved.SoundVolume, c.volume) << c.what;
  }
}

TEST_F(RunSettingsTest, TheRunSeesTheValuesItWasGiven) {
  std::ofstream(path_, std::ios::binary) << "ScreenWidth = 800\r\nFullscreen = 1\r\n";
  TSimulatorConfiguration settings(path_);
  settings.Load();
  settings.SetForThisRun(kSize);
  // The second call builds on the first: the width becomes 1920 while the height from kSize stays
  // 720.
  settings.SetForThisRun([](TSimulatorConfiguration& s) { s.ScreenWidth = 1920; });
  EXPECT_EQ(settings.ScreenWidth, 1920);
  EXPECT_EQ(settings.ScreenHeight, 720);
  settings.Save();
  TSimulatorConfiguration saved(path_);
  saved.Load();
  EXPECT_EQ(saved.ScreenWidth, 800) << "two changes for the run still keep the file's value";
  EXPECT_EQ(saved.ScreenHeight, 768) << "the default, as the file named no height";
}

}  // namespace
}  // namespace lk
