// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The help over the game page: the device's buttons with their keys and controller buttons, how to set the
// clock and start, and the page's own keys, in the menu font at its full size (a twentieth of the screen's
// height a line) on the house slate with an amber frame. F1 (on a controller Back with X) opens and closes
// it; the game stands still while it is open.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "config/shortcut.h"

namespace lk {

struct HelpLine {
  std::string Text;
  bool Heading = false;
};

// The help for a device with these buttons (their Index values), keyOf giving each mask's shortcut, every line
// at most `width` characters (longer ones wrapped at spaces).
std::vector<HelpLine> HelpLines(const std::vector<int32_t>& buttonNumbers, TShortCut (*keyOf)(uint32_t mask),
                                 size_t width);

// Text wrapped into lines of at most `width` characters: at the three spaces that part a legend's items where
// the items fit, else at spaces; a word longer than a line is cut.
std::vector<std::string> WrapText(const std::string& text, size_t width);

class HelpOverlay {
 public:
  // Characters a line of the help may hold: the layout's width in the menu font, less a margin each side.
  static constexpr size_t kLineWidth = 60;

  bool Visible() const { return visible_; }
  // The game's pause is kept and set while the help is open, and given back as it was when it closes.
  void Open(bool& paused);
  void Close(bool& paused);
  void Toggle(bool& paused);
  // A key while the help is open: F1, Escape, Enter, Space and Pause close it; every key is the help's then, so
  // none reaches the game or leaves the page. False while the help is closed.
  bool KeyDown(uint16_t key, bool& paused);

  // Over the whole surface through the page manager's drawing.
  void Draw(const std::vector<HelpLine>& lines) const;

 private:
  bool visible_ = false;
  bool pausedBefore_ = false;
};

}  // namespace lk
