// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "platform/headless/headless_display.h"

#include <stdexcept>

#include "platform/png_file.h"
#include "platform/palette.h"

namespace lk {

HeadlessDisplay::HeadlessDisplay(std::vector<Size> resolutions, DisplayMode desktop, bool stretch)
    : resolutions_(std::move(resolutions)), desktop_(desktop), stretch_(stretch) {}

void HeadlessDisplay::Open(const DisplaySettings& settings) {
  // The mode is checked before Close, so a refused size leaves an already open display as it was.
  if (settings.mode.width <= 0 || settings.mode.height <= 0) {
    throw std::runtime_error("Cannot open a display of " + std::to_string(settings.mode.width) + "x" +
                             std::to_string(settings.mode.height));
  }
  Close();
  settings_ = settings;
  // The surfaces follow SurfaceSizeFor, not the mode itself: 1920x1080 without stretch gets
  // 1440x1080 surfaces.
  const Size surface = SurfaceSizeFor(settings.mode, stretch_);
  back_ = Surface(surface.width, surface.height);
  primary_ = Surface(surface.width, surface.height);
  open_ = true;
  ++opens_;
  // This runs last, so the hook sees the display open with the new settings.
  if (onOpen_) onOpen_();
}

void HeadlessDisplay::Close() {
  open_ = false;
  // settings_ is kept after closing, so Settings() still answers with the last mode.
  back_ = Surface();
  primary_ = Surface();
}

Surface& HeadlessDisplay::BackSurface() {
  if (!open_) throw std::logic_error("The display is not open");
  return back_;
}

Surface& HeadlessDisplay::PrimarySurface() {
  if (!open_) throw std::logic_error("The display is not open");
  return primary_;
}

void HeadlessDisplay::Flip() {
  // Flip on a closed display does nothing, whereas BackSurface and PrimarySurface throw.
  if (!open_) return;
  primary_ = back_;
  // A flip also counts as a present, through Show.
  ++flips_;
  Show(primary_);
}

void HeadlessDisplay::ShowPrimary() {
  if (open_) Show(primary_);
}

void HeadlessDisplay::Show(const Surface& surface) {
  shown_ = surface.Pixels();
  // shown_ is reduced by the mode's depth, not by the surfaces' own format.
  ReduceForDepth(shown_, settings_.mode.bitsPerPixel);
  ++presents_;
  // The count is raised before the hook, which may advance the platform's time.
  if (onPresent_) onPresent_();
}

std::vector<DisplayMode> HeadlessDisplay::Modes() {
  return offered_ ? *offered_ : ModesOfResolutions(resolutions_);
}

DisplayMode HeadlessDisplay::CurrentMode() { return ModeSwitched() ? settings_.mode : desktop_; }

bool HeadlessDisplay::ModeSwitched() const {
  if (!open_ || !settings_.fullscreen) return false;
  // Only width and height must match, so a size offered at any depth counts. With desktop
  // 1920x1080 and full-screen settings of 800x600, CurrentMode answers 800x600 only if some
  // offered mode is 800x600; otherwise it answers the desktop mode.
  const std::vector<DisplayMode> offered = offered_ ? *offered_ : ModesOfResolutions(resolutions_);
  for (const DisplayMode& mode : offered) {
    if (mode.width == settings_.mode.width && mode.height == settings_.mode.height) return true;
  }
  return false;
}

bool HeadlessDisplay::SaveShownFrame(const std::string& path) const { return SavePng(shown_, path); }

}  // namespace lk
