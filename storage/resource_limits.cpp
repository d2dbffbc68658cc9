#include "storage/resource_limits.h"

#include "storage/storage_error.h"

namespace lk {

void CheckPictureSize(int64_t width, int64_t height) {
  if (width <= 0 || height <= 0) throw EStorageError("Picture has no pixels");
  if (width > MaxPictureSide || height > MaxPictureSide || width * height > MaxPicturePixels)
    throw EStorageError("Picture is too large");
}

}  // namespace lk
