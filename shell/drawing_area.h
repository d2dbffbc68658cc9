// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The drawing area: the display with the six surface events the main window listens to, the display settings
// that take effect at the next initialization, and the please-wait screen shown while the surfaces are
// rebuilt and every picture is converted to the new size.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "config/display_settings.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/text.h"

namespace lk {

// True from the start of a surface initialization until its pictures are loaded.
extern bool SurfaceLoading;
// The percentage the please-wait screen shows, 0..100.
extern int32_t LoadProgress;

inline constexpr const char* kPleaseWaitText = "Please wait (about 5-30 seconds)...";
// The bar's fill and its empty track (shell/house_style.h places them).
inline constexpr uint32_t kPleaseWaitBarColour = 0xF3A33A;
inline constexpr uint32_t kPleaseWaitTrackColour = 0x1D2739;

class TDXDraw : public TDisplaySettingsTarget {
 public:
  // Raised in this order by Initialize (the first before the display opens) and by Finalize.
  struct SurfaceEvents {
    std::function<void()> OnInitializing;
    std::function<void()> OnInitialize;
    std::function<void()> OnInitializeSurface;
    std::function<void()> OnRestoreSurface;
    std::function<void()> OnFinalizeSurface;
    std::function<void()> OnFinalize;
  };

  TDXDraw(Display& display, TextRenderer& text, const Clock& clock);
  ~TDXDraw() override = default;
  TDXDraw(const TDXDraw&) = delete;
  TDXDraw& operator=(const TDXDraw&) = delete;

  SurfaceEvents Events;

  // Finalizes a previous initialization, then: Initializing, the display opens in the requested settings and
  // shows the please-wait screen, Initialize, InitializeSurface, RestoreSurface. Throws std::runtime_error when
  // the display cannot be opened.
  void Initialize();
  // FinalizeSurface and Finalize, then the surfaces are released. Nothing when not initialized.
  void Finalize();
  // Our surfaces live in memory and are never lost: restoring only raises RestoreSurface.
  void Restore();

  bool Initialized() const { return initialized_; }
  // Initialized, not inside an initialization, and the surfaces exist.
  bool CanDraw() const;
  void Flip();

  // The surface size; before the surfaces exist, the requested size.
  int32_t SurfaceWidth() const;
  int32_t SurfaceHeight() const;
  Display& GetDisplay() { return display_; }
  const DisplaySettings& Requested() const { return requested_; }

  // TDisplaySettingsTarget: the next initialization uses them.
  void SetDisplayMode(int32_t width, int32_t height, int32_t bitsPerPixel) override;
  void SetSurfaceSize(int32_t width, int32_t height) override;
  void SetWaitForVerticalBlank(bool wait) override;
  void SetExclusiveFullscreen(bool fullscreen) override;

  // The window's background: while SurfaceLoading, black with the please-wait screen; otherwise nothing.
  void EraseBackground();
  // The text centred, the progress bar below it (nothing unless SurfaceLoading).
  void PaintPleaseWait();

 private:
  Display& display_;
  TextRenderer& text_;
  const Clock& clock_;
  DisplaySettings requested_;
  bool initialized_ = false;
  bool changing_ = false;
  bool shownSinceOpen_ = false;
  uint32_t lastShown_ = 0;
};

}  // namespace lk
