// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The headless drawing area: surfaces in memory; each flip keeps the frame as it would reach the screen.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/display.h"

namespace lk {

class HeadlessDisplay : public Display {
 public:
  // `resolutions`: what the simulated display offers; `desktop`: its present mode; `stretch`: surfaces of the
  // mode's size even on a wide mode (see SurfaceSizeFor).
  HeadlessDisplay(std::vector<Size> resolutions, DisplayMode desktop, bool stretch = false);

  void Open(const DisplaySettings& settings) override;
  void Close() override;
  bool IsOpen() const override { return open_; }
  const DisplaySettings& Settings() const override { return settings_; }
  Surface& BackSurface() override;
  Surface& PrimarySurface() override;
  void Flip() override;
  void ShowPrimary() override;
  std::vector<DisplayMode> Modes() override;
  // The mode shown while open in full screen in a mode the display offers, else the desktop's (as a real
  // display switches its mode, or refuses one it lacks).
  DisplayMode CurrentMode() override;
  bool ModeSwitched() const override;

  // For tests.
  // The latest picture shown, reduced to the mode's colour depth.
  const Bitmap& ShownFrame() const { return shown_; }
  int32_t FlipCount() const { return flips_; }
  // Every picture put on screen: flips and shows of the primary surface.
  int32_t PresentCount() const { return presents_; }
  // Run at every present (the platform uses it to let a present take time, as a real one does).
  void SetOnPresent(std::function<void()> onPresent) { onPresent_ = std::move(onPresent); }
  int32_t OpenCount() const { return opens_; }
  bool SaveShownFrame(const std::string& path) const;
  // From now on the display offers exactly these modes, in this order, instead of every resolution at 8, 16
  // and 32 bits.
  void OfferModes(std::vector<DisplayMode> modes) { offered_ = std::move(modes); }
  // Run at every Open (the platform uses it to give the window the focus, as a real window takes it).
  void SetOnOpen(std::function<void()> onOpen) { onOpen_ = std::move(onOpen); }

 private:
  void Show(const Surface& surface);

  std::vector<Size> resolutions_;
  std::optional<std::vector<DisplayMode>> offered_;
  DisplayMode desktop_;
  bool stretch_;
  DisplaySettings settings_;
  bool open_ = false;
  Surface back_;
  Surface primary_;
  Bitmap shown_;
  int32_t flips_ = 0;
  int32_t opens_ = 0;
  int32_t presents_ = 0;
  std::function<void()> onOpen_;
  std::function<void()> onPresent_;
};

}  // namespace lk
