// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The program's command line, in the usual form of desktop programs: long options, "--name value" or
// "--name=value", -h and -V for --help and --version, "--" ends the options. The options change the run, never
// the settings file: what they set is applied with TSimulatorConfiguration::SetForThisRun.
//
// To add an option: a field in TCommandLine, a row in the option table of command_line.cpp (its name, whether
// it takes a value, what it stores), a line in UsageText, and its use where the run starts (shell/main.cpp).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lk {

// The exit code of a command line the program cannot follow.
inline constexpr int kUsageExitCode = 2;

struct TScreenSize {
  int32_t Width = 0;
  int32_t Height = 0;
};

struct TCommandLine {
  enum class TAction { Run, Help, Version, Error };
  TAction Action = TAction::Run;
  std::string Error;  // with TAction::Error: what is wrong, one line

  std::optional<bool> Fullscreen;    // --fullscreen / --windowed (the last one given counts)
  std::optional<TScreenSize> Size;   // --size WIDTHxHEIGHT
  std::string Language;              // --language NAME
  std::string Game;                  // --game NAME
  bool Portable = false;             // --portable
  std::string ConfigFolder;          // --config-dir DIR
  bool Stretch = false;              // --stretch
};

// The smallest and largest width and height --size accepts.
inline constexpr int32_t kMinimumScreenSide = 160;
inline constexpr int32_t kMaximumScreenSide = 16384;

// arguments without the program name.
TCommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// "1024x768" (also with "X"); nothing when the text is not a size within the limits above.
std::optional<TScreenSize> ParseScreenSize(const std::string& text);

// The text of --help and of --version.
std::string UsageText();
std::string VersionText();

}  // namespace lk
