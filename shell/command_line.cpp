// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "shell/command_line.h"

#include <charconv>
#include <functional>
#include <string_view>

#ifndef LUMATIK_VERSION
#error "LUMATIK_VERSION is set by the build"
#endif

namespace lk {

namespace {

// One option: its name without "--", what a value must look like (none: it takes no value), and what it
// does; store answers false for a value it cannot take.
struct OptionRow {
  // The option's name as typed after "--", matched whole by FindOption; "-h" and "-V" reach their
  // rows as "help" and "version".
  const char* name;
  // Null for an option that takes no value; otherwise the form shown in every error message about
  // its value.
  const char* valueForm;
  std::function<bool(TCommandLine& line, const std::string& value)> store;
};

using Line = TCommandLine;
using Value = const std::string&;

// The table is built once, on the first call; sizeForm is static too, so the pointer its row keeps
// from c_str stays valid for the rest of the run.
const std::vector<OptionRow>& Options() {
  static const std::string sizeForm = "WIDTHxHEIGHT, each from " + std::to_string(kMinimumScreenSide) + " to " +
                                      std::to_string(kMaximumScreenSide) + ", such as 1024x768";
  static const std::vector<OptionRow> rows = {
      {"help", nullptr,
       [](Line& line, Value) {
         line.Action = Line::TAction::Help;
         return true;
       }},
      {"version", nullptr,
       [](Line& line, Value) {
         // Help wins over Version in either order: "-V -h" and "-h -V" both end as Help.
         if (line.Action != Line::TAction::Help) line.Action = Line::TAction::Version;
         return true;
       }},
      {"fullscreen", nullptr,
       [](Line& line, Value) {
         line.Fullscreen = true;
         return true;
       }},
      {"windowed", nullptr,
       [](Line& line, Value) {
         line.Fullscreen = false;
         return true;
       }},
      {"size", sizeForm.c_str(),
       [](Line& line, Value value) {
         // An unreadable size fails the whole parse, so the cleared Size is never used.
         line.Size = ParseScreenSize(value);
         return line.Size.has_value();
       }},
      {"language", "NAME",
       [](Line& line, Value value) {
         line.Language = value;
         return true;
       }},
      {"game", "NAME",
       [](Line& line, Value value) {
         line.Game = value;
         return true;
       }},
      {"portable", nullptr,
       [](Line& line, Value) {
         line.Portable = true;
         return true;
       }},
      {"config-dir", "DIR",
       [](Line& line, Value value) {
         line.ConfigFolder = value;
         return true;
       }},
      {"stretch", nullptr,
       [](Line& line, Value) {
         line.Stretch = true;
         return true;
       }},
  };
  return rows;
}

// Linear search over a table of ten; an empty name, as from "--=x", finds nothing and is reported
// as unknown option '--'.
const OptionRow* FindOption(std::string_view name) {
  for (const OptionRow& row : Options())
    if (name == row.name) return &row;
  return nullptr;
}

bool ParseSide(std::string_view text, int32_t& side) {
  // The leading digit check rejects an empty side and a sign or space that from_chars would
  // otherwise read, so "-5" or "+5" never parses.
  if (text.empty() || text.front() < '0' || text.front() > '9') return false;
  // The end must be the text's end, so trailing text fails: "768px" reads 768 but is rejected.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), side);
  return error == std::errc() && end == text.data() + text.size() && side >= kMinimumScreenSide &&
         side <= kMaximumScreenSide;
}

TCommandLine Failed(std::string error) {
  TCommandLine line;
  line.Action = TCommandLine::TAction::Error;
  line.Error = std::move(error);
  return line;
}

}  // namespace

std::optional<TScreenSize> ParseScreenSize(const std::string& text) {
  // Splits at the first x or X: "1024x768" gives "1024" and "768", while "1024x768x2" leaves
  // "768x2" for the height, which fails.
  const size_t cross = text.find_first_of("xX");
  if (cross == std::string::npos) return std::nullopt;
  TScreenSize size;
  const std::string_view whole(text);
  if (!ParseSide(whole.substr(0, cross), size.Width) || !ParseSide(whole.substr(cross + 1), size.Height))
    return std::nullopt;
  return size;
}

TCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  TCommandLine line;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    std::string name;
    std::optional<std::string> value;
    // Only these two short forms exist; any other argument starting with "-" and longer than one
    // character is unknown, and "-" alone is an unexpected argument.
    if (argument == "-h") {
      name = "help";
    } else if (argument == "-V") {
      name = "version";
    } else if (argument == "--") {
      // The program takes no plain arguments, so "--" must be the last one; anything after it
      // fails.
      if (i + 1 < arguments.size()) return Failed("unexpected argument '" + arguments[i + 1] + "'");
      break;
    } else if (argument.rfind("--", 0) == 0) {
      const size_t equals = argument.find('=');
      // For "--size=1024x768", equals is 6 and the name is the 4 characters "size"; without "=",
      // the length is npos and the name runs to the end.
      name = argument.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
      if (equals != std::string::npos) value = argument.substr(equals + 1);
    } else if (argument.size() > 1 && argument.front() == '-') {
      return Failed("unknown option '" + argument + "'");
    } else {
      return Failed("unexpected argument '" + argument + "'");
    }

    const OptionRow* option = FindOption(name);
    if (option == nullptr) return Failed("unknown option '--" + name + "'");
    const bool takesValue = option->valueForm != nullptr;
    // "--help=x" fails rather than ignoring the value.
    if (!takesValue && value) return Failed("option '--" + name + "' takes no value");
    if (takesValue && !value) {
      if (i + 1 >= arguments.size()) return Failed("option '--" + name + "' needs a value: " + option->valueForm);
      // The next argument is taken as the value whatever it looks like: "--game --help" sets Game
      // to "--help".
      value = arguments[++i];
    }
    // Both "--size=" and an empty next argument fail here, before store sees them.
    if (takesValue && value->empty()) return Failed("option '--" + name + "' needs a value: " + option->valueForm);
    // Options without a value get an empty string; later options overwrite earlier ones, and the
    // first failure discards everything parsed so far.
    if (!option->store(line, value.value_or(std::string())))
      return Failed("invalid value '" + *value + "' for '--" + name + "': " + option->valueForm);
  }
  return line;
}

std::string UsageText() {
  return "Usage: lumatik [OPTION]...\n"
         "Plays pocket LCD games on the desktop.\n"
         "\n"
         "  --fullscreen         run in full screen\n"
         "  --windowed           run in a window\n"
         "  --size WIDTHxHEIGHT  the screen size for this run, such as 1024x768\n"
         "  --language NAME      the language for this run, by its name (English, Deutsch)\n"
         "  --game NAME          start straight with a game, by its package name (fire) or model (LK-GAME-01)\n"
         "  --portable           keep settings, cache and log in the program folder\n"
         "  --config-dir DIR     read and write the settings in DIR\n"
         "  --stretch            let the pages fill a wide screen instead of keeping their 4:3 shape\n"
         "  -h, --help           show this help and exit\n"
         "  -V, --version        show the version and exit\n"
         "\n"
         "Options change this run only; the settings file keeps what the settings pages set.\n"
         "Settings: $XDG_CONFIG_HOME/lumatik/LKConfig.cfg (~/.config/lumatik), or Base/LKConfig.cfg in a portable\n"
         "program folder.\n";
}

// The version comes from the build's LUMATIK_VERSION definition, which the file requires at
// compile time.
std::string VersionText() { return std::string("lumatik ") + LUMATIK_VERSION + "\n"; }

}  // namespace lk
