// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Saving the settings as two copies of the program do at the same moment, and as a crash at any point of a
// save leaves it: the file is always one whole version, and neither copy loses its save or its log.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/log.h"
#include "base/safe_file.h"
#include "config/configuration.h"

namespace lk {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream content;
  content << file.rdbuf();
  return content.str();
}

// The whole file that Save writes for a given screen width.
std::string SavedFileFor(const std::string& settings, int32_t width) {
  TSimulatorConfiguration config(settings);
  config.ScreenWidth = width;
  config.Save();
  return ReadFile(settings);
}

class DurableSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(::testing::TempDir()) /
              ("durable_save_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "Base");
    settings_ = SettingsFileName(folder_.string() + "/");
    // The test's own log lives elsewhere: the folder holds only what the copies leave.
    Log = std::make_unique<TVemloLog>(folder_.string() + ".log");
    first_ = SavedFileFor(settings_, 640);
    second_ = SavedFileFor(settings_, 800);
    ASSERT_NE(first_, second_);
    fs::remove(settings_);
  }
  void TearDown() override {
    const std::string log = Log->FileName();
    Log.reset();
    fs::remove(log);
    fs::remove_all(folder_);
  }

  // Everything in the folder tree but the settings file.
  std::vector<std::string> Leftovers() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder_))
      if (entry.is_regular_file() || entry.is_symlink())
        if (entry.path() != settings_) found.push_back(entry.path().filename().string());
    return found;
  }

  fs::path folder_;
  std::string settings_;
  std::string first_;
  std::string second_;
};

// One copy of the program from its log's start to its end: the log in the shared folder, the settings saved
// when the parent lets go of the gate, the log checked to be still there, then freed as at a clean exit.
[[noreturn]] void RunCopy(const std::string& folder, const std::string& settings, int32_t width, int gate) {
  Log.reset();
  OpenApplicationLog(folder + "/Debug.log");
  const std::string myLog = Log->FileName();
  Log->Write("Copy with width " + std::to_string(width));
  char go = 0;
  if (::read(gate, &go, 1) != 0) ::_exit(3);  // end of file: both copies start together
  TSimulatorConfiguration config(settings);
  config.ScreenWidth = width;
  config.Save();
  Log->Write("Saved");
  const bool logKept = ReadFile(myLog).find("Copy with width " + std::to_string(width)) != std::string::npos;
  Log.reset();
  ::_exit(logKept ? 0 : 2);
}

TEST_F(DurableSaveTest, TwoCopiesClosedTogetherBothSaveAndKeepTheirLogs) {
  constexpr int kPairs = 50;
  for (int pair = 0; pair < kPairs; ++pair) {
    SCOPED_TRACE("pair " + std::to_string(pair));
    int gate[2];
    ASSERT_EQ(::pipe(gate), 0);
    pid_t copies[2];
    for (int i = 0; i < 2; ++i) {
      copies[i] = ::fork();
      ASSERT_GE(copies[i], 0);
      if (copies[i] == 0) {
        ::close(gate[1]);
        RunCopy(folder_.string(), settings_, i == 0 ? 640 : 800, gate[0]);
      }
    }
    ::close(gate[0]);
    ::close(gate[1]);
    for (const pid_t copy : copies) {
      int status = 0;
      ASSERT_EQ(::waitpid(copy, &status, 0), copy);
      EXPECT_TRUE(WIFEXITED(status)) << "status " << status;
      EXPECT_EQ(WEXITSTATUS(status), 0) << "1: a failed save, 2: its log was gone";
    }
    const std::string saved = ReadFile(settings_);
    EXPECT_TRUE(saved == first_ || saved == second_) << saved;
    EXPECT_EQ(Leftovers(), std::vector<std::string>{}) << "no temporary file and no log after clean ends";
    if (HasFailure()) break;
  }
}

int stopAt = -1;
void StopAtStep(DurableWriteStep step) {
  if (static_cast<int>(step) == stopAt) ::raise(SIGKILL);
}

TEST_F(DurableSaveTest, AKillAtEveryStepOfASaveLeavesTheOldFileOrTheNew) {
  const DurableWriteStep steps[] = {DurableWriteStep::TemporaryCreated, DurableWriteStep::Written,
                                    DurableWriteStep::FileSynced, DurableWriteStep::Renamed,
                                    DurableWriteStep::FolderSynced};
  for (const DurableWriteStep step : steps) {
    const int index = static_cast<int>(step);
    SCOPED_TRACE("killed after step " + std::to_string(index));
    fs::remove_all(folder_ / "Base");
    fs::create_directories(folder_ / "Base");
    std::ofstream(settings_, std::ios::binary) << first_;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      stopAt = index;
      SetDurableWriteStepHook(StopAtStep);
      TSimulatorConfiguration config(settings_);
      config.ScreenWidth = 800;
      config.Save();
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the hook did not run; status " << status;
    const std::string after = ReadFile(settings_);
    // Until the rename the old file stands; from it on the new one.
    EXPECT_EQ(after, step < DurableWriteStep::Renamed ? first_ : second_);
    EXPECT_LE(Leftovers().size(), 1u) << "at most the one temporary file of the killed save";
  }
  // A later save is not hindered by what a killed one left.
  EXPECT_EQ(SavedFileFor(settings_, 640), first_);
}

}  // namespace
}  // namespace lk
