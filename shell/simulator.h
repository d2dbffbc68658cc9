// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The page manager: owns the fourteen pages, knows the current one and hands it every frame, key and mouse
// event; maps the 640 x 480 layout to the surface; draws the shared pictures, bitmap-font text and the mouse
// cursor; plays the two interface sounds.
//
// The program's global objects each live beside their class, as a std::unique_ptr that is empty until the
// main window's start-up creates it: Log (base/log.h), FileSystem (storage/file_system.h), Configuration
// (config/configuration.h), SimulatorStrings with GetString and OnOffString (storage/simulator_strings.h) and
// Simulator (here). Pages and controls reach them through these globals.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/display.h"
#include "platform/events.h"
#include "platform/geometry.h"
#include "platform/image_list.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/surface.h"
#include "platform/wave_list.h"
#include "shell/simulator_page.h"

namespace lk {

// Screen rectangles (left, top, right, bottom) in surface pixels.
using TImagesRects = std::vector<Rect>;

// Page numbers.
inline constexpr int32_t kIntroPage = 0;
inline constexpr int32_t kLanguagesPage = 1;
inline constexpr int32_t kIconsMenuPage = 2;
inline constexpr int32_t kTableMenuPage = 3;
inline constexpr int32_t kGameLoadingPage = 4;
inline constexpr int32_t kGamePage = 5;
inline constexpr int32_t kInformationPage = 6;
inline constexpr int32_t kInstructionPage = 7;
inline constexpr int32_t kExitPage = 8;
inline constexpr int32_t kCreditsPage = 9;
inline constexpr int32_t kGraphicsPage = 10;
inline constexpr int32_t kSoundPage = 11;
inline constexpr int32_t kControlsPage = 12;
inline constexpr int32_t kAdvancedPage = 13;
inline constexpr int32_t kPageCount = 14;

// Builds page `index`; null leaves the slot empty (a page that is not part of this build). The global
// Simulator is still empty while the pages are built, and empty again while they are destroyed (the
// unique_ptr lets go before it deletes): page constructors and destructors must not use it.
using PageFactory = std::function<std::unique_ptr<TSimulatorPage>(int32_t index)>;

class TSimulator {
 public:
  // Creates the pages 0 to 13 in index order through the factory; page 0 is current, without an Activate.
  explicit TSimulator(const PageFactory& createPage = {});
  ~TSimulator();
  TSimulator(const TSimulator&) = delete;
  TSimulator& operator=(const TSimulator&) = delete;

  // What the main window owns and lends, set right after creation. Until a display is set the layout maps
  // one to one (a 640 x 480 surface) and nothing is drawn; without lists nothing is drawn or played.
  Display* DXDraw = nullptr;
  const Input* Mouse = nullptr;  // the mouse position, for the cursor and for Activate
  ImageList* Images = nullptr;
  SoundDevice* DXSound = nullptr;
  WaveList* Sounds = nullptr;
  ImageList* FaceImages = nullptr;
  ImageList* SegmentImages = nullptr;
  WaveList* GameSounds = nullptr;
  // Closes the main window (set by the main window); Quit runs it.
  std::function<void()> OnQuit;
  // The picture will change: the next loop pass must draw and present a frame (the main window listens).
  std::function<void()> OnFrameRequest;
  void RequestFrame() const {
    if (OnFrameRequest) OnFrameRequest();
  }

  // ImageRects[k] is the screen rectangle of item k of Images.
  TImagesRects ImageRects;
  // SegmentRects[i] is the screen rectangle of the running game's segment picture i.
  TImagesRects SegmentRects;

  // The current page, its focus mark, then the cursor.
  void Draw();
  // The current page gets a copy of the key: what it does to it goes nowhere.
  void KeyDown(uint16_t key, ShiftState shift);
  void KeyUp(uint16_t key, ShiftState shift);
  // The current page's MouseDown or MouseUp, then a MouseMove with no buttons at the same point, so that the
  // highlight is current after every click (on whichever page is current by then).
  void MouseDown(MouseButton button, ShiftState shift, int32_t x, int32_t y);
  void MouseUp(MouseButton button, ShiftState shift, int32_t x, int32_t y);
  void MouseMove(ShiftState shift, int32_t x, int32_t y);
  void GamepadPressed();

  // The interface sounds, unless SoundInMenu is off, at SoundVolume * 100 - 10000 hundredths of a decibel.
  void PlaySelect();
  void PlayClick();

  // Adds an item to Images and the screen rectangle of (left, top, left + width, top + height) to
  // ImageRects; answers the item's index.
  int32_t AddImage(int32_t left, int32_t top, int32_t width, int32_t height);
  void ClearImages();

  // Layout units to surface pixels, truncating.
  int32_t ScaleX(int32_t x) const;
  int32_t ScaleY(int32_t y) const;
  Rect ScreenRect(const Rect& layout) const;
  // left <= x < right and top <= y < bottom.
  static bool PointInRect(int32_t x, int32_t y, const Rect& rect);

  int32_t CurrentPage() const { return currentPage_; }
  // The current page. An index outside 0..13, or a page missing from this build, ends the program.
  TSimulatorPage& GetPage() const;
  // The page of that number; null when it is outside 0..13 or not built.
  TSimulatorPage* Page(int32_t index) const;
  // Nothing when index is the current page; otherwise it becomes current, without a focus, and its Activate
  // runs. The old page gets no notice.
  void SetPage(int32_t index);
  // The menu view of MenuIndex: 0 icons, 1 table, any other value nothing.
  void ShowMenu();
  void Quit();

  // The cursor picture at the mouse position, on the back surface; not while the game loading page is current.
  void DrawCursor();

  // Text in the bitmap font of Images item `font` (16 x 14 cells of the characters 32 to 255), each glyph at
  // trunc(x + k * w) for the k-th character, w the font's cell width as a real number. Characters below 32
  // advance without drawing. Transparent: black is see-through.
  void DrawText(int32_t font, int32_t x, int32_t y, std::string_view text, bool transparent);
  // DrawText in the highlighted or the normal font.
  void DrawMenuText(int32_t x, int32_t y, std::string_view text, bool highlighted, bool transparent);
  // Centred between left and right, or on the screen, by the normal font's cell width.
  void DrawTextCentered(int32_t left, int32_t right, int32_t y, std::string_view text, bool highlighted,
                        bool transparent);
  void DrawTextCenteredOnScreen(int32_t y, std::string_view text, bool highlighted, bool transparent);
  // Images item k at (ScaleX(x), ScaleY(y)) of the back surface, keyed as the item says.
  void DrawImage(int32_t x, int32_t y, int32_t k);
  // Images item k at the top-left corner of ImageRects[k].
  void DrawImageAtRect(int32_t k);

  // The back surface; null while the display is not open.
  Surface* BackSurface() const;

 private:
  int32_t SurfaceWidth() const;
  int32_t SurfaceHeight() const;
  // The cell width and height of a font picture at its scaled size; zero when the font is not loaded.
  double CellWidth(int32_t font) const;
  double CellHeight(int32_t font) const;
  void PlayShared(int32_t index);

  int32_t currentPage_ = kIntroPage;
  std::array<std::unique_ptr<TSimulatorPage>, kPageCount> pages_;
};

// The program's page manager, created by the main window.
extern std::unique_ptr<TSimulator> Simulator;

}  // namespace lk
