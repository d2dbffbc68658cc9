// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The main window: owns the drawing area, the frame timer and the picture and sound lists; loads the settings,
// the strings and the page manager when it is created; rebuilds every picture at the surface's size whenever
// the surfaces are built; routes keys and mouse to the page manager and draws a frame in an idle pass whenever
// the picture changed since the last one.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/bitmap.h"
#include "platform/events.h"
#include "platform/frame_timer.h"
#include "platform/geometry.h"
#include "platform/image_list.h"
#include "platform/platform.h"
#include "platform/wave_list.h"
#include "shell/drawing_area.h"
#include "shell/frame_trace.h"
#include "shell/picture_pipeline.h"
#include "shell/gamepad_keys.h"
#include "shell/screenshot.h"
#include "shell/simulator.h"

namespace lk {

class TSimulatorConfiguration;
class TZipFile;

// What a surface initialization needs of the game runtime (the game page and the game loading page). Each
// hook may be left empty: no game is loading, no game is held.
struct TGameImageHooks {
  // The game loading page is busy: Alt+Enter is dropped and the shared pictures are left alone.
  std::function<bool()> LoadingBusy;
  // The segment count of the game the game page holds; 0 (or empty hook) when it holds none.
  std::function<int32_t()> HeldGameSegments;
  // Loads the held game's faces and segments at the new size, with a ProgressStep after each segment.
  std::function<void()> LoadGameImages;
};

// The mouse cursor picture for a cursor of c layout units scaled to the surface (c = ScaleX(32)).
struct TCursorPicture {
  std::string FileName;
  int32_t Size;  // width and height in layout units
};
TCursorPicture CursorPictureFor(int32_t scaledCursor);

// The caption of the window and the title of the application.
inline constexpr const char* kApplicationTitle = "Lumatik";
// The beginning of the text a sound failure ends the program with (pictures: kCannotLoadImage).
inline constexpr const char* kCannotLoadSound = "Cannot load sound file ";

// Settings given for one run (the command line's), applied right after the settings file is read.
using RunSettings = std::function<void(TSimulatorConfiguration&)>;

class TMainForm : public EventHandler {
 public:
  // The constructor, then FormCreate: settings, strings, language, page manager, shared sounds, layout.
  // Needs Log and FileSystem. Any failure ends the program. The surfaces are built by Show.
  TMainForm(Platform& platform, const PageFactory& pages, const RunSettings& runSettings = {});
  // FormDestroy (the settings are written, the globals freed), then the drawing area is finalized.
  ~TMainForm() override;
  TMainForm(const TMainForm&) = delete;
  TMainForm& operator=(const TMainForm&) = delete;

  // The first show of the window: the surfaces are built and every picture loaded.
  void Show();
  // Finalizes and initializes the drawing area again (a language or display change): every picture reloads.
  void ReinitializeDrawingArea();
  // The game runtime's own pace of rebuilding (the graphics page shuts the display down, then starts it).
  void FinalizeDrawingArea();
  void InitializeDrawingArea();

  // EventHandler: the window's events.
  void KeyDown(int32_t key, ShiftState shift) override;
  void KeyUp(int32_t key, ShiftState shift) override;
  void MouseDown(MouseButton button, ShiftState shift, int32_t x, int32_t y) override;
  void MouseUp(MouseButton button, ShiftState shift, int32_t x, int32_t y) override;
  void MouseMove(ShiftState shift, int32_t x, int32_t y) override;
  // Controller buttons reach the pages as the keys they stand for (shell/gamepad_keys.h).
  void GamepadButtonDown(GamepadButton button) override;
  void GamepadButtonUp(GamepadButton button) override;
  void Activated() override;
  void Deactivated() override;
  void CloseRequested() override;
  void Exposed() override;

  // One frame: restore after a re-activation in full screen, the current page and cursor, the frame rate,
  // the flip.
  void DXTimerTimer();
  // The picture will change (an event, a page, a game step that changed the face): the loop's next pass draws.
  void RequestFrame() { frameWanted_ = true; }
  // Whether the loop's next pass has a frame to draw: one was requested, or the frame rate is shown.
  bool FrameWanted() const;

  // Loads the picture `name` (from `package`, or from the current language or base package when null), adds it
  // to Images with the layout rectangle (x, y, width, height) and converts it to that size on the surface
  // (or keeps its own size when transparent and not blended); index receives the item. The picture is
  // converted in the background: the item is added, in order, once loadingPictures_ has finished.
  void LoadImage(TZipFile* package, std::string_view name, int32_t x, int32_t y, int32_t width, int32_t height,
                 bool blend, bool transparent, uint32_t transparentColor, int32_t& index);
  // Adds the wave `name` of the base packages to the list; index receives the item.
  void AddWave(WaveList& list, std::string_view name, int32_t& index);
  // A step of the loading thread (a log line, the progress bar), in its place among the pictures being loaded.
  void AfterPictures(std::function<void()> step);
  void LoadPreviews();
  void LoadFlags();
  // The progress steps one surface initialization takes.
  int32_t ProgressTotal() const;
  // After each loaded picture: the percentage before the count advances, then the please-wait screen.
  void ProgressStep();

  // F12: the frame on screen into the pictures folder (shell/screenshot.h), with the click sound.
  void TakeScreenshot();
  ScreenshotWriter& Screenshots() { return screenshots_; }

  FrameTimer& GetFrameTimer() { return DXTimer; }
  Platform& GetPlatform() { return platform_; }

  TGameImageHooks GameImages;

  // Components, in the order they are created.
  TDXDraw DXDraw;
  FrameTimer DXTimer;
  ImageList Images;
  WaveList Sounds;
  ImageList SegmentImages;
  WaveList GameSounds;
  ImageList FaceImages;

  Rect SegmentRect;                      // the part of the face under the segment being loaded
  std::optional<Bitmap> FaceBackground;  // face picture 1 at screen size while a game's pictures load
  int32_t LoadedCount = 0;
  // 2: the first activation has not happened; 1: restore the surfaces at the next frame; 0: nothing pending.
  int32_t ActivationState = 2;

 private:
  void FormCreate(const PageFactory& pages, const RunSettings& runSettings);
  void FormDestroy();
  void FormKeyDown(uint16_t key, ShiftState shift);
  void FormKeyUp(uint16_t key, ShiftState shift);
  void AppActivate();
  void AppDeactivate();
  void LayoutWindow();
  void BindSurfaceEvents();
  void DXDrawInitializing();
  void DXDrawInitialize();
  void DXDrawInitializeSurface();
  void DXDrawRestoreSurface();
  void DXDrawFinalizeSurface();
  void DXDrawFinalize();
  void LoadSharedPictures();
  void DrawFrameRate();
  bool GameLoadingBusy() const;
  int32_t HeldGameSegments() const;
  // A failure while drawing a frame: written to the log and shown; the program goes on.
  void ReportFrameError(const std::exception& error);

  Platform& platform_;
  int32_t progressTotal_ = 1;
  // The pictures of a surface initialization; finished before it ends.
  PicturePipeline loadingPictures_;
  bool frameWanted_ = true;
  std::unique_ptr<FrameTrace> trace_ = FrameTrace::FromEnvironment();
  GamepadKeys gamepadKeys_;
  ScreenshotWriter screenshots_;
};

// The one main window, while it exists (owned by the program's start-up).
extern TMainForm* MainForm;

}  // namespace lk
