// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "shell/drawing_area.h"

#include <algorithm>

#include "shell/house_style.h"

namespace lk {

bool SurfaceLoading = false;
int32_t LoadProgress = 0;

namespace {

// Each show uploads and presents the whole screen, which costs more than most conversions it reports on: the
// please-wait screen is shown about ten times a second, enough for a bar that moves.
constexpr uint32_t kPleaseWaitShowIntervalMs = 100;

void Raise(const std::function<void()>& event) {
  if (event) event();
}

}  // namespace

TDXDraw::TDXDraw(Display& display, TextRenderer& text, const Clock& clock)
    : display_(display), text_(text), clock_(clock) {}

void TDXDraw::Initialize() {
  Finalize();
  changing_ = true;
  Raise(Events.OnInitializing);
  try {
    display_.Open(requested_);
  } catch (...) {
    changing_ = false;
    throw;
  }
  initialized_ = true;
  shownSinceOpen_ = false;
  EraseBackground();
  Raise(Events.OnInitialize);
  Raise(Events.OnInitializeSurface);
  changing_ = false;
  Raise(Events.OnRestoreSurface);
}

void TDXDraw::Finalize() {
  if (!initialized_) return;
  Raise(Events.OnFinalizeSurface);
  Raise(Events.OnFinalize);
  initialized_ = false;
  display_.Close();
}

void TDXDraw::Restore() {
  if (initialized_) Raise(Events.OnRestoreSurface);
}

bool TDXDraw::CanDraw() const { return initialized_ && !changing_ && display_.IsOpen(); }

void TDXDraw::Flip() { display_.Flip(); }

int32_t TDXDraw::SurfaceWidth() const {
  return display_.IsOpen() ? display_.BackSurface().Width() : requested_.mode.width;
}

int32_t TDXDraw::SurfaceHeight() const {
  return display_.IsOpen() ? display_.BackSurface().Height() : requested_.mode.height;
}

void TDXDraw::SetDisplayMode(int32_t width, int32_t height, int32_t bitsPerPixel) {
  requested_.mode = DisplayMode{width, height, bitsPerPixel};
}

// The display makes the surface from the mode (a wide mode draws on a 4:3 surface of its height).
void TDXDraw::SetSurfaceSize(int32_t width, int32_t height) {
  requested_.mode.width = width;
  requested_.mode.height = height;
}

void TDXDraw::SetWaitForVerticalBlank(bool wait) { requested_.waitForVerticalBlank = wait; }

void TDXDraw::SetExclusiveFullscreen(bool fullscreen) { requested_.fullscreen = fullscreen; }

void TDXDraw::EraseBackground() {
  if (!SurfaceLoading || !display_.IsOpen()) return;
  display_.PrimarySurface().Fill(0x000000);
  PaintPleaseWait();
}

void TDXDraw::PaintPleaseWait() {
  if (!SurfaceLoading || !display_.IsOpen()) return;
  Surface& canvas = display_.PrimarySurface();
  const TextStyle style = PleaseWaitStyle(canvas.Height());
  const PleaseWaitLayout places =
      PleaseWaitPlaces(canvas.Width(), canvas.Height(), text_.Measure(kPleaseWaitText, style));
  text_.Draw(canvas, places.caption.left, places.caption.top, kPleaseWaitText, style);
  // A light edge round a slate track, filled in amber from the left.
  const Rect& track = places.track;
  canvas.FillRect(Rect{track.left - 1, track.top - 1, track.right + 1, track.bottom + 1}, kHouseEdge);
  canvas.FillRect(track, kPleaseWaitTrackColour);
  const int32_t progress = std::clamp(LoadProgress, 0, 100);
  canvas.FillRect(Rect{track.left, track.top, track.left + track.Width() * progress / 100, track.bottom},
                  kPleaseWaitBarColour);
  const uint32_t now = clock_.Milliseconds();
  if (shownSinceOpen_ && now - lastShown_ < kPleaseWaitShowIntervalMs) return;
  shownSinceOpen_ = true;
  lastShown_ = now;
  display_.ShowPrimary();
}

}  // namespace lk
