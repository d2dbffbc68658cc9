// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// A device left in the middle of play, as its file keeps it: the digest of the module file that saved it, the
// segments as they were lit and the module's own state bytes. The file is a few lines of text then the bytes:
//   LUMATIK SAVED GAME 1
//   module <64 hex digits: SHA-256 of the module file>
//   segments <n>
//   state <m>
//   cheated <0 or 1: the game in play had help (automatic play, no misses, cheat mode), so it sets no record>
//   check <64 hex digits: SHA-256 of the lines above and the n + m bytes that follow>
// A file cut short, with a changed byte, of another layout or of more bytes than it says is refused whole.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lk {

struct SavedGame {
  std::string moduleDigest;  // 64 lower-case hexadecimal digits
  std::vector<uint8_t> segments;
  std::vector<uint8_t> state;
  bool cheated = false;
};

// The largest saved game read back: the largest state and segment buffer that travel, and the text lines.
inline constexpr size_t kMaxSavedGameFile = 2 * 64 * 1024 + 1024;

std::string EncodeSavedGame(const SavedGame& game);

// The saved game the bytes hold; nullopt with the reason in why when they are not a whole, unchanged one.
std::optional<SavedGame> DecodeSavedGame(std::string_view bytes, std::string& why);

}  // namespace lk
