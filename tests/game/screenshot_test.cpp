// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// F12: the frame on screen saved as a PNG in the pictures folder, its name from the local time, never over an
// older shot, on any page and in a game without costing the game a tick.
#include "shell/screenshot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "platform/png_file.h"
#include "tests/support/game_page_fixture.h"

namespace lk {
namespace {

// The key codes are taken as consecutive, so F12 sits eleven after F1.
constexpr int32_t kF12 = vk::kF1 + 11;

// Builds a calendar time the way localtime would hold it: tm_year counts from 1900 and tm_mon from
// 0, so 2026-03-07 becomes 126, 2, 7; the value-initialized rest stays zero.
std::tm LocalTime(int year, int month, int day, int hour, int minute, int second) {
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  return local;
}

// Sets an environment variable for the test's length.
class ScopedEnvironment {
 public:
  // Remembers the current value, then sets the name or, for a null value, removes it.
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  // Puts back the value seen at construction; when none was remembered, the name is removed.
  ~ScopedEnvironment() {
    if (old_.empty()) {
      unsetenv(name_);
    } else {
      setenv(name_, old_.c_str(), 1);
    }
  }

 private:
  const char* name_;
  std::string old_;
};

// The program's name, the date as eight digits and the time as six, each field zero-padded:
// 9:05:01 gives 090501.
TEST(Screenshot, FileNameIsTheProgramAndTheLocalTime) {
  EXPECT_EQ(ScreenshotFileName(LocalTime(2026, 3, 7, 9, 5, 1)), "Lumatik-20260307-090501.png");
  EXPECT_EQ(ScreenshotFileName(LocalTime(1999, 12, 31, 23, 59, 59)), "Lumatik-19991231-235959.png");
}

// Each block restores the environment as it closes, so no case leaks into the next: a set pictures
// folder wins, an unset one falls back to HOME's Pictures, and an empty one with no HOME gives no
// folder at all.
TEST(Screenshot, FolderIsThePicturesFolderOfTheUser) {
  {
    ScopedEnvironment pictures("XDG_PICTURES_DIR", "/data/pics");
    EXPECT_EQ(ScreenshotFolder(), std::filesystem::path("/data/pics/Lumatik"));
  }
  {
    ScopedEnvironment pictures("XDG_PICTURES_DIR", nullptr);
    ScopedEnvironment home("HOME", "/home/sofa");
    EXPECT_EQ(ScreenshotFolder(), std::filesystem::path("/home/sofa/Pictures/Lumatik"));
  }
  {
    ScopedEnvironment pictures("XDG_PICTURES_DIR", "");
    ScopedEnvironment home("HOME", nullptr);
    EXPECT_TRUE(ScreenshotFolder().empty());
  }
}

// A taken name gets -2, -3 and so on; the third argument lists paths already claimed but perhaps
// not yet on disk, so the -2 it names is passed over for -3. Two saves in one second must reach
// two files and leave the older one as it was.
TEST(Screenshot, TwoShotsInOneSecondGetTwoFiles) {
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "screenshot_names";
  std::filesystem::remove_all(folder);
  const std::tm at = LocalTime(2026, 1, 2, 3, 4, 5);
  EXPECT_EQ(FreeScreenshotPath(folder, at), folder / "Lumatik-20260102-030405.png");
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "Lumatik-20260102-030405.png") << "older";
  EXPECT_EQ(FreeScreenshotPath(folder, at), folder / "Lumatik-20260102-030405-2.png");
  EXPECT_EQ(FreeScreenshotPath(folder, at, {folder / "Lumatik-20260102-030405-2.png"}),
            folder / "Lumatik-20260102-030405-3.png");

