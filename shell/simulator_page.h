// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Pages and controls: plain objects that the page manager drives. The current page gets every frame, key and
// mouse event and by default hands each of them to all of its controls, in creation order. A control knows
// its rectangle in layout units (640 x 480), is "hot" while the mouse is inside it and acts when a mouse
// button goes down inside it.
//
// Keyboard and controller players move a focus instead of the mouse: one control of the page holds it, shown
// by a mark around it (DrawFocusMark), and the mouse entering a control moves it there too. Tab and Shift+Tab
// walk the page's focus order, the arrows go to the nearest control in their direction, and the focused
// control is offered Enter, Space, Left and Right first (FocusKey). Pages decide where in their own KeyDown
// these keys go (FocusKeyDown), so that the keys a page already gives a meaning keep it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/events.h"
#include "platform/geometry.h"

namespace lk {

class TDXControl;

class TSimulatorPage {
 public:
  // No active control, no controls.
  TSimulatorPage() = default;
  // Destroys every control still in the list.
  virtual ~TSimulatorPage();
  TSimulatorPage(const TSimulatorPage&) = delete;
  TSimulatorPage& operator=(const TSimulatorPage&) = delete;

  // Nothing when c already is the active control; otherwise it becomes active and, if not null, its Select runs.
  virtual void SetActiveControl(TDXControl* c);
  // Called when the page becomes current: a mouse move with no buttons at the mouse's present position, so
  // the control under the mouse is hot at once.
  virtual void Activate();
  // The visible controls, in list order.
  virtual void Draw();
  // Every control, visible or not, with the same key. A control may consume the key by setting it to 0.
  virtual void KeyDown(uint16_t& key, ShiftState shift);
  virtual void KeyUp(uint16_t& key, ShiftState shift);
  // Every control (each checks its own visibility).
  virtual void MouseDown(MouseButton button, ShiftState shift, int32_t x, int32_t y);
  virtual void MouseUp(MouseButton button, ShiftState shift, int32_t x, int32_t y);
  // The active control is forgotten (without a call); every control then sees the move, and the one the
  // mouse has just entered makes itself active.
  virtual void MouseMove(ShiftState shift, int32_t x, int32_t y);
  // A controller button has just gone down; what the controllers hold is read from the input. Pages are driven
  // through the keys the buttons stand for, so by default nothing more happens here.
  virtual void GamepadPressed() {}

  // The control holding the focus, null for none. A control that can no longer take it (hidden) lets it go.
  TDXControl* FocusedControl() const;
  // Moves the focus; a control that cannot take it leaves the focus where it was. Null clears it.
  void SetFocus(TDXControl* c);
  // The focus, given to DefaultFocus first when no control holds it.
  TDXControl* EnsureFocus();
  // Where the focus goes when no control holds it: by default the first control of FocusOrder.
  virtual TDXControl* DefaultFocus() const;
  // The controls that can take the focus, in the order Tab walks them: by default the list order.
  virtual std::vector<TDXControl*> FocusOrder() const;
  // Tab (Shift+Tab backwards) to the next control of the focus order, wrapping around.
  bool FocusNext(bool backwards);
  // The nearest control whose centre lies in the direction (dx, dy) (one of them -1 or 1, the other 0) from
  // the focused control's centre, within 45 degrees of it, nearer along the direction counting before nearer
  // across it; false when none lies that way.
  bool FocusToward(int32_t dx, int32_t dy);
  // The page keys of the focus: the focused control's FocusKey, then Tab, Shift+Tab and the arrows. A key that
  // is used becomes 0 and the answer is true.
  bool FocusKeyDown(uint16_t& key, ShiftState shift);
  // The same for a page whose arrows move a selection in a list of its own (games, languages). While the
  // focus is on the list (onList) only Tab and Shift+Tab are taken, and the page's keys keep their meaning; on
  // any other control every focus key works, and an arrow that finds no control there is used up all the same.
  bool FocusKeyDownBesideList(uint16_t& key, ShiftState shift, bool onList);
  // After the page's own keys moved its selection from `before` to `after` with `key`: the focus follows the
  // selection to `selected`; an arrow that could not move the selection moves the focus off the list instead.
  void FollowSelection(int32_t before, int32_t after, uint16_t key, TDXControl* selected);
  // The mark around the focused control, drawn over the page after everything else.
  virtual void DrawFocusMark();

  // Creates a control of type T on this page, T(*this, args...), and appends it to the list. The page owns it.
  template <typename T, typename... Args>
  T& AddControl(Args&&... args) {
    auto control = std::make_unique<T>(*this, std::forward<Args>(args)...);
    T& added = *control;
    controls_.push_back(std::move(control));
    return added;
  }
  // Destroys the control and takes it out of the list (and out of ActiveControl).
  void RemoveControl(TDXControl& control);

  int32_t ControlCount() const { return static_cast<int32_t>(controls_.size()); }
  TDXControl& Controls(int32_t index) const { return *controls_.at(static_cast<size_t>(index)); }
  TDXControl* ActiveControl() const { return activeControl_; }

 private:
  TDXControl* activeControl_ = nullptr;
  TDXControl* focused_ = nullptr;
  std::vector<std::unique_ptr<TDXControl>> controls_;
};

class TDXControl {
 public:
  // Called with the control that was clicked.
  using TNotifyEvent = std::function<void(TDXControl& sender)>;

  // Left, top, width and height in layout units. Made through TSimulatorPage::AddControl.
  TDXControl(TSimulatorPage& page, int32_t left, int32_t top, int32_t width, int32_t height);
  virtual ~TDXControl() = default;
  TDXControl(const TDXControl&) = delete;
  TDXControl& operator=(const TDXControl&) = delete;

  // The mouse has entered the control: the select sound.
  virtual void Select();
  virtual void Draw() {}
  virtual void KeyDown(uint16_t& /*key*/, ShiftState /*shift*/) {}
  virtual void KeyUp(uint16_t& /*key*/, ShiftState /*shift*/) {}
  // Any button pressed inside the visible control clicks it.
  virtual void MouseDown(MouseButton button, ShiftState shift, int32_t x, int32_t y);
  virtual void MouseUp(MouseButton /*button*/, ShiftState /*shift*/, int32_t /*x*/, int32_t /*y*/) {}
  // Hot follows the mouse; on entry the control makes itself the page's active control. An invisible control
  // is never hot.
  virtual void MouseMove(ShiftState shift, int32_t x, int32_t y);
  // OnClick, if set.
  virtual void Click();
  // Whether the keyboard's focus may rest on the control now: while it is visible.
  virtual bool CanFocus() const { return Visible; }
  // A key while the control holds the focus; true when the control used it. Enter and Space click.
  virtual bool FocusKey(uint16_t key, ShiftState shift);
  bool Focused() const { return Page.FocusedControl() == this; }

  // The control's rectangle on the surface; "inside" includes the left and top edges only.
  Rect ScreenRect() const;
  bool IsInside(int32_t x, int32_t y) const;

  TSimulatorPage& Page;
  int32_t Left;
  int32_t Top;
  int32_t Width;
  int32_t Height;
  bool Visible = true;
  bool Hot = false;
  TNotifyEvent OnClick;
};

}  // namespace lk
