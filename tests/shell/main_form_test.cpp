// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The main window on the headless platform: start-up to the intro page with its log, the please-wait
// progress, frames and the frame rate, Alt+Enter, activation, the cursor picture and shutdown.
#include "shell/main_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/log.h"
#include "config/configuration.h"
#include "platform/headless/headless_platform.h"
#include "platform/keys.h"
#include "shell/app_start.h"
#include "shell/house_style.h"
#include "shell/picture_table.h"
#include "storage/file_system.h"
#include "storage/game_info.h"
#include "storage/language.h"
#include "storage/simulator_strings.h"
#include "tests/support/fixture_packages.h"
#include "ui/intro_page.h"
#include "ui/page_factory.h"

namespace lk {
namespace {

// Values that Start writes to the settings file before the program starts, plus whether the
// headless platform offers a sound device. The defaults give a 640 x 480 window, no frame rate and
// the first language.
struct StartOptions {
  int32_t width = 640;
  int32_t height = 480;
  bool fullscreen = false;
  bool showFrameRate = false;
  int32_t languageIndex = 0;
  bool soundDevice = true;
};

// The intro page, recording the keys that reach it.
class KeyRecordingIntro : public TIntroPage {
 public:
  explicit KeyRecordingIntro(std::vector<uint16_t>& keys) : keys_(keys) {}
  // Records the key without changing it, so the test can later check which keys the form let
  // through to the page.
  void KeyDown(uint16_t& key, ShiftState /*shift*/) override { keys_.push_back(key); }

 private:
  // A reference, so the test body reads the same vector that the page filled.
  std::vector<uint16_t>& keys_;
};

// Each test gets its own folder under the gtest temp directory, named after the test and filled
// with the fixture packages. TearDown undoes Start in roughly the reverse order.
class MainFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::path(::testing::TempDir()) /
            ("main_form_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears anything left in this folder by an earlier run before the packages are written.
    std::filesystem::remove_all(root_);
    test::WriteFixturePackages(root_);
  }

  void TearDown() override {
    // The form is released before the globals, the platform it was built with, and the folder.
    form_.reset();
    Simulator.reset();
    Configuration.reset();
    SimulatorStrings.reset();
    ReleaseGlobals();
    platform_.reset();
    std::filesystem::remove_all(root_);
  }

  // A throwaway log is opened just for this write and closed again, so Debug.log begins with the
  // start itself. The configuration is saved through the same TSimulatorConfiguration type that
  // the program reads at start.
  void WriteSettings(const StartOptions& options) {
    Log = std::make_unique<TVemloLog>((root_ / "settings.log").string());
    TSimulatorConfiguration settings(SettingsFileName(root_.string() + "/"));
    settings.ScreenWidth = options.width;
    settings.ScreenHeight = options.height;
    settings.Fullscreen = options.fullscreen;
    settings.ShowFramePerSecond = options.showFrameRate;
    settings.LanguageIndex = options.languageIndex;
    settings.Save();
    Log.reset();
  }

  // The program's start as far as its first show, with the page factory given.
  void Start(const StartOptions& options = {}, const PageFactory& pages = CreatePage) {
    // The order is: settings on disk, the log, the file system, the platform, the application, the
    // form, then the simulation. The log is marked for deletion on exit. The shutdown test expects
    // it to be gone after ReleaseGlobals, and the missing-file test expects it to survive a failed
    // start.
    WriteSettings(options);
    Log = std::make_unique<TVemloLog>(LogPath().string());
    Log->SetDeleteOnExit(true);
    CreateFileSystem(root_.string() + "/");
    HeadlessOptions platformOptions;
    platformOptions.soundDevice = options.soundDevice;
    platform_ = std::make_unique<HeadlessPlatform>(platformOptions);
    InitializeApplication();
    form_ = CreateMainForm(*platform_, pages);
    BeginSimulation(*form_);
  }

