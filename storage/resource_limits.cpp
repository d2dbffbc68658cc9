// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "storage/resource_limits.h"

#include "storage/storage_error.h"
#include "storage/text_rules.h"

namespace lk {

void CheckPictureSize(int64_t width, int64_t height) {
  if (width <= 0 || height <= 0) throw EStorageError("Picture has no pixels");
  // The sides are checked first, so the product is at most 2^28 and cannot overflow. 4096 by 4096
  // (2^24 pixels) passes; 4097 by 4096 does not.
  if (width > MaxPictureSide || height > MaxPictureSide || width * height > MaxPicturePixels)
    throw EStorageError("Picture is too large");
}

uint64_t MaxMemberSizeOf(std::string_view name) {
  // The extension is upper-cased, so ".bmp" and ".BMP" share a bound. A name without an extension
  // gets the module bound.
  const std::string extension = UpperExtension(name);
  if (extension == ".TXT" || extension == ".CFG") return MaxTextMemberSize;
  if (extension == ".BMP" || extension == ".JPG") return MaxPictureMemberSize;
  if (extension == ".WAV") return MaxWaveMemberSize;
  return MaxModuleMemberSize;
}

}  // namespace lk
