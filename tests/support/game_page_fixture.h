// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The whole program on the headless platform, in a program folder of its own that holds the bundled base
// package and one bundled game: either as it was built, or with its module swapped for the recording test
// module, which writes down every call and lights segment i while bit i of the buttons is set.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "base/log.h"
#include "config/configuration.h"
#include "game/game_loading_page.h"
#include "game/game_page.h"
#include "platform/dynamic_library.h"
#include "platform/headless/headless_platform.h"
#include "shell/app_start.h"
#include "shell/main_form.h"
#include "shell/simulator.h"
#include "storage/memory_stream.h"
#include "storage/sha256.h"
#include "storage/simulator_strings.h"
#include "storage/text_rules.h"
#include "storage/zip_file.h"
#include "tests/support/fixture_packages.h"
#include "ui/page_factory.h"

namespace lk::test {

struct ProgramOptions {
  int32_t width = 640;
  int32_t height = 480;
  bool highQuality = false;
  std::string game = "fire";  // a package of the build's Games folder
  bool recording = false;     // its module replaced by the recording one
  std::string module;         // or by this test module ("minimal": every segment lit, whatever is pressed)
  bool trusted = true;        // its module on the program's trusted list
  std::vector<std::string> otherGames;  // more packages of the build's Games folder, as built and trusted
  bool firstStart = false;              // no settings file: the program starts with its defaults
  bool showFrameRate = false;
  uint32_t presentMs = 0;  // what every present costs on the headless clock
  int32_t lcdLook = kLcdLookPlain;
};

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// Copies a game package, or rebuilds it with the recording module in place of its own, and puts the digest of
// the module it holds on the program's trusted list (when trusted).
inline void WriteGamePackage(const std::filesystem::path& from, const std::filesystem::path& to,
                             const std::filesystem::path& trustedList, bool recording, bool trusted,
                             const std::string& module = {}) {
  TZipFile package(from.string());
  std::vector<std::string> names;
  package.ReadFileNames(names);
  Members members;
  for (const std::string& name : names) {
    TMemoryStream stream;
    package.ExtractFile(name, stream);
    members.emplace_back(name, std::string(stream.Bytes().begin(), stream.Bytes().end()));
  }
  // The description begins with the module's member name, one length byte and its characters.
  std::string plugin;
  for (const auto& [name, bytes] : members) {
    if (UpperExtension(name) == ".CFG" && !bytes.empty()) {
      plugin = bytes.substr(1, static_cast<uint8_t>(bytes[0]));
      break;
    }
  }
  ASSERT_FALSE(plugin.empty());
  for (auto& [name, bytes] : members) {
    if (name != plugin) continue;
    if (recording) bytes = ReadBytes(std::string(GAME_TEST_MODULES) + "recording.so");
    if (!module.empty()) bytes = ReadBytes(std::string(GAME_TEST_MODULES) + module + ".so");
    if (!trusted) continue;
    std::ofstream(trustedList, std::ios::app)
        << Sha256Hex(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())) << "  " << name
        << "\n";
  }
  WriteZip(to, members, 1);
}

class GamePageProgram : public ::testing::Test {
 protected:
  void TearDown() override {
    Shutdown();
    std::filesystem::remove_all(root_);
  }

  void Start(const ProgramOptions& options = {}) {
    PrepareFolder(options);
    Launch();
  }