  // Runs the platform loop for ms of platform time. It returns false once the loop has ended, for
  // example after the window was asked to close.
  bool Run(uint32_t ms) { return platform_->RunFor(ms, *form_, form_->GetFrameTimer()); }

  std::filesystem::path LogPath() const { return root_ / "Debug.log"; }

  // The log's lines without their times, indentation kept.
  std::vector<std::string> LogLines() const {
    std::ifstream file(LogPath(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), {});
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
      const size_t end = text.find("\r\n", start);
      const std::string line = text.substr(start, end - start);
      const size_t times = line.find("): ");
      lines.push_back(times == std::string::npos ? line : line.substr(times + 3));
      if (end == std::string::npos) break;
      start = end + 2;
    }
    return lines;
  }

  // Counts exact whole-line matches after the time is removed, so the expected text must include
  // the line's indentation.
  size_t CountLines(const std::string& wanted) const {
    const std::vector<std::string> lines = LogLines();
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), wanted));
  }

  HeadlessDisplay& Display() { return platform_->GetHeadlessDisplay(); }

  std::filesystem::path root_;
  std::unique_ptr<HeadlessPlatform> platform_;
  std::unique_ptr<TMainForm> form_;
};

// Every expected line appears, in this order (other lines may come between).
void ExpectInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& expected) {
  auto at = lines.begin();
  for (const std::string& line : expected) {
    at = std::find(at, lines.end(), line);
    ASSERT_NE(at, lines.end()) << "missing, or out of order: \"" << line << "\"";
    ++at;
  }
}

// Compares one 8-bit channel, chosen by shift (0 for the lowest byte, 8 for the next), allowing a
// difference of one. For example, 0x7F against 0x80 passes, while 0x7E against 0x80 fails.
bool NearChannel(uint32_t pixel, uint32_t expected, int shift) {
  const int a = static_cast<int>((pixel >> shift) & 0xFF);
  const int b = static_cast<int>((expected >> shift) & 0xFF);
  return a >= b - 1 && a <= b + 1;
}

// ---------------------------------------------------------------------------------------------------------
// Start-up and shutdown

TEST_F(MainFormTest, StartsUpToTheIntroPageWithTheLogInOrder) {
  Start();
  ASSERT_TRUE(Run(100));

  const std::string settings = SettingsFileName(root_.string() + "/");
  ExpectInOrder(LogLines(), {
                                "Start logging",
                                "Create file system",
                                "Initialize application",
                                "Create main form",
                                "Read configuration file " + settings,
                                "Open file Strings.txt",
                                "Open file Sounds/Select.wav",
                                "Open file Sounds/Click.wav",
                                "Run simulation",
                                "Initializing DirectDraw",
                                "Initialize DirectDraw",
                                "  begin",
                                "    Initialize DirectDraw surfaces",
                                "      begin",
                                "        Open file Mouses/MouseCursor32.bmp",
                                "        Open file Font_0.bmp",
                                "        Open file Right_1.bmp",
                                "        Loading image file Preview1.bmp",
                                "        Loading image file Preview2.bmp",
                                "        Loading image file Preview1.bmp",
                                "        Loading image file Preview2.bmp",
                                "        Loading image file Flag1.bmp",
                                "        Loading image file Flag2.bmp",
                                "      end",
                                "    Restore DirectDraw surfaces",
                            });

  EXPECT_EQ(Simulator->CurrentPage(), kIntroPage);
  EXPECT_EQ(platform_->Caption(), "Lumatik");
  EXPECT_FALSE(platform_->CursorVisible());
  // The 63 shared pictures, plus two preview pictures for each of the two games, plus the two flag
  // pictures loaded for the one language.
  EXPECT_EQ(form_->Images.Count(), 63 + 2 * 2 + 2);
  // Every game and language got the indexes of its pictures.
  EXPECT_GE(FileSystem->Games(1).Preview2Index, 63);
  EXPECT_GE(FileSystem->Languages(0).FlagImage2, 63);

  // The intro fills the frame; its green and blue are the same everywhere.
  const Bitmap& shown = Display().ShownFrame();
  ASSERT_EQ(shown.width, 640);
  const uint32_t middle = shown.At(320, 240);
  EXPECT_TRUE(NearChannel(middle, test::kIntroColour, 8) && NearChannel(middle, test::kIntroColour, 0))
      << std::hex << middle;
}

