// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The program: the command line, the folders it reads and writes, the log and the file system first, then the
// application on the SDL platform with its main window and loop; at the end everything in reverse.
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/exit_guard.h"
#include "base/log.h"
#include "base/readable_lines.h"
#include "config/configuration.h"
#include "platform/sdl/sdl_platform.h"
#include "shell/app_start.h"
#include "shell/command_line.h"
#include "shell/simulator.h"
#include "shell/stop_signals.h"
#include "storage/file_system.h"
#include "storage/game_info.h"
#include "storage/language.h"
#include "ui/page_factory.h"

namespace {

int UsageError(const std::string& error) {
  std::cerr << "lumatik: " << error << "\nTry 'lumatik --help' for more information.\n";
  return lk::kUsageExitCode;
}

void LogFolders(const lk::TProgramFolders& folders) {
  lk::Log->Write(std::string(folders.Portable ? "Portable" : "Installed") + " program in " + folders.ProgramFolder);
  for (const std::string& root : folders.PackageRoots) lk::Log->Write("Packages from " + root);
  lk::Log->Write("Settings in " + folders.ConfigFolder + ", module cache in " + folders.CacheFolder);
}

// A name the command line gave that the packages do not know: the names there are, for the message.
std::string LanguageNames() {
  std::string names;
  for (int32_t i = 0; i < lk::FileSystem->LanguageCount(); ++i)
    names += (i > 0 ? ", " : "") + lk::FileSystem->Languages(i).Name;
  return names;
}

std::string GameNames() {
  std::string names;
  for (int32_t i = 0; i < lk::FileSystem->GameCount(); ++i)
    names += (i > 0 ? ", " : "") + std::filesystem::path(lk::FileSystem->Games(i).Package().Path()).stem().string();
  return names;
}

}  // namespace

int main(int argc, char** argv) {
  const lk::TCommandLine line = lk::ParseCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
  switch (line.Action) {
    case lk::TCommandLine::TAction::Help:
      std::cout << lk::UsageText();
      return 0;
    case lk::TCommandLine::TAction::Version:
      std::cout << lk::VersionText();
      return 0;
    case lk::TCommandLine::TAction::Error:
      return UsageError(line.Error);
    case lk::TCommandLine::TAction::Run:
      break;
  }

  // Before any thread exists, so that only the stop thread takes SIGTERM and SIGINT.
  lk::BlockStopSignals();
  // Until the main window exists, an error box stands alone.
  lk::SetErrorBoxHook([](std::string_view caption, std::string_view text) {
    lk::ShowErrorWindow(std::string(caption), std::string(text));
  });

  lk::TProgramFolders folders;
  try {
    folders = lk::ResolveProgramFolders(lk::ExecutableFolder(), lk::InstalledDataFolder(),
                                        {line.Portable, line.ConfigFolder}, lk::SystemProbe());
  } catch (const std::invalid_argument& error) {
    return UsageError(error.what());
  } catch (const std::exception& error) {
    std::cerr << "lumatik: " << error.what() << "\n";
    return 1;
  }
  const std::vector<std::string> missing = lk::CreateWritableFolders(folders);
  lk::OpenApplicationLog(folders.LogFile());
  auto stopSignals = std::make_unique<lk::TStopSignals>([] { return lk::RequestQuitFromAnyThread(); });
  LogFolders(folders);
  for (const std::string& folder : missing) lk::Log->Write("Cannot create folder " + folder);
  lk::CreateFileSystem(folders);

  const int32_t language = line.Language.empty() ? -1 : lk::FileSystem->LanguageNamed(line.Language);
  const int32_t game = line.Game.empty() ? -1 : lk::FileSystem->GameNamed(line.Game);
  std::string unknown;
  if (!line.Language.empty() && language < 0)
    unknown = "unknown language '" + line.Language + "'; the languages are " + LanguageNames();
  else if (!line.Game.empty() && game < 0)
    unknown = "unknown game '" + line.Game + "'; the games are " + GameNames();
  if (!unknown.empty()) {
    lk::Log->Write("Command line: " + unknown);
    stopSignals.reset();
    lk::ReleaseGlobals();
    return UsageError(unknown);
  }

  lk::InitializeApplication();

  std::unique_ptr<lk::SdlPlatform> platform;
  try {
    lk::SdlOptions options;
    options.controllerMappings = folders.ControllerMappingsFile();
    options.windowSizeFile = folders.WindowSizeFile();
    options.stretch = line.Stretch;
    platform = std::make_unique<lk::SdlPlatform>(options);
  } catch (const std::exception& error) {
    lk::Log->Fatal(std::string("An exception is raised in Create constructor ") + error.what());
  }
  // A Fatal on this thread gives the display back before the process ends.
  lk::SetLastReleaseHook([] { lk::QuitSdl(); });
  // Damaged game packages were passed over: said once, on standard error and in a window, and the program goes on.
  if (!lk::FileSystem->PassedOver().empty()) {
    const std::string text = lk::PassedOverText(lk::FileSystem->PassedOver());
    std::cerr << lk::ReadableLines("Warning: " + text) << std::endl;
    platform->ShowMessage(lk::MessageKind::Warning, "Game packages passed over", text);
  }

  // What the command line sets holds for this run; the settings file keeps its own values.
  const lk::RunSettings runSettings = [&](lk::TSimulatorConfiguration& settings) {
    if (line.Fullscreen) settings.Fullscreen = *line.Fullscreen;
    if (line.Size) {
      settings.ScreenWidth = line.Size->Width;
      settings.ScreenHeight = line.Size->Height;
    }
    if (language >= 0) settings.LanguageIndex = language;
    if (game >= 0) settings.GameIndex = game;
  };
  auto form = lk::CreateMainForm(*platform, lk::CreatePage, runSettings);
  lk::BeginSimulation(*form);
  // The display and its drivers are loaded now: their exit handlers run after the guard's.
  lk::RaiseExitGuard();
  if (game >= 0) lk::Simulator->SetPage(lk::kGamePage);
  lk::RunSimulation(*platform, *form);

  lk::LowerExitGuard();
  form.reset();
  stopSignals.reset();
  lk::SetLastReleaseHook({});
  lk::ReleaseGlobals();
  return 0;
}
