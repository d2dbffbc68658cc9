// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Upper bounds on what a package member may declare. Checked before anything is allocated, so a hostile
// header cannot make the program reserve gigabytes; far above anything a device picture or sound needs.
#pragma once

#include <cstdint>
#include <string_view>

namespace lk {

inline constexpr int64_t MaxPictureSide = 16384;
inline constexpr int64_t MaxPicturePixels = int64_t{1} << 24;  // 64 MiB as 32-bit pixels
inline constexpr uint32_t MaxUnpackedSize = 65u * 1024 * 1024;  // the largest picture as a 32-bit BMP
// About three minutes of 16-bit stereo at 48 kHz; device sounds last seconds.
inline constexpr uint32_t MaxWaveDataSize = 32u * 1024 * 1024;

// The most bytes a package member of each kind may unpack to; a member declaring more is refused before it
// is inflated.
inline constexpr uint64_t MaxTextMemberSize = 4u * 1024 * 1024;  // a strings table or a game description
inline constexpr uint64_t MaxPictureMemberSize = MaxUnpackedSize;
inline constexpr uint64_t MaxWaveMemberSize = MaxWaveDataSize + 1024 * 1024;
inline constexpr uint64_t MaxModuleMemberSize = 64u * 1024 * 1024;

// The bound for a member, by the kind its extension names (".TXT", ".CFG", ".BMP", ".JPG", ".WAV"); any
// other member is a game module.
uint64_t MaxMemberSizeOf(std::string_view name);

// Throws EStorageError when a picture of this size may not be decoded.
void CheckPictureSize(int64_t width, int64_t height);

}  // namespace lk