// Deleting the form alone must clear the four globals and write the settings, including MenuIndex,
// which was changed after start. The log file disappears only once ReleaseGlobals has run. A fresh
// log is opened before the settings are read back, as in WriteSettings.
TEST_F(MainFormTest, ShutdownWritesTheSettingsClosesTheBlocksAndDeletesTheLog) {
  Start();
  ASSERT_TRUE(Run(50));
  Configuration->MenuIndex = 1;  // a change made while running must reach the file
  form_.reset();

  EXPECT_EQ(MainForm, nullptr);
  EXPECT_EQ(Simulator, nullptr);
  EXPECT_EQ(Configuration, nullptr);
  EXPECT_EQ(SimulatorStrings, nullptr);
  const std::vector<std::string> lines = LogLines();
  ExpectInOrder(lines, {"    Restore DirectDraw surfaces", "    Write configuration file " +
                                                           SettingsFileName(root_.string() + "/"),
                        "    Finilize DirectDraw surfaces", "  end // Finilize DirectDraw"});

  ReleaseGlobals();
  EXPECT_FALSE(std::filesystem::exists(LogPath()));
  TSimulatorConfiguration written(SettingsFileName(root_.string() + "/"));
  Log = std::make_unique<TVemloLog>((root_ / "check.log").string());
  written.Load();
  EXPECT_EQ(written.MenuIndex, 1);
}

TEST_F(MainFormTest, ALanguageIndexOutsideTheListSelectsTheFirstLanguage) {
  // Both -1 and 1 lie outside a one-entry list. Each round resets the form and the globals so the
  // next Start begins from scratch.
  for (const int32_t configured : {-1, 1}) {  // the fixture has one language
    SCOPED_TRACE(configured);
    StartOptions options;
    options.languageIndex = configured;
    Start(options);
    EXPECT_EQ(Configuration->LanguageIndex, 0);
    EXPECT_EQ(GetString("SOn"), "On");
    form_.reset();
    ReleaseGlobals();
  }
}

// A missing sound device costs exactly one log line. Frames are still flipped, and both sounds
// still count as loaded.
TEST_F(MainFormTest, WithoutASoundDeviceTheProgramLogsOneLineAndRuns) {
  StartOptions options;
  options.soundDevice = false;
  Start(options);
  EXPECT_TRUE(Run(100));
  EXPECT_EQ(CountLines(kNoSoundDeviceLine), 1u);
  EXPECT_GT(Display().FlipCount(), 0);
  EXPECT_EQ(form_->Sounds.Count(), 2);
}

// The "fast" death-test style forks the process where it stands. Each round rewrites the packages
// with a different member left out. The child must exit with code 1, with any stderr. The log it
// leaves must end with an "Error: " line that names the missing member.
TEST_F(MainFormTest, AMissingSharedPictureOrSoundEndsTheProgramWithItsNameAndKeepsTheLog) {
  // Forked where it stands: the child starts from the packages of this round (no threads run here).
  GTEST_FLAG_SET(death_test_style, "fast");
  for (const std::string member : {"Buttons/Yes_0.bmp", "Sounds/Click.wav", "Mouses/MouseCursor32.bmp"}) {
    SCOPED_TRACE(member);
    test::FixtureOptions options;
    options.omittedBaseMember = member;
    test::WriteFixturePackages(root_, options);
    EXPECT_EXIT(
        {
          Start();
          Run(20);
        },
        ::testing::ExitedWithCode(1), "");
    ASSERT_TRUE(std::filesystem::exists(LogPath()));
    const std::vector<std::string> lines = LogLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("Error: "), std::string::npos) << lines.back();
    EXPECT_NE(lines.back().find(member), std::string::npos) << lines.back();
  }
}

