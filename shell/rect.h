// A rectangle in pixels: left and top inside, right and bottom just outside.
#pragma once

#include <cstdint>

namespace lk {

struct Rect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;

  // 64-bit so that a hostile rectangle cannot overflow the subtraction.
  int64_t Width() const { return static_cast<int64_t>(right) - left; }
  int64_t Height() const { return static_cast<int64_t>(bottom) - top; }
};

}  // namespace lk
