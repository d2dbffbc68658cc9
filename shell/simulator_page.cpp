// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "shell/simulator_page.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "platform/keys.h"
#include "shell/house_style.h"
#include "shell/simulator.h"

namespace lk {

// The loops below walk by index and re-read the size: a handler may add or remove controls of this page
// while the event is being handed out.

TSimulatorPage::~TSimulatorPage() {
  // The active control is forgotten before any control is destroyed; the controls then go one at a
  // time from the front, in creation order, the rest still listed while each one is destroyed.
  activeControl_ = nullptr;
  while (!controls_.empty()) controls_.erase(controls_.begin());
}

void TSimulatorPage::SetActiveControl(TDXControl* c) {
  // Returning early also keeps the select sound from playing again for the control already active.
  if (c == activeControl_) return;
  activeControl_ = c;
  if (c) c->Select();
}

void TSimulatorPage::Activate() {
  Point mouse;
  // Without a manager or a mouse input, the move goes to a default-constructed Point.
  if (Simulator && Simulator->Mouse) mouse = Simulator->Mouse->MousePosition();
  MouseMove(0, mouse.x, mouse.y);
}

void TSimulatorPage::Draw() {
  for (size_t i = 0; i < controls_.size(); ++i) {
    if (controls_[i]->Visible) controls_[i]->Draw();
  }
}

void TSimulatorPage::KeyDown(uint16_t& key, ShiftState shift) {
  // Every control gets the same reference, so a control after one that set the key to 0 sees 0.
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
  // Cleared first so that a control the mouse has left does not stay active; the base control sets
  // it again only when the mouse newly enters it.
  activeControl_ = nullptr;
  for (size_t i = 0; i < controls_.size(); ++i) controls_[i]->MouseMove(shift, x, y);
}

void TSimulatorPage::RemoveControl(TDXControl& control) {
  // Both pointers are cleared before erase destroys the control, so neither is left pointing at
  // it. A control of another page is not found and nothing is erased.
  if (activeControl_ == &control) activeControl_ = nullptr;
  if (focused_ == &control) focused_ = nullptr;
  auto found = std::find_if(controls_.begin(), controls_.end(),
                            [&control](const std::unique_ptr<TDXControl>& c) { return c.get() == &control; });
  if (found != controls_.end()) controls_.erase(found);
}

TDXControl* TSimulatorPage::FocusedControl() const {
  // focused_ itself is kept: a hidden control that is shown again holds the focus again unless
  // EnsureFocus or SetFocus has moved it meanwhile.
  return focused_ && focused_->CanFocus() ? focused_ : nullptr;
}

void TSimulatorPage::SetFocus(TDXControl* c) {
  if (!c || c->CanFocus()) focused_ = c;
}

TDXControl* TSimulatorPage::EnsureFocus() {
  // Read again through FocusedControl, so a DefaultFocus override that answers a control unable to
  // take the focus still yields null.
  if (!FocusedControl()) focused_ = DefaultFocus();
  return FocusedControl();
}

TDXControl* TSimulatorPage::DefaultFocus() const {
  const std::vector<TDXControl*> order = FocusOrder();
  return order.empty() ? nullptr : order.front();
}

std::vector<TDXControl*> TSimulatorPage::FocusOrder() const {
  std::vector<TDXControl*> order;
  for (const auto& control : controls_) {
    if (control->CanFocus()) order.push_back(control.get());
  }
  return order;
}

bool TSimulatorPage::FocusNext(bool backwards) {
  const std::vector<TDXControl*> order = FocusOrder();
  if (order.empty()) return false;
  const auto at = std::find(order.begin(), order.end(), FocusedControl());
  const auto count = static_cast<int64_t>(order.size());
  int64_t next = 0;
  if (at == order.end()) {
    // With no focus, forward starts at the first control and backwards at the last.
    next = backwards ? count - 1 : 0;
  } else {
    // Adding count - 1 steps back without a negative remainder. Example with 4 controls: from
    // index 3 forward, (3 + 1) % 4 = 0; from index 0 backwards, (0 + 3) % 4 = 3.
    next = ((at - order.begin()) + (backwards ? count - 1 : 1)) % count;
  }
  TDXControl* chosen = order[static_cast<size_t>(next)];
  // No sound when the focus stays put, as on a page with one focusable control, yet the answer is
  // true, so Tab is still used up.
  if (chosen != focused_ && Simulator) Simulator->PlaySelect();
  focused_ = chosen;
  return true;
}

bool TSimulatorPage::FocusToward(int32_t dx, int32_t dy) {
  TDXControl* from = EnsureFocus();
  if (!from) return false;
  // Centres doubled, so that they stay whole numbers.
  const auto centre = [](const TDXControl& c) {
    return Point{2 * c.Left + c.Width, 2 * c.Top + c.Height};
  };
  const Point origin = centre(*from);
  TDXControl* best = nullptr;
  int64_t bestScore = std::numeric_limits<int64_t>::max();
  for (TDXControl* candidate : FocusOrder()) {
    if (candidate == from) continue;
    const Point to = centre(*candidate);
    // along is the offset measured along the direction, across the distance sideways from it; with
    // one of dx and dy zero, each is a single product.
    const int64_t along = static_cast<int64_t>(to.x - origin.x) * dx + static_cast<int64_t>(to.y - origin.y) * dy;
    const int64_t across = std::llabs(static_cast<int64_t>(to.x - origin.x) * dy) +
                           std::llabs(static_cast<int64_t>(to.y - origin.y) * dx);
    // Only what lies within 45 degrees of the direction: a control far to the side is another arrow's.
    if (along <= 0 || across > along) continue;
    // Sideways distance counts double. Example going right, in doubled units: offsets (40, 10)
    // score 40 + 20 = 60 and (30, 0) score 30, so the second wins; on equal scores the earlier
    // control of the focus order stays.
    const int64_t score = along + 2 * across;
    if (score < bestScore) {
      bestScore = score;
      best = candidate;
    }
  }
  if (!best) return false;
  if (Simulator) Simulator->PlaySelect();
  focused_ = best;
  return true;
}

bool TSimulatorPage::FocusKeyDown(uint16_t& key, ShiftState shift) {
  // 0 marks a key that something else has already used.
  if (key == 0) return false;
  bool used = false;
  // The focused control is asked first, so a control that gives Left or Right a meaning of its own
  // keeps it; EnsureFocus also places the default focus on the first key.
  if (TDXControl* focused = EnsureFocus(); focused && focused->FocusKey(key, shift)) {
    used = true;
  } else if (key == vk::kTab) {
    used = FocusNext((shift & kShiftHeld) != 0);
  } else if (key == vk::kLeft) {
    used = FocusToward(-1, 0);
  } else if (key == vk::kRight) {
    used = FocusToward(1, 0);
  } else if (key == vk::kUp) {
    used = FocusToward(0, -1);
  } else if (key == vk::kDown) {
    used = FocusToward(0, 1);
  }
  // Zeroed so the page's later handling and its controls no longer act on it.
  if (used) key = 0;
  return used;
}

namespace {

bool IsArrow(uint16_t key) {
  return key == vk::kLeft || key == vk::kRight || key == vk::kUp || key == vk::kDown;
}

}  // namespace

bool TSimulatorPage::FocusKeyDownBesideList(uint16_t& key, ShiftState shift, bool onList) {
  if (onList) {
    // Any other key comes back untouched, so the page's own list handling still sees the arrows.
    if (key != vk::kTab) return false;
    FocusNext((shift & kShiftHeld) != 0);
    key = 0;
    return true;
  }
  if (FocusKeyDown(key, shift)) return true;
  // An arrow off the list that found no control is swallowed, so it cannot move the list's
  // selection from elsewhere.
  if (!IsArrow(key)) return false;
  key = 0;
  return true;
}

void TSimulatorPage::FollowSelection(int32_t before, int32_t after, uint16_t key, TDXControl* selected) {
  if (after != before) {
    // SetFocus ignores a selected control that cannot take the focus, and clears the focus for
    // null.
    SetFocus(selected);
    return;
  }
  // Example: Down at the last entry of a list leaves the selection unchanged and moves the focus
  // to a control below the list instead.
  switch (key) {
    case vk::kLeft: FocusToward(-1, 0); break;
    case vk::kRight: FocusToward(1, 0); break;
    case vk::kUp: FocusToward(0, -1); break;
    case vk::kDown: FocusToward(0, 1); break;
    default: break;
  }
}

void TSimulatorPage::DrawFocusMark() {
  // Through EnsureFocus, a mark appears as soon as any control can take the focus, even before a
  // key is pressed.
  TDXControl* focused = EnsureFocus();
  Surface* back = Simulator ? Simulator->BackSurface() : nullptr;
  if (!focused || !back) return;
  // Around the control, not over it: its own picture stays whole.
  const int32_t thickness = FocusMarkThickness(back->Height());
  const Rect r = focused->ScreenRect();
  // Kept on the surface: a control that reaches its edge (the settings lines do) keeps all four sides of its mark.
  const Rect mark{std::max(r.left - thickness, 0), std::max(r.top - thickness, 0),
                  std::min(r.right + thickness, back->Width()), std::min(r.bottom + thickness, back->Height())};
  // Example: with thickness 3, a control whose left edge is at 0 gets a mark whose left edge is at
  // 0 rather than -3.
  DrawHouseFrame(*back, mark, thickness, kHouseAmber);
}

TDXControl::TDXControl(TSimulatorPage& page, int32_t left, int32_t top, int32_t width, int32_t height)
    : Page(page), Left(left), Top(top), Width(width), Height(height) {}

void TDXControl::Select() {
  if (Simulator) Simulator->PlaySelect();
}

void TDXControl::MouseDown(MouseButton /*button*/, ShiftState /*shift*/, int32_t x, int32_t y) {
  // Any button counts, and MouseUp does nothing, so the click happens on the press.
  if (Visible && IsInside(x, y)) Click();
}

void TDXControl::MouseMove(ShiftState /*shift*/, int32_t x, int32_t y) {
  if (!Visible) {
    // Hot is dropped while hidden, so a control shown again under the mouse counts as newly
    // entered on the next move.
    Hot = false;
    return;
  }
  const bool was = Hot;
  Hot = IsInside(x, y);
  // Only on entry: moving within a control neither plays the select sound again nor pulls back a
  // focus that a key has moved away.
  if (Hot && !was) {
    Page.SetActiveControl(this);
    Page.SetFocus(this);
  }
}

bool TDXControl::FocusKey(uint16_t key, ShiftState /*shift*/) {
  // Other keys answer false, so FocusKeyDown goes on to Tab and the arrows.
  if (key != vk::kEnter && key != vk::kSpace) return false;
  Click();
  return true;
}

void TDXControl::Click() {
  if (OnClick) OnClick(*this);
}

Rect TDXControl::ScreenRect() const {
  const Rect layout{Left, Top, Left + Width, Top + Height};
  // Without a manager the layout rectangle is used unscaled.
  return Simulator ? Simulator->ScreenRect(layout) : layout;
}

bool TDXControl::IsInside(int32_t x, int32_t y) const { return TSimulator::PointInRect(x, y, ScreenRect()); }

}  // namespace lk
