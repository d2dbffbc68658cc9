// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The small commands of lkpack: list, extract, preview and trust.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tools/lkpack/game_screen.h"

namespace lk {

// Every member in archive order: name, size, stored size, method, and whether it is packed.
void ListPackage(const std::filesystem::path& package, std::ostream& out);

// One member, unpacked when it is a packed picture or sound.
void ExtractMember(const std::filesystem::path& package, const std::string& member, const std::filesystem::path& output);

// A game package's description, faces and segment pictures, read with the program's decoders.
GameArt LoadGameArt(const std::filesystem::path& package);

// "all", "none" or segment numbers separated by ";" or ",". Throws std::invalid_argument.
std::vector<bool> ParseLit(const std::string& lit, size_t count);

// One line per module: "<sha256 hex>  <file name>".
void WriteTrustedModules(const std::vector<std::filesystem::path>& modules, const std::filesystem::path& output);

}  // namespace lk
