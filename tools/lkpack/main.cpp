// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// lkpack: builds the program's packages from their manifests, and lists, extracts, checks and previews
// packages with the program's own readers.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/png_file.h"
#include "storage/game_description.h"
#include "tools/lkpack/game_screen.h"
#include "tools/lkpack/module_probe.h"
#include "tools/lkpack/package_builder.h"
#include "tools/lkpack/package_checker.h"
#include "tools/lkpack/package_commands.h"

namespace {

namespace fs = std::filesystem;

// Printed after every usage error.
constexpr const char* Usage =
    "usage:\n"
    "  lkpack build MANIFEST -o OUT.lkp [--module-dir DIR] [--depfile FILE]\n"
    "  lkpack check PACKAGE... [--module-dir DIR] [--run-module]\n"
    "  lkpack list PACKAGE\n"
    "  lkpack extract PACKAGE MEMBER -o FILE\n"
    "  lkpack preview PACKAGE --size WxH [--lit all|none|LIST] [--pressed] [--plain] -o OUT.png\n"
    "  lkpack trust MODULE... -o FILE\n";

// Caught separately in main to print the usage text and exit with 2.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Positional words and the options of one command line.
struct Arguments {
  // words holds the positional arguments in order. Options may appear anywhere after the command
  // word.
  std::vector<std::string> words;
  std::optional<std::string> output, moduleDir, depfile, size, lit;
  bool runModule = false, pressed = false, plain = false;

  Arguments(int argc, char** argv) {
    // Starts at 2 to skip the program name and the command word.
    for (int i = 2; i < argc; ++i) {
      const std::string word = argv[i];
      // The next argument is taken as the value even if it starts with "-". A repeated option
      // keeps its last value, so "-o a -o b" gives b.
      auto value = [&](std::optional<std::string>& slot) {
        if (i + 1 >= argc) throw UsageError(word + " needs a value");
        slot = argv[++i];
      };
      if (word == "-o") value(output);
      else if (word == "--module-dir") value(moduleDir);
      else if (word == "--depfile") value(depfile);
      else if (word == "--size") value(size);
      else if (word == "--lit") value(lit);
      else if (word == "--run-module") runModule = true;
      else if (word == "--pressed") pressed = true;
      else if (word == "--plain") plain = true;
      else if (word.starts_with("-")) throw UsageError("unknown option " + word);
      else words.push_back(word);
    }
  }

  // Bounds are inclusive. The commands that accept many packages or modules pass 10000 as their
  // upper bound.
  void Expect(size_t least, size_t most, bool needsOutput) const {
    if (words.size() < least || words.size() > most) throw UsageError("wrong number of arguments");
    if (needsOutput && !output) throw UsageError("-o is missing");
  }
};

// The running executable's own path through /proc, passed on as the probe program.
fs::path Self() { return fs::read_symlink("/proc/self/exe"); }

int Build(const Arguments& a) {
  a.Expect(1, 1, true);
  lk::BuildOptions options;
  options.manifest = a.words[0];
  options.output = *a.output;
  if (a.moduleDir) options.moduleDir = *a.moduleDir;
  if (a.depfile) options.depfile = *a.depfile;
  options.probeProgram = Self();
  lk::BuildPackage(options);
  return 0;
}

// Every package is checked even after one fails. Notes print first, then problems, or "ok" when
// there are none; the exit code is 1 if any package had a problem.
int Check(const Arguments& a) {
  a.Expect(1, 10000, false);
  lk::CheckOptions options;
  if (a.moduleDir) options.moduleDir = *a.moduleDir;
  options.runPackageModule = a.runModule;
  options.probeProgram = Self();
  bool sound = true;
  for (const std::string& package : a.words) {
    std::vector<std::string> notes;
    const std::vector<std::string> problems = lk::CheckPackage(package, options, &notes);
    for (const std::string& note : notes) std::cout << package << ": note: " << note << "\n";
    for (const std::string& problem : problems) std::cout << package << ": " << problem << "\n";
    if (problems.empty()) std::cout << package << ": ok\n";
    sound = sound && problems.empty();
  }
  return sound ? 0 : 1;
}

int Preview(const Arguments& a) {
  a.Expect(1, 1, true);
  if (!a.size) throw UsageError("--size is missing");
  int width = 0, height = 0;
  char x = 0, rest = 0;
  // Exactly three conversions must succeed. A fourth means trailing text, as in "640x480p".
  // "640x480" gives 3 with x equal to 'x', while "640*480" fails the separator test.
  if (std::sscanf(a.size->c_str(), "%d%c%d%c", &width, &x, &height, &rest) != 3 || x != 'x' || width < 2 ||
      height < 2 || width > 16384 || height > 16384)
    throw UsageError("--size must be WIDTHxHEIGHT, each from 2 to 16384");
  const lk::GameArt art = lk::LoadGameArt(a.words[0]);
  lk::ScreenOptions screen;
  screen.width = width;
  screen.height = height;
  // With no --lit option every segment is lit.
  screen.lit = lk::ParseLit(a.lit.value_or("all"), art.description.Segments.size());
  screen.pressed = a.pressed;
  screen.plain = a.plain;
  if (!lk::SavePng(lk::DrawGameScreen(art, screen), *a.output)) throw std::runtime_error(*a.output + ": cannot write");
  return 0;
}

// The options are parsed before the command is matched, so a bad option is reported even for an
// unknown command.
int Run(int argc, char** argv) {
  if (argc < 2) throw UsageError("no command");
  const std::string command = argv[1];
  const Arguments a(argc, argv);
  if (command == "build") return Build(a);
  if (command == "check") return Check(a);
  if (command == "list") {
    a.Expect(1, 1, false);
    lk::ListPackage(a.words[0], std::cout);
    return 0;
  }
  if (command == "extract") {
    a.Expect(2, 2, true);
    lk::ExtractMember(a.words[0], a.words[1], *a.output);
    return 0;
  }
  if (command == "preview") return Preview(a);
  if (command == "trust") {
    a.Expect(1, 10000, true);
    lk::WriteTrustedModules(std::vector<fs::path>(a.words.begin(), a.words.end()), *a.output);
    return 0;
  }
  throw UsageError("unknown command " + command);
}

}  // namespace

// Font caches that the SVG text renderer's libraries keep for the life of the process are not leaks of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libpango\n"; }
// Keeps the leak report from listing the suppressions it applied.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

// Exit codes are 0 for success, 1 for a failure or a package with problems, and 2 for a usage
// error. The specific handlers come before std::exception, which would otherwise catch them.
int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const UsageError& error) {
    std::cerr << "lkpack: " << error.what() << "\n" << Usage;
    return 2;
  } catch (const lk::EDescriptionError& error) {
    // The field where a damaged description went wrong, rather than the program's short text.
    std::cerr << "lkpack: " << error.Detail() << "\n";
    return 1;
  } catch (const std::exception& error) {
    std::cerr << "lkpack: " << error.what() << "\n";
    return 1;
  }
}
