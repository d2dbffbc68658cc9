// Upper bounds on what a package member may declare. Checked before anything is allocated, so a hostile
// header cannot make the program reserve gigabytes; far above anything a device picture or sound needs.
#pragma once

#include <cstdint>

namespace lk {

inline constexpr int64_t MaxPictureSide = 16384;
inline constexpr int64_t MaxPicturePixels = int64_t{1} << 24;  // 64 MiB as 32-bit pixels
inline constexpr uint32_t MaxUnpackedSize = 64u * 1024 * 1024;
inline constexpr uint32_t MaxWaveDataSize = 64u * 1024 * 1024;

// Throws EStorageError when a picture of this size may not be decoded.
void CheckPictureSize(int64_t width, int64_t height);

}  // namespace lk
