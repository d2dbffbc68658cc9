// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The SDL drawing area: a window (or the full screen) showing the back surface through a streaming texture,
// scaled with its aspect kept and black bars beside it. The window can be resized; its size is kept for the
// next run when a state file is given.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/window_size_file.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace lk {

class SdlDisplay : public Display {
 public:
  // `stretch`: the surface has the mode's size even on a wide mode (see SurfaceSizeFor). `windowSizeFile`: where
  // the window's size is kept (platform/window_size_file.h), empty for nowhere.
  explicit SdlDisplay(std::string caption, bool stretch = false, std::string windowSizeFile = {});
  ~SdlDisplay() override;
  SdlDisplay(const SdlDisplay&) = delete;
  SdlDisplay& operator=(const SdlDisplay&) = delete;

  void Open(const DisplaySettings& settings) override;
  void Close() override;
  bool IsOpen() const override { return texture_ != nullptr; }
  const DisplaySettings& Settings() const override { return settings_; }
  Surface& BackSurface() override;
  Surface& PrimarySurface() override;
  void Flip() override;
  void ShowPrimary() override;
  std::vector<DisplayMode> Modes() override;
  DisplayMode CurrentMode() override;
  bool ModeSwitched() const override { return IsOpen() && modeSwitched_; }

  void SetCaption(const std::string& caption);
  // A point of the window in surface pixels (the picture may be scaled and centred).
  Point WindowToSurface(Point window) const;
  // The window's id in SDL's events, 0 before the first Open.
  uint32_t WindowId() const;
  // What the renderer holds for the primary surface, read back from it (for tests of the real window).
  Bitmap ReadBack();
  // The window's size changed (the user, or the full-screen switch): the picture is shown anew to fit it, and
  // a windowed size is remembered.
  void WindowResized();
  // SDL's name of the renderer in use ("software", "opengl", ...), empty before the first Open.
  std::string RendererName() const;
  // Whether frames are being paced by sleeping because the renderer does not wait for the vertical blank.
  bool PacingBySleep() const { return pacing_; }
  // Until a newly opened window has had the input focus once, asks for it again every quarter second for up to
  // a minute: without a window manager nobody else gives it, and a request made while the X server had not
  // yet mapped the window is dropped (seen on a loaded machine: a window that never drew a frame).
  void KeepAskingForFocus();
  // Whether the window holds the input focus now, by SDL's own record.
  bool HasInputFocus() const;

 private:
  void CreateWindow();
  void CreateRenderer();
  void PlaceWindow();
  void Show(const Surface& surface);
  void Draw(const Surface& surface);
  void Pace();
  void SetVerticalBlankWait(bool wait);

  Size WindowedSize() const;

  std::string caption_;
  bool stretch_ = false;
  std::string windowSizeFile_;
  std::optional<WindowSizeRecord> windowSize_;  // the user's windowed size and the mode it belongs to
  bool windowSizeChanged_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  bool softwareRenderer_ = false;
  bool modeSwitched_ = false;  // full screen in the display mode asked for
  int32_t focusAsksLeft_ = 0;
  uint64_t lastFocusAsk_ = 0;  // SDL's milliseconds
  // Flips wait for the vertical blank; shows of the primary surface (the please-wait screen) never do.
  bool waitingForVerticalBlank_ = false;
  DisplaySettings settings_;
  Surface back_;
  Surface primary_;
  Bitmap reduced_;
  Rect shown_;  // where the latest frame went in the window

  // Frame pacing where the vertical blank cannot be waited for.
  bool pacing_ = false;
  uint64_t deadline_ = 0;        // performance-counter ticks
  uint64_t lastPresent_ = 0;
  uint64_t measuredTicks_ = 0;
  int32_t measuredFrames_ = 0;
};

}  // namespace lk
