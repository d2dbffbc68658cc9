// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// `lkpack check`: reads a package end to end with the program's own readers and decoders and names every
// problem in plain words. Damaged or hostile packages give messages, never a crash or a hang: the loaders'
// decoders throw, a game module's file is first checked to be a shared library of this machine exporting
// the game interface and nothing else, and it only ever runs in a separate probe process.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace lk {

struct CheckOptions {
  // The built modules: a game's module is probed from here (the file named like its Plugin member), and
  // the member must equal it.
  std::optional<std::filesystem::path> moduleDir;
  // Without a built module, the package's own module is run only when this is set: it is code from the
  // package.
  bool runPackageModule = false;
  std::filesystem::path probeProgram;
};

// The problems of one package; empty when it is sound. Notes (things left unchecked) go to notes.
std::vector<std::string> CheckPackage(const std::filesystem::path& package, const CheckOptions& options,
                                      std::vector<std::string>* notes = nullptr);

}  // namespace lk