// ---------------------------------------------------------------------------------------------------------
// The please-wait screen

TEST_F(MainFormTest, ProgressRunsOverEveryStepAndThePleaseWaitBarFollowsIt) {
  // LoadProgress is 65 * 100 / 66 = 98 in integer division, so it is the share completed before
  // the last step, not 100.
  Start();
  // 63 shared pictures, two games, one language.
  EXPECT_EQ(form_->LoadedCount, 66);
  EXPECT_EQ(form_->ProgressTotal(), 66);
  EXPECT_EQ(LoadProgress, 65 * 100 / 66);
  EXPECT_FALSE(SurfaceLoading);

  // A held game of three segments adds three steps; look at the screen while they run.
  struct Seen {
    int32_t progress;
    int32_t barEnd;
  };
  std::vector<Seen> seen;
  const Size text = platform_->GetText().Measure(kPleaseWaitText, PleaseWaitStyle(480));
  const PleaseWaitLayout places = PleaseWaitPlaces(640, 480, text);
  // The track lies under the caption, centred with it, at least as wide as it.
  EXPECT_GE(places.track.top, places.caption.bottom);
  EXPECT_EQ(places.track.left + places.track.right, places.caption.left + places.caption.right);
  EXPECT_GE(places.track.Width(), text.width);
  const int32_t left = places.track.left;
  const int32_t barRow = (places.track.top + places.track.bottom) / 2;
  // Both game hooks are replaced, so the rebuild loads a pretend game of three segments. That
  // raises the total from 66 to 69, and the primary surface is inspected after each step.
  form_->GameImages.HeldGameSegments = [] { return 3; };
  form_->GameImages.LoadGameImages = [&] {
    for (int i = 0; i < 3; ++i) {
      form_->ProgressStep();
      const Bitmap& canvas = Display().PrimarySurface().Pixels();
      int32_t x = left;
      while (canvas.At(x, barRow) == kPleaseWaitBarColour) ++x;
      EXPECT_EQ(canvas.At(x, barRow), kPleaseWaitTrackColour) << "the rest of the track";
      seen.push_back({LoadProgress, x});
    }
  };
  // The rebuild is what calls LoadGameImages, so the three checks above run inside this call.
  form_->ReinitializeDrawingArea();

  ASSERT_EQ(seen.size(), 3u);
  for (size_t i = 0; i < seen.size(); ++i) {
    // For steps 0, 1 and 2 this gives 6600/69 = 95, 6700/69 = 97 and 6800/69 = 98. The bar is
    // expected to end at the left edge plus that percentage of the track's width.
    const int32_t expected = (66 + static_cast<int32_t>(i)) * 100 / 69;
    EXPECT_EQ(seen[i].progress, expected);
    EXPECT_EQ(seen[i].barEnd, left + places.track.Width() * expected / 100);
  }
  EXPECT_EQ(form_->LoadedCount, 69);
}

// ---------------------------------------------------------------------------------------------------------
// Frames

