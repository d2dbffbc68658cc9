// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// `lkpack build`: a base, language or game package from its manifest (content/README.md).
#pragma once

#include <filesystem>
#include <optional>

namespace lk {

struct BuildOptions {
  std::filesystem::path manifest;
  std::filesystem::path output;
  std::optional<std::filesystem::path> moduleDir;  // where the built game modules are (NAME.so)
  std::filesystem::path probeProgram;              // lkpack itself, for the module probe
  std::optional<std::filesystem::path> depfile;    // every file read, for the build's dependency scan
};

// Throws std::runtime_error (or EManifestError) with a plain message; writes nothing on failure.
void BuildPackage(const BuildOptions& options);

}  // namespace lk
