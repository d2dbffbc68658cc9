#include "platform/display.h"

#include <algorithm>

namespace lk {

std::vector<DisplayMode> ModesOfResolutions(std::vector<Size> resolutions) {
  std::sort(resolutions.begin(), resolutions.end(), [](const Size& a, const Size& b) {
    return a.width != b.width ? a.width < b.width : a.height < b.height;
  });
  resolutions.erase(std::unique(resolutions.begin(), resolutions.end()), resolutions.end());
  std::vector<DisplayMode> modes;
  for (const Size& size : resolutions) {
    if (size.width <= 0 || size.height <= 0) continue;
    for (int32_t bits : {8, 16, 32}) modes.push_back(DisplayMode{size.width, size.height, bits});
  }
  return modes;
}

}  // namespace lk