  // A program folder of the test's own: the build's base and language packages and the chosen games.
  void PrepareFolder(const ProgramOptions& options) {
    presentMs_ = options.presentMs;
    // In the test's working folder (its build tree), not the shared temporary folder: two build trees run the
    // same tests at the same time.
    root_ = std::filesystem::current_path() /
            ("game_page_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "Base");
    std::filesystem::create_directories(root_ / "Games");
    const std::filesystem::path built(LUMATIK_APP_DIR);
    for (const auto& entry : std::filesystem::directory_iterator(built / "Base")) {
      if (entry.path().extension() != ".lkp") continue;
      std::filesystem::copy_file(entry.path(), root_ / "Base" / entry.path().filename());
    }
    const std::filesystem::path trustedList = root_ / "Base" / "TrustedModules.txt";
    WriteGamePackage(built / "Games" / (options.game + ".lkp"), root_ / "Games" / (options.game + ".lkp"), trustedList,
                     options.recording, options.trusted, options.module);
    for (const std::string& other : options.otherGames) {
      WriteGamePackage(built / "Games" / (other + ".lkp"), root_ / "Games" / (other + ".lkp"), trustedList, false,
                       true);
    }
    if (options.firstStart) return;

    Log = std::make_unique<TVemloLog>((root_ / "settings.log").string());
    TSimulatorConfiguration settings(SettingsFileName(root_.string() + "/"));
    settings.ScreenWidth = options.width;
    settings.ScreenHeight = options.height;
    settings.Fullscreen = false;
    settings.HighQualityScaling = options.highQuality;
    settings.ShowFramePerSecond = options.showFrameRate;
    settings.LcdLook = options.lcdLook;
    settings.GameIndex = 0;
    settings.MenuIndex = 0;
    settings.Save();
    Log.reset();
  }

  // Starts the program in the folder as its entry point does, on the headless platform.
  void Launch() {
    Log = std::make_unique<TVemloLog>((root_ / "Debug.log").string());
    Log->SetDeleteOnExit(true);
    CreateFileSystem(root_.string() + "/");
    HeadlessOptions headless;
    headless.presentMs = presentMs_;
    platform_ = std::make_unique<HeadlessPlatform>(headless);
    InitializeApplication();
    form_ = CreateMainForm(*platform_, PagesOfThisBuild);
    BeginSimulation(*form_);
    // The mouse rests where no control is.
    platform_->MoveMouse(4, 4);
    Run(10);
  }

  // Ends the program as its entry point does; the folder stays for the next Launch.
  void Shutdown() {
    recorder_.reset();
    Recorded = nullptr;
    ClearRecorded = nullptr;
    form_.reset();
    Simulator.reset();
    Configuration.reset();
    SimulatorStrings.reset();
    ReleaseGlobals();
    platform_.reset();
  }

  // Chooses the game page, as a menu's Play does; the loading page is current then.
  void Play() { Simulator->SetPage(kGamePage); }

  // Frames until the game page is current; answers how many it took (0 when it never came).
  int32_t FramesUntilGamePage(int32_t limit = 1000) {
    for (int32_t frame = 1; frame <= limit; ++frame) {
      Frame();
      if (Simulator->CurrentPage() == kGamePage) return frame;
    }
    return 0;
  }

  // Plays and waits out the loading; with the recording module its calls are cleared.
  void PlayLoaded() {
    Play();
    ASSERT_GT(FramesUntilGamePage(), 0);
    OpenRecorder();
    if (ClearRecorded) ClearRecorded();
  }

  void Frame() { form_->DXTimerTimer(); }
  // Program time in 10 ms loop passes: events, then the game ticks due, then a frame.
  void Run(uint32_t ms) { platform_->RunFor(ms, *form_, form_->GetFrameTimer()); }

  TGamePage& Page() { return dynamic_cast<TGamePage&>(*Simulator->Page(kGamePage)); }
  TGameLoadingPage& LoadingPage() { return dynamic_cast<TGameLoadingPage&>(*Simulator->Page(kGameLoadingPage)); }
  TGame& Game() { return *Page().Game; }

  // The button masks of every Iterate the recording module got since the last clear.
  std::vector<uint32_t> IterateMasks() const {
    std::vector<uint32_t> masks;
    if (!Recorded) return masks;
    std::istringstream calls(Recorded());
    std::string call;
    while (std::getline(calls, call, ';')) {
      if (call.rfind("Iterate ", 0) == 0) masks.push_back(static_cast<uint32_t>(std::stoul(call.substr(8))));
    }
    return masks;
  }
  std::string Calls() const { return Recorded ? Recorded() : ""; }

  // How many of the masks have every bit of `bits`.
  static int32_t CountWith(const std::vector<uint32_t>& masks, uint32_t bits) {
    int32_t count = 0;
    for (uint32_t mask : masks) count += (mask & bits) == bits ? 1 : 0;
    return count;
  }

  // Reads what the recording module wrote down, once the game page holds it.
  void OpenRecorder() {
    if (recorder_) return;
    // The same file loads the same library: the test reads what the module wrote down.
    recorder_ = DynamicLibrary::Load(Game().ModulePath());
    ASSERT_TRUE(recorder_);
    Recorded = recorder_->Lookup<const char*()>("Recorded");
    ClearRecorded = recorder_->Lookup<void()>("ClearRecorded");
  }

  std::filesystem::path root_;
  std::unique_ptr<HeadlessPlatform> platform_;
  std::unique_ptr<TMainForm> form_;
  const char* (*Recorded)() = nullptr;
  void (*ClearRecorded)() = nullptr;

 private:
  // Pages this build does not have yet stand in as plain pages, so that leaving the game page lands somewhere.
  static std::unique_ptr<TSimulatorPage> PagesOfThisBuild(int32_t index) {
    std::unique_ptr<TSimulatorPage> page = CreatePage(index);
    return page ? std::move(page) : std::make_unique<TSimulatorPage>();
  }

  std::unique_ptr<DynamicLibrary> recorder_;
  uint32_t presentMs_ = 0;
};

}  // namespace lk::test
