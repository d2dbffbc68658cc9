// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Builds a small program folder's packages for tests and benchmarks: "Base/Base.lkp" with every shared
// picture, both interface sounds, the flags and the strings, and a few game packages in "Games/" with their
// descriptions and previews. Pictures are plain 24-bit BMP bytes, archives are written with minizip.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/bitmap.h"

namespace lk::test {

struct FixtureOptions {
  // Source pictures at this multiple of their layout size (never below 2 x 2); the cursors keep their own.
  double pictureScale = 0.125;
  int32_t games = 2;
  // 0 stores the members; 1 to 9 deflate them.
  int compressionLevel = 1;
  // A member of the base package to leave out (a damaged installation).
  std::string omittedBaseMember;
};

// The colour of every pixel of the intro picture's left column; its rows darken towards the right.
inline constexpr uint32_t kIntroColour = 0x3080E0;

// The visible part of every cursor picture: its top-left quarter.
inline constexpr uint32_t kCursorColour = 0xF0F0F0;

// A 24-bit bottom-up BMP file of the picture.
std::string BmpBytes(const Bitmap& picture);
// A short 8-bit mono RIFF WAVE file.
std::string WaveBytes();
// A picture with a coarse pattern of two colours, so that scaling has something to do.
Bitmap PatternPicture(int32_t width, int32_t height, uint32_t colour);

using Members = std::vector<std::pair<std::string, std::string>>;
void WriteZip(const std::filesystem::path& path, const Members& members, int compressionLevel);

// Creates appFolder/Base/Base.lkp and appFolder/Games/GameN.lkp (the folders too).
void WriteFixturePackages(const std::filesystem::path& appFolder, const FixtureOptions& options = {});

}  // namespace lk::test