  Bitmap frame(4, 3);
  // 4 x 3 = 12 pixels, all of one colour.
  frame.pixels.assign(12, 0x123456);
  ScreenshotWriter writer;
  const std::filesystem::path first = writer.Save(frame, folder, at);
  const std::filesystem::path second = writer.Save(frame, folder, at);
  // The files and the failures are read only after Wait.
  writer.Wait();
  EXPECT_NE(first, second);
  EXPECT_TRUE(writer.FinishedFailures().empty());
  EXPECT_TRUE(LoadPng(first.string()).has_value());
  EXPECT_TRUE(LoadPng(second.string()).has_value());
  EXPECT_EQ(test::ReadBytes(folder / "Lumatik-20260102-030405.png"), "older");
  std::filesystem::remove_all(folder);
}

// A plain file stands where the folder's parent must be, so the folder cannot be made; rfind from
// position 0 checks that the single failure starts with the folder's message.
TEST(Screenshot, AFolderThatCannotBeMadeIsReported) {
  const std::filesystem::path blocker = std::filesystem::path(::testing::TempDir()) / "screenshot_blocker";
  std::ofstream(blocker) << "a file where the folder should go";
  ScreenshotWriter writer;
  writer.Save(Bitmap(2, 2), blocker / "Lumatik", LocalTime(2026, 1, 2, 3, 4, 5));
  writer.Wait();
  const std::vector<std::string> failures = writer.FinishedFailures();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].rfind("Cannot save screenshot " + (blocker / "Lumatik").string(), 0), 0u) << failures[0];
  std::filesystem::remove(blocker);
}

class ScreenshotProgramTest : public test::GamePageProgram {
 protected:
  // The error_code overload gives an empty list for a missing folder instead of throwing; the
  // folder is the pictures folder plus Lumatik, as the folder test expects.
  std::vector<std::filesystem::path> Shots() const {
    std::vector<std::filesystem::path> shots;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(root_ / "pictures" / "Lumatik", error)) {
      shots.push_back(entry.path());
    }
    return shots;
  }

  // Each matching play adds 0 or 1.
  int32_t Clicks() const {
    int32_t clicks = 0;
    for (const SoundPlay& play : platform_->GetHeadlessSound().Plays()) clicks += play.label == "Sounds/Click.wav";
    return clicks;
  }
};

TEST_F(ScreenshotProgramTest, F12SavesTheShownFrameInAGameWithoutCostingATick) {
  test::ProgramOptions options;
  options.recording = true;
  Start(options);
  // Set after Start and kept until the test ends, so it is in force when F12 is pressed.
  ScopedEnvironment pictures("XDG_PICTURES_DIR", (root_ / "pictures").c_str());
  PlayLoaded();
  platform_->PressKey(vk::kLeft);  // a held key goes on reaching the game
  Run(50);
  // Sounds from before the press are dropped, so only the shot's click is counted.
  platform_->GetHeadlessSound().ClearPlays();
  // Taken before F12: the saved PNG must match this frame pixel for pixel.
  const Bitmap shown = platform_->GetHeadlessDisplay().ShownFrame();
  platform_->PressKey(kF12);
  platform_->ReleaseKey(kF12);
  Run(50);
  form_->Screenshots().Wait();

  const std::vector<std::filesystem::path> shots = Shots();
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].filename().string().rfind("Lumatik-", 0), 0u);
  const std::optional<Bitmap> saved = LoadPng(shots[0].string());
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->width, shown.width);
  EXPECT_EQ(saved->height, shown.height);
  EXPECT_TRUE(saved->pixels == shown.pixels);
  EXPECT_EQ(Clicks(), 1);
  EXPECT_NE(test::ReadBytes(root_ / "Debug.log").find("Screenshot " + shots[0].string()), std::string::npos);
  // Every tick ran, each with the held key, and the game page is still there.
  const std::vector<uint32_t> masks = IterateMasks();
  EXPECT_EQ(masks.size(), 10u);
  EXPECT_EQ(CountWith(masks, 0x20), 10);
  EXPECT_EQ(Simulator->CurrentPage(), kGamePage);
}

TEST_F(ScreenshotProgramTest, F12WorksOnTheMenuAndReachesNoPage) {
  Start();
  ScopedEnvironment pictures("XDG_PICTURES_DIR", (root_ / "pictures").c_str());
  // Two presses on the menu must give two files and leave the page as it was.
  Simulator->ShowMenu();
  Run(30);
  const int32_t page = Simulator->CurrentPage();
  platform_->PressKey(kF12);
  platform_->ReleaseKey(kF12);
  Run(10);
  platform_->PressKey(kF12);
  platform_->ReleaseKey(kF12);
  Run(10);
  form_->Screenshots().Wait();
  EXPECT_EQ(Shots().size(), 2u);
  EXPECT_EQ(Simulator->CurrentPage(), page);
}

}  // namespace
}  // namespace lk
