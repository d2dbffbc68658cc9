// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "shell/simulator.h"

#include <cmath>
#include <optional>
#include <string>

#include "base/log.h"
#include "config/configuration.h"
#include "shell/picture_table.h"

namespace lk {

// Empty until the main window creates the page manager; the page and control code in
// simulator_page.cpp checks it before each use.
std::unique_ptr<TSimulator> Simulator;

namespace {

// The layout every page is designed in; ScaleX and ScaleY map it onto the real surface, and
// without a display it is the surface size, so scaling changes nothing.
constexpr int32_t kLayoutWidth = 640;
constexpr int32_t kLayoutHeight = 480;
// A font picture is a grid of 16 columns by 14 rows, one cell per character from 32 up: 16 x 14 =
// 224 cells cover 32 to 255.
constexpr int32_t kFontColumns = 16;
constexpr int32_t kFontRows = 14;
// Black, the colour that becomes see-through when DrawText is asked for transparent text.
constexpr uint32_t kTextColourKey = 0x000000;

// Truncates toward zero, as the layout arithmetic does; 64 bits so that no product overflows.
int32_t ScaleBy(int32_t value, int32_t size, int32_t layout) {
  // Multiplying before dividing loses precision only once. Example: 1 layout unit on a
  // 1366-pixel-wide surface gives 1 * 1366 / 640 = 2.13, so 2.
  return static_cast<int32_t>(static_cast<int64_t>(value) * size / layout);
}

}  // namespace

TSimulator::TSimulator(const PageFactory& createPage) {
  // Without a factory every slot stays null; Page then answers null for every index and GetPage
  // ends the program.
  if (!createPage) return;
  for (int32_t index = 0; index < kPageCount; ++index) pages_[static_cast<size_t>(index)] = createPage(index);
}

TSimulator::~TSimulator() = default;

void TSimulator::Draw() {
  GetPage().Draw();
  GetPage().DrawFocusMark();
  // Last, so neither the page nor the focus mark covers the cursor.
  DrawCursor();
}

void TSimulator::KeyDown(uint16_t key, ShiftState shift) { GetPage().KeyDown(key, shift); }

void TSimulator::KeyUp(uint16_t key, ShiftState shift) { GetPage().KeyUp(key, shift); }

void TSimulator::MouseDown(MouseButton button, ShiftState shift, int32_t x, int32_t y) {
  GetPage().MouseDown(button, shift, x, y);
  MouseMove(0, x, y);
}

void TSimulator::MouseUp(MouseButton button, ShiftState shift, int32_t x, int32_t y) {
  GetPage().MouseUp(button, shift, x, y);
  MouseMove(0, x, y);
}

void TSimulator::MouseMove(ShiftState shift, int32_t x, int32_t y) { GetPage().MouseMove(shift, x, y); }

void TSimulator::GamepadPressed() { GetPage().GamepadPressed(); }

void TSimulator::PlaySelect() { PlayShared(SoundSelect); }

void TSimulator::PlayClick() { PlayShared(SoundClick); }

void TSimulator::PlayShared(int32_t index) {
  if (!Sounds || !Configuration || !Configuration->SoundInMenu) return;
  // Example: SoundVolume 100 gives 0, no attenuation; 50 gives -5000 hundredths of a decibel, that
  // is -50 dB. The volume is set before each play, so a changed setting counts from the next sound
  // on.
  Sounds->SetVolume(index, Configuration->SoundVolume * 100 - 10000);
  Sounds->Play(index);
}

int32_t TSimulator::AddImage(int32_t left, int32_t top, int32_t width, int32_t height) {
  // The rectangle is stored already scaled to the surface, so DrawImageAtRect and the font cell
  // sizes use it without scaling again.
  ImageRects.push_back(ScreenRect(Rect{left, top, left + width, top + height}));
  // Without an image list the index of the new rectangle is answered instead, so the index still
  // selects its ImageRects entry.
  return Images ? Images->Add() : static_cast<int32_t>(ImageRects.size()) - 1;
}

void TSimulator::ClearImages() {
  // Both lists are emptied together so that ImageRects[k] keeps matching Images item k.
  ImageRects.clear();
  if (Images) Images->Clear();
}

int32_t TSimulator::SurfaceWidth() const {
  if (!DXDraw) return kLayoutWidth;
  // While the display is open the back surface's real size counts; before it opens, the size of
  // the mode in its settings, so layout made before opening already matches it.
  return DXDraw->IsOpen() ? DXDraw->BackSurface().Width() : DXDraw->Settings().mode.width;
}

int32_t TSimulator::SurfaceHeight() const {
  if (!DXDraw) return kLayoutHeight;
  return DXDraw->IsOpen() ? DXDraw->BackSurface().Height() : DXDraw->Settings().mode.height;
}

int32_t TSimulator::ScaleX(int32_t x) const { return ScaleBy(x, SurfaceWidth(), kLayoutWidth); }

int32_t TSimulator::ScaleY(int32_t y) const { return ScaleBy(y, SurfaceHeight(), kLayoutHeight); }

Rect TSimulator::ScreenRect(const Rect& layout) const {
  // Each corner is scaled on its own, so a width can come out a pixel larger than ScaleX of the
  // width: on a 1366-pixel surface left 7 and right 8 give 14 and 17, three pixels, while
  // ScaleX(1) is 2.
  return Rect{ScaleX(layout.left), ScaleY(layout.top), ScaleX(layout.right), ScaleY(layout.bottom)};
}

bool TSimulator::PointInRect(int32_t x, int32_t y, const Rect& rect) {
  return rect.left <= x && x < rect.right && rect.top <= y && y < rect.bottom;
}

TSimulatorPage* TSimulator::Page(int32_t index) const {
  if (index < 0 || index >= kPageCount) return nullptr;
  return pages_[static_cast<size_t>(index)].get();
}

TSimulatorPage& TSimulator::GetPage() const {
  TSimulatorPage* page = Page(currentPage_);
  if (!page) Log->Fatal("Cannot find page in GetPage function");
  return *page;
}

void TSimulator::SetPage(int32_t index) {
  // Choosing the current page again does nothing: no frame request, no Activate, and the focus
  // stays.
  if (index == currentPage_) return;
  currentPage_ = index;
  RequestFrame();
  // Each visit starts at the page's first focus (or the control under the mouse), not where the last one ended.
  GetPage().SetFocus(nullptr);
  // After the focus is cleared: Activate's mouse move gives the focus to a control the mouse
  // enters, which clearing afterwards would undo.
  GetPage().Activate();
}

void TSimulator::ShowMenu() {
  if (!Configuration) return;
  if (Configuration->MenuIndex == 0) {
    SetPage(kIconsMenuPage);
  } else if (Configuration->MenuIndex == 1) {
    SetPage(kTableMenuPage);
  }
}

void TSimulator::Quit() {
  if (OnQuit) OnQuit();
}

Surface* TSimulator::BackSurface() const {
  // The display must also be open: a closed display still has settings but no back surface to draw
  // on.
  if (!DXDraw || !DXDraw->IsOpen()) return nullptr;
  return &DXDraw->BackSurface();
}

void TSimulator::DrawCursor() {
  if (currentPage_ == kGameLoadingPage || !Mouse || !Images) return;
  Surface* back = BackSurface();
  if (!back) return;
  const Point at = Mouse->MousePosition();
  // The raw mouse position, in surface pixels, without layout scaling.
  Images->Draw(*back, ImageCursor, at.x, at.y);
}

double TSimulator::CellWidth(int32_t font) const {
  // The font's rectangle is already in surface pixels and its right edge is taken as its width.
  // Example: right 512 gives 512 / 16 = 32 pixels per cell; a real number keeps a fractional cell
  // width.
  if (font < 0 || static_cast<size_t>(font) >= ImageRects.size()) return 0.0;
  return static_cast<double>(ImageRects[static_cast<size_t>(font)].right) / kFontColumns;
}

double TSimulator::CellHeight(int32_t font) const {
  if (font < 0 || static_cast<size_t>(font) >= ImageRects.size()) return 0.0;
  // Example: bottom 448 gives 448 / 14 = 32 pixels per row.
  return static_cast<double>(ImageRects[static_cast<size_t>(font)].bottom) / kFontRows;
}

void TSimulator::DrawText(int32_t font, int32_t x, int32_t y, std::string_view text, bool transparent) {
  Surface* back = BackSurface();
  if (!back || !Images) return;
  const double w = CellWidth(font);
  const double h = CellHeight(font);
  const std::optional<uint32_t> key = transparent ? std::optional<uint32_t>(kTextColourKey) : std::nullopt;
  // The pen position stays a real number and is truncated per glyph, so fractional widths do not
  // add up to drift: with w = 7.5 the glyphs start at 0, 7, 15 and 22 past x.
  double at = x;
  for (const char ch : text) {
    // Through unsigned char, so characters above 127 land in rows 6 to 13 instead of going
    // negative.
    const int32_t c = static_cast<unsigned char>(ch);
    if (c >= 32) {
      // Example: 'A' (65) is cell 33, column 1, row 2.
      const int32_t column = (c - 32) % kFontColumns;
      const int32_t row = (c - 32) / kFontColumns;
      const auto left = static_cast<int32_t>(std::trunc(column * w));
      const auto top = static_cast<int32_t>(std::trunc(row * h));
      const Rect cell{left, top, left + static_cast<int32_t>(std::ceil(w)), top + static_cast<int32_t>(std::trunc(h))};
      Images->DrawPart(*back, font, cell, static_cast<int32_t>(std::trunc(at)), y, key);
    }
    at += w;
  }
}

void TSimulator::DrawMenuText(int32_t x, int32_t y, std::string_view text, bool highlighted, bool transparent) {
  DrawText(highlighted ? ImageFont1 : ImageFont0, x, y, text, transparent);
}

void TSimulator::DrawTextCentered(int32_t left, int32_t right, int32_t y, std::string_view text, bool highlighted,
                                  bool transparent) {
  // The normal font's width even for highlighted text, so both states start at the same x.
  // Example: 10 characters at 16 pixels between 0 and 640 give x = (640 - 160) / 2 + 0 = 240.
  const double width = static_cast<double>(text.size()) * CellWidth(ImageFont0);
  const auto x = static_cast<int32_t>(std::trunc((right - left - width) / 2 + left));
  DrawMenuText(x, y, text, highlighted, transparent);
}

void TSimulator::DrawTextCenteredOnScreen(int32_t y, std::string_view text, bool highlighted, bool transparent) {
  const double width = static_cast<double>(text.size()) * CellWidth(ImageFont0);
  // ScaleX(640) is the surface width, so the text is centred across the whole surface in pixels.
  const auto x = static_cast<int32_t>(std::trunc((ScaleX(kLayoutWidth) - width) / 2));
  DrawMenuText(x, y, text, highlighted, transparent);
}

void TSimulator::DrawImage(int32_t x, int32_t y, int32_t k) {
  Surface* back = BackSurface();
  // Unlike DrawImageAtRect, the position is in layout units and is scaled here.
  if (back && Images) Images->Draw(*back, k, ScaleX(x), ScaleY(y));
}

void TSimulator::DrawImageAtRect(int32_t k) {
  Surface* back = BackSurface();
  // Item k must have a rectangle; its corner is used as it stands, already in surface pixels.
  if (!back || !Images || k < 0 || static_cast<size_t>(k) >= ImageRects.size()) return;
  const Rect& rect = ImageRects[static_cast<size_t>(k)];
  Images->Draw(*back, k, rect.left, rect.top);
}

}  // namespace lk
