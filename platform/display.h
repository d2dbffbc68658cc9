// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The drawing area: the window (or the full screen) with its back and primary surface, and the display modes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/surface.h"

namespace lk {

struct DisplayMode {
  int32_t width = 0;
  int32_t height = 0;
  int32_t bitsPerPixel = 32;
  bool operator==(const DisplayMode&) const = default;
};

struct DisplaySettings {
  DisplayMode mode{1024, 768, 32};
  bool fullscreen = true;
  // Flip waits for the vertical blank (where the renderer cannot, frames are paced at the refresh rate).
  bool waitForVerticalBlank = true;
};

class Display {
 public:
  virtual ~Display() = default;

  // Creates the surfaces at the mode's size (filled black) and shows them: in a window centred on the
  // desktop, or full screen in that mode, or, where the display refuses the mode, full screen on the desktop
  // with the picture scaled and its aspect kept. An open display is closed first. Throws std::runtime_error
  // when nothing can be shown.
  virtual void Open(const DisplaySettings& settings) = 0;
  // Releases the surfaces; the window stays, showing nothing new.
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  virtual const DisplaySettings& Settings() const = 0;

  // Where frames are drawn. Only while open.
  virtual Surface& BackSurface() = 0;
  // What is on screen now; drawing on it shows with ShowPrimary.
  virtual Surface& PrimarySurface() = 0;
  // The back surface becomes the primary one and is shown, reduced to the mode's colour depth.
  virtual void Flip() = 0;
  // Shows the primary surface as it stands (the cursor drawn straight onto it, the please-wait screen).
  virtual void ShowPrimary() = 0;

  // Each resolution the display offers, at 8, 16 and 32 bits, smallest first.
  virtual std::vector<DisplayMode> Modes() = 0;
  // The display's present mode.
  virtual DisplayMode CurrentMode() = 0;
  // Whether the open display shows full screen in a mode of its own (the display switched to the mode): false
  // in a window, and where the display refused the mode and the picture is shown scaled onto the desktop.
  virtual bool ModeSwitched() const = 0;
};

// The mode list of a set of resolutions: sorted by width, then height, each at 8, 16 and 32 bits, without
// repeats.
std::vector<DisplayMode> ModesOfResolutions(std::vector<Size> resolutions);

// The surface the pages draw on for a mode. The pages are laid out for 4:3: on a wider mode the surface is 4:3
// at the mode's height (1920 x 1080 draws on 1440 x 1080, shown centred between black bars) unless `stretch`
// asks for the mode's own size. Modes of 4:3 or narrower keep their size.
Size SurfaceSizeFor(const DisplayMode& mode, bool stretch);

// The largest rectangle of the picture's aspect that fits the screen, centred: where a picture shown scaled
// lands (black bars fill the rest).
Rect FitKeepingAspect(Size picture, Size screen);

// A point of the screen in picture pixels, for a picture shown at `shown` (mouse positions over a scaled
// picture). Points beside the picture map outside it.
Point ScreenToPicture(Point screen, const Rect& shown, Size picture);

// On a high-DPI screen a window is measured in points and drawn in pixels (window 1024 x 768 at a scale of 2:
// drawable 2048 x 1536). The mode in the drawable's pixels, each side times the ratio on that side, so that
// the pages are drawn at the screen's real pixels; the mode itself where the two sizes tell nothing.
DisplayMode ModeInPixels(const DisplayMode& mode, Size window, Size drawable);
// A point of the window (points, as mouse events give it) in the drawable's pixels.
Point WindowToPixels(Point point, Size window, Size drawable);

}  // namespace lk
