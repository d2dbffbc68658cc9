// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The game page's key legend: lines on a dark band between the page buttons and the device's face, the
// device's mode buttons on the first and its movement buttons on the second, each with its configured key
// in the current language, and a third that tells how to set the clock and start a game. It is shown for the
// first seconds of a game's first start in a session and toggled with F1; it never covers the face.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "config/shortcut.h"
#include "platform/bitmap.h"
#include "platform/surface.h"

namespace lk {

// Whether one of the device's buttons (by number, 1 for bit 0) is the button of this mask.
bool HasButton(const std::vector<int32_t>& buttonNumbers, uint32_t mask);

// "Game A: A   Time: T" for the buttons with these numbers (a device's button Index values), mode buttons
// (Game A, Game B, Time, Alarm, Reset) first, then the rest; keyOf gives each mask's shortcut. A button
// whose key has no name shows "-"; numbers the legend does not know are left out.
std::vector<std::string> KeyLegendLines(const std::vector<int32_t>& buttonNumbers, TShortCut (*keyOf)(uint32_t mask));

// "Set the clock: LEFT for hours, RIGHT for minutes, then TIME. GAME A or GAME B starts a game." from the
// language's SLegendHowTo, whose {hours}, {minutes}, {time}, {gameA} and {gameB} become the names printed on the
// device's buttons (a device without Left and Right sets the clock with its unmarked Up left and Up right,
// named by the controls page's labels). Empty where the language has no such text.
std::string KeyLegendHowTo(const std::vector<int32_t>& buttonNumbers);

class TKeyLegend {
 public:
  // Ticks of the game timer (10 ms each) the legend stays up after a game's first start.
  static constexpr int32_t kFirstStartTicks = 1500;

  // Shows the legend for kFirstStartTicks when the game of this number starts for the first time.
  void GameStarted(int32_t gameIndex);
  // One tick of the game timer.
  void Tick();
  // F1: shown or hidden for good, whatever the countdown says.
  void Toggle();
  bool Visible() const { return visible_; }

  // The lines on a band from y = top to bottom across the target, in a font shrunk from `font` (a font picture
  // of 16 x 14 cells at its on-screen size) so that the lines fill the band.
  void Draw(Surface& target, const Bitmap& font, int32_t top, int32_t bottom, const std::vector<std::string>& lines);

 private:
  const Bitmap& SmallFont(const Bitmap& font, int32_t cellHeight);

  bool visible_ = false;
  int32_t ticksLeft_ = 0;
  std::vector<int32_t> startedGames_;
  Bitmap smallFont_;
  int32_t smallFontSourceWidth_ = 0;
  int32_t smallFontSourceHeight_ = 0;
};

}  // namespace lk
