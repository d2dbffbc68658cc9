// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The program's command line: every option, its value forms and the errors of a line it cannot follow.
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lk {
namespace {

using Action = TCommandLine::TAction;

// One expected parse of an argument list. Fields left at their defaults mean "not given", so a
// case may stop after the last field it sets. For example, {{"--windowed"}, Action::Run, false}
// also expects no size, empty strings and Portable false.
struct Case {
  std::vector<std::string> arguments;
  Action action = Action::Run;
  // Empty when neither --fullscreen nor --windowed appears. It is compared with the parsed
  // optional as a whole, so true, false and absent are three different expectations.
  std::optional<bool> fullscreen;
  int32_t width = 0, height = 0;  // 0: no size given
  std::string language, game, configFolder;
  bool portable = false;
  std::string errorPart;  // with Action::Error: a part of the message
};

// Every field is checked for every case, so a case that sets one option also proves that the
// others keep their defaults. The table shows several rules: --help wins over --version in either
// order, the size separator may be x or X, a value may follow as the next word or after '=', and a
// lone "--" ends the options without being an error.
TEST(CommandLine, Options) {
  const Case cases[] = {
      {{}},
      {{"--help"}, Action::Help},
      {{"-h"}, Action::Help},
      {{"--version"}, Action::Version},
      {{"-V"}, Action::Version},
      {{"--version", "--help"}, Action::Help},
      {{"--help", "--version"}, Action::Help},
      {{"--fullscreen"}, Action::Run, true},
      {{"--windowed"}, Action::Run, false},
      {{"--fullscreen", "--windowed"}, Action::Run, false},  // the last one counts
      {{"--size", "1280x720"}, Action::Run, {}, 1280, 720},
      {{"--size=640X480"}, Action::Run, {}, 640, 480},
      {{"--size", "160x16384"}, Action::Run, {}, 160, 16384},
      {{"--language", "Deutsch"}, Action::Run, {}, 0, 0, "Deutsch"},
      {{"--language=English"}, Action::Run, {}, 0, 0, "English"},
      {{"--game", "fire", "--windowed"}, Action::Run, false, 0, 0, "", "fire"},
      {{"--portable"}, Action::Run, {}, 0, 0, "", "", "", true},
      {{"--config-dir", "/tmp/my config"}, Action::Run, {}, 0, 0, "", "", "/tmp/my config"},
      {{"--config-dir=/tmp/c", "--portable", "--size", "800x600", "--fullscreen", "--language", "Deutsch", "--game",
        "LK-GAME-01"},
       Action::Run, true, 800, 600, "Deutsch", "LK-GAME-01", "/tmp/c", true},
      {{"--game", "--windowed"}, Action::Run, {}, 0, 0, "", "--windowed"},  // a value is the next word, whatever it is
      {{"--"}},
  };
  // Stretch has no field in Case, so it gets its own loop. {"--windowed", "--stretch"} shows that
  // --stretch is independent of the window mode.
  for (const auto& [arguments, stretch] : std::vector<std::pair<std::vector<std::string>, bool>>{
           {{}, false}, {{"--stretch"}, true}, {{"--windowed", "--stretch"}, true}}) {
    const TCommandLine parsed = ParseCommandLine(arguments);
    // The parser's error text is streamed so that a failure shows why the line was refused.
    EXPECT_EQ(parsed.Action, Action::Run) << parsed.Error;
    EXPECT_EQ(parsed.Stretch, stretch) << ::testing::PrintToString(arguments);
  }
  for (const Case& c : cases) {
    const std::string line = ::testing::PrintToString(c.arguments);
    const TCommandLine parsed = ParseCommandLine(c.arguments);
    EXPECT_EQ(parsed.Action, c.action) << line << ": " << parsed.Error;
    EXPECT_EQ(parsed.Fullscreen, c.fullscreen) << line;
    // A case width of 0 stands for "no size", so Size must be empty exactly when the width is 0.
    // The inner block runs only when both agree, so it never dereferences an empty optional.
    EXPECT_EQ(parsed.Size.has_value(), c.width != 0) << line;
    if (parsed.Size && c.width != 0) {
      EXPECT_EQ(parsed.Size->Width, c.width) << line;
      EXPECT_EQ(parsed.Size->Height, c.height) << line;
    }
    EXPECT_EQ(parsed.Language, c.language) << line;
    EXPECT_EQ(parsed.Game, c.game) << line;
    EXPECT_EQ(parsed.ConfigFolder, c.configFolder) << line;
    EXPECT_EQ(parsed.Portable, c.portable) << line;
  }
}

// Each line must give Action::Error with a message that contains errorPart. With the Options
// cases, the table pins the size bounds: width 160 and height 16384 are accepted, while 159 and
// 16385 are not. A sign, a leading space, a third part and an overflowing number are also refused.
// After "--" even "--help" is an unexpected argument. The first bad word is the one reported:
// "--bogus" rather than "--help".
TEST(CommandLine, ErrorsNameWhatIsWrong) {
  const Case cases[] = {
      {{"--frobnicate"}, Action::Error, {}, 0, 0, "", "", "", false, "unknown option '--frobnicate'"},
      {{"-x"}, Action::Error, {}, 0, 0, "", "", "", false, "unknown option '-x'"},
      {{"--Help"}, Action::Error, {}, 0, 0, "", "", "", false, "unknown option '--Help'"},
      {{"game.lkp"}, Action::Error, {}, 0, 0, "", "", "", false, "unexpected argument 'game.lkp'"},
      {{"--", "--help"}, Action::Error, {}, 0, 0, "", "", "", false, "unexpected argument '--help'"},
      {{"--size"}, Action::Error, {}, 0, 0, "", "", "", false, "'--size' needs a value"},
      {{"--size="}, Action::Error, {}, 0, 0, "", "", "", false, "'--size' needs a value"},
      {{"--language"}, Action::Error, {}, 0, 0, "", "", "", false, "'--language' needs a value"},
      {{"--config-dir"}, Action::Error, {}, 0, 0, "", "", "", false, "'--config-dir' needs a value"},
      {{"--windowed=yes"}, Action::Error, {}, 0, 0, "", "", "", false, "'--windowed' takes no value"},
      {{"--help=1"}, Action::Error, {}, 0, 0, "", "", "", false, "'--help' takes no value"},
      {{"--stretch=yes"}, Action::Error, {}, 0, 0, "", "", "", false, "'--stretch' takes no value"},
      {{"--size", "1024"}, Action::Error, {}, 0, 0, "", "", "", false, "invalid value '1024' for '--size'"},
      {{"--size", "x768"}, Action::Error, {}, 0, 0, "", "", "", false, "invalid value 'x768'"},
      {{"--size", "1024x"}, Action::Error, {}, 0, 0, "", "", "", false, "invalid value '1024x'"},
      {{"--size", "-1024x768"}, Action::Error, {}, 0, 0, "", "", "", false, "invalid value '-1024x768'"},
      {{"--size", "+1024x768"}, Action::Error, {}, 0, 0, "", "", "", false, "invalid value '+1024x768'"},
      {{"--size", "1024x768x32"}, Action::Error, {}, 0, 0, "", "", "", false, "invalid value '1024x768x32'"},
      {{"--size", "159x768"}, Action::Error, {}, 0, 0, "", "", "", false, "invalid value '159x768'"},
      {{"--size", "1024x16385"}, Action::Error, {}, 0, 0, "", "", "", false, "invalid value '1024x16385'"},
      {{"--size", "99999999999x768"}, Action::Error, {}, 0, 0, "", "", "", false, "invalid value '99999999999x768'"},
      {{"--size", " 1024x768"}, Action::Error, {}, 0, 0, "", "", "", false, "invalid value ' 1024x768'"},
      {{"--windowed", "--bogus", "--help"}, Action::Error, {}, 0, 0, "", "", "", false, "'--bogus'"},
  };
  for (const Case& c : cases) {
    const std::string line = ::testing::PrintToString(c.arguments);
    const TCommandLine parsed = ParseCommandLine(c.arguments);
    EXPECT_EQ(parsed.Action, Action::Error) << line;
    // Only a substring is required, so the wording around the named part may change without
    // breaking the test.
    EXPECT_NE(parsed.Error.find(c.errorPart), std::string::npos) << line << ": " << parsed.Error;
    // Every error message must fit on one line.
    EXPECT_EQ(parsed.Error.find('\n'), std::string::npos) << line << ": one line";
  }
}

// The usage text must name each of the ten options. The version text must be exactly "lumatik ",
// then EXPECTED_VERSION, then one newline.
TEST(CommandLine, HelpNamesEveryOptionAndVersionTheBuild) {
  const std::string usage = UsageText();
  for (const char* option : {"--fullscreen", "--windowed", "--size", "--language", "--game", "--portable",
                             "--config-dir", "--stretch", "--help", "--version"})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  EXPECT_EQ(VersionText(), std::string("lumatik ") + EXPECTED_VERSION + "\n");
}

}  // namespace
}  // namespace lk
