// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "controls/dx_slider.h"

#include <algorithm>

#include "config/configuration.h"
#include "platform/keys.h"
#include "shell/picture_table.h"
#include "shell/simulator.h"

namespace lk {

namespace {

constexpr int32_t kMinValue = 0;
constexpr int32_t kMaxValue = 100;
constexpr int32_t kTrackEndGap = 16;  // layout units between the track's end and the screen's right edge
constexpr int32_t kTrackMargin = 8;   // layout units at each end of the track that the thumb does not reach

struct PictureSize {
  int32_t width = 0;
  int32_t height = 0;
};

// The converted picture's size; zero while it is not loaded.
PictureSize SizeOf(int32_t image) {
  const ImageList* images = Simulator->Images;
  if (!images || image < 0 || image >= images->Count()) return {};
  const Surface& picture = (*images)[image].picture;
  return {picture.Width(), picture.Height()};
}

}  // namespace

TDXSlider::TDXSlider(TSimulatorPage& page, int32_t left, int32_t top, int32_t width, int32_t height)
    : TDXControl(page, left, top, width, height) {}

TDXSlider::Geometry TDXSlider::Measure() const {
  const PictureSize track = SizeOf(ImageSlider);
  const PictureSize thumb = SizeOf(ImageSliderThumb0);
  // The surface's width: on a wide mode the 4:3 surface is narrower than the mode.
  const int32_t screenWidth = Simulator->ScaleX(640);
  Geometry g;
  g.trackLeft = screenWidth - track.width - Simulator->ScaleX(kTrackEndGap);
  g.trackTop = Simulator->ScaleY(Top);
  g.trackRight = g.trackLeft + track.width;
  g.trackBottom = g.trackTop + track.height;
  g.thumbWidth = thumb.width;
  g.thumbHeight = thumb.height;
  g.margin = Simulator->ScaleX(kTrackMargin);
  g.usableLength = g.trackRight - g.trackLeft - 2 * g.margin - g.thumbWidth;
  return g;
}

void TDXSlider::Draw() {
  if (!Simulator) return;
  const Geometry g = Measure();
  Surface* back = Simulator->BackSurface();
  if (!back || !Simulator->Images) return;
  const ImageList& images = *Simulator->Images;
  images.Draw(*back, ImageSlider, g.trackLeft, g.trackTop);
  const int32_t thumbX = value_ * std::max(g.usableLength, 0) / kMaxValue + g.trackLeft + g.margin;
  const int32_t thumbY = g.trackTop + (g.trackBottom - g.trackTop - g.thumbHeight) / 2;
  images.Draw(*back, Hot ? ImageSliderThumb1 : ImageSliderThumb0, thumbX, thumbY);
}

// The value under the mouse's x. Without a usable track (pictures not loaded) the mouse leaves it alone.
void TDXSlider::FollowMouse(int32_t x) {
  const Geometry g = Measure();
  if (g.usableLength <= 0) return;
  const int64_t offset = static_cast<int64_t>(x) - g.thumbWidth / 2 - g.trackLeft - g.margin;
  const int64_t value = offset * kMaxValue / g.usableLength;
  SetValue(static_cast<int32_t>(std::clamp<int64_t>(value, kMinValue, kMaxValue)));
}

void TDXSlider::MouseDown(MouseButton button, ShiftState shift, int32_t x, int32_t y) {
  TDXControl::MouseDown(button, shift, x, y);
  if (!Simulator || !Visible || !IsInside(x, y)) return;
  FollowMouse(x);
  dragging_ = true;
}

void TDXSlider::MouseUp(MouseButton /*button*/, ShiftState /*shift*/, int32_t /*x*/, int32_t /*y*/) {
  dragging_ = false;
}

void TDXSlider::MouseMove(ShiftState shift, int32_t x, int32_t y) {
  TDXControl::MouseMove(shift, x, y);
  if (dragging_ && Simulator) FollowMouse(x);
}

bool TDXSlider::FocusKey(uint16_t key, ShiftState /*shift*/) {
  switch (key) {
    case vk::kLeft: SetValue(value_ - kKeyStep); return true;
    case vk::kRight: SetValue(value_ + kKeyStep); return true;
    case vk::kHome: SetValue(kMinValue); return true;
    case vk::kEnd: SetValue(kMaxValue); return true;
    default: return false;
  }
}

void TDXSlider::SetValue(int32_t value) {
  value = std::clamp(value, kMinValue, kMaxValue);
  if (value == value_) return;
  value_ = value;
  if (OnChange) OnChange(*this);
}

}  // namespace lk