TEST_F(MainFormTest, StillPageIsDrawnOnceButEveryPassWhileTheFrameRateGoesTopLeft) {
  // 1500 ms at one pass per 10 ms is 150 passes, and the frame rate reads 100. The figure "100" is
  // measured in the frame-rate style for a 480-high surface. Its last column must show figure
  // colours, and the column right after it must show the intro again, so the box is exactly as
  // wide as the figure.
  for (const bool showFrameRate : {false, true}) {
    SCOPED_TRACE(showFrameRate);
    StartOptions options;
    options.showFrameRate = showFrameRate;
    Start(options);
    platform_->MoveMouse(320, 240);
    const int32_t flipsBefore = Display().FlipCount();
    ASSERT_TRUE(Run(1500));
    // One loop pass every 10 ms. The frame rate changes the picture in every pass; without it the still page
    // is drawn once, for the mouse's move, and not again.
    EXPECT_EQ(Display().FlipCount() - flipsBefore, showFrameRate ? 150 : 1);
    if (showFrameRate) {
      EXPECT_EQ(form_->GetFrameTimer().FrameRate(), 100);
    }

    const Bitmap& shown = Display().ShownFrame();
    const TextStyle style = FrameRateStyle(480);
    const int32_t figureWidth = platform_->GetText().Measure("100", style).width;
    const uint32_t corner = shown.At(0, 0);
    const uint32_t lastOfFigure = shown.At(figureWidth - 1, 0);
    const uint32_t afterFigure = shown.At(figureWidth, 0);
    if (showFrameRate) {
      EXPECT_TRUE(corner == style.background || corner == style.colour) << std::hex << corner;
      EXPECT_TRUE(lastOfFigure == style.background || lastOfFigure == style.colour) << std::hex << lastOfFigure;
    } else {
      EXPECT_TRUE(NearChannel(corner, test::kIntroColour, 0)) << std::hex << corner;
    }
    EXPECT_TRUE(NearChannel(afterFigure, test::kIntroColour, 0)) << std::hex << afterFigure;
    // The cursor is drawn at the mouse.
    EXPECT_EQ(shown.At(321, 241), test::kCursorColour);
    form_.reset();
    ReleaseGlobals();
  }
}

// ---------------------------------------------------------------------------------------------------------
// Keys

TEST_F(MainFormTest, AltEnterRebuildsEveryPictureInTheOtherModeAtTheNewSize) {
  std::vector<uint16_t> keys;
  // Only the intro page exists, and it records keys. Every other index yields no page.
  Start({}, [&keys](int32_t index) -> std::unique_ptr<TSimulatorPage> {
    if (index == kIntroPage) return std::make_unique<KeyRecordingIntro>(keys);
    return nullptr;
  });
  ASSERT_TRUE(Run(50));
  ASSERT_FALSE(Display().Settings().fullscreen);
  ASSERT_EQ(form_->Images[ImageIntro].picture.Width(), 640);

  // A new size stored by the settings takes effect with the rebuild.
  Configuration->ScreenWidth = 1024;
  Configuration->ScreenHeight = 768;
  platform_->PressKey(vk::kAlt);
  platform_->PressKey(vk::kEnter);
  platform_->ReleaseKey(vk::kEnter);
  platform_->ReleaseKey(vk::kAlt);
  platform_->PressKey('A');
  ASSERT_TRUE(Run(50));

  EXPECT_TRUE(Configuration->Fullscreen);
  EXPECT_TRUE(Display().Settings().fullscreen);
  EXPECT_EQ(Display().OpenCount(), 2);
  EXPECT_EQ(form_->Images[ImageIntro].picture.Width(), 1024);
  EXPECT_EQ(form_->Images[ImageIntro].picture.Height(), 768);
  // 32 * 1024 / 640 is 51, which selects the 48-pixel cursor, as the CursorPicture table shows.
  EXPECT_EQ(ImageInfos[0].FileName, "Mouses/MouseCursor48.bmp");
  EXPECT_EQ(form_->Images.Count(), 63 + 2 * 2 + 2);
  EXPECT_EQ(Display().ShownFrame().width, 1024);
  ExpectInOrder(LogLines(), {"    Initialize DirectDraw surfaces", "    Finilize DirectDraw surfaces",
                             "  end // Finilize DirectDraw", "Initializing DirectDraw", "Initialize DirectDraw",
                             "    Initialize DirectDraw surfaces", "        Open file Mouses/MouseCursor48.bmp"});
  // Neither Alt alone nor Alt+Enter reached the page; the next key did.
  EXPECT_EQ(keys, std::vector<uint16_t>{'A'});
}

