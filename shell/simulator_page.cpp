// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "shell/simulator_page.h"

#include <algorithm>

#include "shell/simulator.h"

namespace lk {

// The loops below walk by index and re-read the size: a handler may add or remove controls of this page
// while the event is being handed out.

TSimulatorPage::~TSimulatorPage() {
  activeControl_ = nullptr;
  while (!controls_.empty()) controls_.erase(controls_.begin());
}

void TSimulatorPage::SetActiveControl(TDXControl* c) {
  if (c == activeControl_) return;
  activeControl_ = c;
  if (c) c->Select();
}

void TSimulatorPage::Activate() {
  Point mouse;
  if (Simulator && Simulator->Mouse) mouse = Simulator->Mouse->MousePosition();
  MouseMove(0, mouse.x, mouse.y);
}

void TSimulatorPage::Draw() {
  for (size_t i = 0; i < controls_.size(); ++i) {
    if (controls_[i]->Visible) controls_[i]->Draw();
  }
}

void TSimulatorPage::KeyDown(uint16_t& key, ShiftState shift) {
  for (size_t i = 0; i < controls_.size(); ++i) controls_[i]->KeyDown(key, shift);
}

void TSimulatorPage::KeyUp(uint16_t& key, ShiftState shift) {
  for (size_t i = 0; i < controls_.size(); ++i) controls_[i]->KeyUp(key, shift);
}

void TSimulatorPage::MouseDown(MouseButton button, ShiftState shift, int32_t x, int32_t y) {
  for (size_t i = 0; i < controls_.size(); ++i) controls_[i]->MouseDown(button, shift, x, y);
}

void TSimulatorPage::MouseUp(MouseButton button, ShiftState shift, int32_t x, int32_t y) {
  for (size_t i = 0; i < controls_.size(); ++i) controls_[i]->MouseUp(button, shift, x, y);
}

void TSimulatorPage::MouseMove(ShiftState shift, int32_t x, int32_t y) {
  activeControl_ = nullptr;
  for (size_t i = 0; i < controls_.size(); ++i) controls_[i]->MouseMove(shift, x, y);
}

void TSimulatorPage::RemoveControl(TDXControl& control) {
  if (activeControl_ == &control) activeControl_ = nullptr;
  auto found = std::find_if(controls_.begin(), controls_.end(),
                            [&control](const std::unique_ptr<TDXControl>& c) { return c.get() == &control; });
  if (found != controls_.end()) controls_.erase(found);
}

TDXControl::TDXControl(TSimulatorPage& page, int32_t left, int32_t top, int32_t width, int32_t height)
    : Page(page), Left(left), Top(top), Width(width), Height(height) {}

void TDXControl::Select() {
  if (Simulator) Simulator->PlaySelect();
}

void TDXControl::MouseDown(MouseButton /*button*/, ShiftState /*shift*/, int32_t x, int32_t y) {
  if (Visible && IsInside(x, y)) Click();
}

void TDXControl::MouseMove(ShiftState /*shift*/, int32_t x, int32_t y) {
  if (!Visible) {
    Hot = false;
    return;
  }
  const bool was = Hot;
  Hot = IsInside(x, y);
  if (Hot && !was) Page.SetActiveControl(this);
}

void TDXControl::Click() {
  if (OnClick) OnClick(*this);
}

Rect TDXControl::ScreenRect() const {
  const Rect layout{Left, Top, Left + Width, Top + Height};
  return Simulator ? Simulator->ScreenRect(layout) : layout;
}

bool TDXControl::IsInside(int32_t x, int32_t y) const { return TSimulator::PointInRect(x, y, ScreenRect()); }

}  // namespace lk
