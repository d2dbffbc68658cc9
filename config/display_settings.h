// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// What the settings ask of the display. The window implements it; the settings know nothing of the
// backend behind it.
#pragma once

#include <cstdint>

namespace lk {

class TDisplaySettingsTarget {
 public:
  virtual ~TDisplaySettingsTarget() = default;
  // All four take effect when the display is next initialized.
  virtual void SetDisplayMode(int32_t width, int32_t height, int32_t bitsPerPixel) = 0;
  virtual void SetSurfaceSize(int32_t width, int32_t height) = 0;
  virtual void SetWaitForVerticalBlank(bool wait) = 0;
  virtual void SetExclusiveFullscreen(bool fullscreen) = 0;
};

}  // namespace lk