// While LoadingBusy reports true, Alt+Enter changes nothing. Fullscreen stays off and the display
// is opened only once.
TEST_F(MainFormTest, AltEnterIsDroppedWhileAGameIsLoading) {
  Start();
  ASSERT_TRUE(Run(50));
  form_->GameImages.LoadingBusy = [] { return true; };
  platform_->PressKey(vk::kAlt);
  platform_->PressKey(vk::kEnter);
  ASSERT_TRUE(Run(50));
  EXPECT_FALSE(Configuration->Fullscreen);
  EXPECT_EQ(Display().OpenCount(), 1);
}

// ---------------------------------------------------------------------------------------------------------
// Activation

TEST_F(MainFormTest, ReactivationRestoresTheSurfacesOnlyInFullScreen) {
  // At start there is one restore. Losing focus shows the cursor and stops all frames. Regaining
  // focus hides the cursor and resumes frames, and adds a second restore only in full screen.
  struct Case {
    bool fullscreen;
    size_t restoresAfterReactivation;
  };
  for (const Case& c : {Case{true, 2}, Case{false, 1}}) {
    SCOPED_TRACE(c.fullscreen);
    StartOptions options;
    options.fullscreen = c.fullscreen;
    Start(options);
    ASSERT_TRUE(Run(50));
    // The first activation at start restores nothing.
    EXPECT_EQ(form_->ActivationState, 0);
    EXPECT_EQ(CountLines("    Restore DirectDraw surfaces"), 1u);

    platform_->SetFocus(false);
    ASSERT_TRUE(Run(20));
    EXPECT_TRUE(platform_->CursorVisible());
    const int32_t flips = Display().FlipCount();
    ASSERT_TRUE(Run(100));
    EXPECT_EQ(Display().FlipCount(), flips) << "no frames while inactive";

    platform_->SetFocus(true);
    ASSERT_TRUE(Run(20));
    EXPECT_FALSE(platform_->CursorVisible());
    EXPECT_EQ(form_->ActivationState, 0);
    EXPECT_EQ(CountLines("    Restore DirectDraw surfaces"), c.restoresAfterReactivation);
    EXPECT_GT(Display().FlipCount(), flips);
    form_.reset();
    ReleaseGlobals();
  }
}

// After a close request the loop ends, so Run reports false.
TEST_F(MainFormTest, ClosingTheWindowEndsTheLoop) {
  Start();
  ASSERT_TRUE(Run(50));
  platform_->RequestClose();
  EXPECT_FALSE(Run(50));
}

// ---------------------------------------------------------------------------------------------------------
// The cursor picture

TEST(CursorPicture, FollowsTheSurfaceWidth) {
  struct Case {
    int32_t surfaceWidth;
    const char* file;
    int32_t size;
  };
  for (const Case& c : {Case{320, "Mouses/MouseCursor24.bmp", 24}, Case{640, "Mouses/MouseCursor32.bmp", 32},
                        Case{800, "Mouses/MouseCursor32.bmp", 32}, Case{1024, "Mouses/MouseCursor48.bmp", 48},
                        Case{1280, "Mouses/MouseCursor64.bmp", 64}, Case{1600, "Mouses/MouseCursor64.bmp", 64},
                        Case{1920, "Mouses/MouseCursor96.bmp", 96}}) {
    SCOPED_TRACE(c.surfaceWidth);
    // The argument is 32 scaled by the surface width over 640 in integer division: 16, 32, 40, 51,
    // 64, 80 and 96. The table shows rounding down to an available picture (40 to 32, 51 to 48, 80
    // to 64), with 16 rising to the smallest, 24.
    const TCursorPicture cursor = CursorPictureFor(32 * c.surfaceWidth / 640);
    EXPECT_EQ(cursor.FileName, c.file);
    EXPECT_EQ(cursor.Size, c.size);
  }
}

}  // namespace
}  // namespace lk
