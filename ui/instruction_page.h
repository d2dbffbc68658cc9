// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Page 7: the selected game's instructions, up to twenty lines of the current language's string table under
// the game's name; more than twelve scroll with Up and Down, and a sign under the window says so while lines
// follow below it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/game_description_page.h"

namespace lk {

inline constexpr int32_t kShortLineCount = 12;
inline constexpr int32_t kLongLineCount = 20;

// The game's part of the keys "SInstruction<id><n>": its Name without a leading "SName".
std::string InstructionId(std::string_view gameName);

class TInstructionPage : public TGameDescriptionPage {
 public:
  TInstructionPage();

  // Reads the title and lines of the selected game; the window starts at the first line.
  void Activate() override;
  void Draw() override;
  // Up and Down scroll a long text; the other keys as on the information page.
  void KeyDown(uint16_t& key, ShiftState shift) override;

  // The line shown in row k (0 .. ShortCount - 1) of the window.
  const std::string& VisibleLine(int32_t k) const;
  // The sign under the window ("SMoreBelow") while lines follow below it; empty otherwise.
  std::string MoreSign() const;

  std::string InstructionTitle;
  std::array<std::string, kShortLineCount> ShortLines;  // lines 1 .. 12 at 0 .. 11
  int32_t ShortCount = 0;
  int32_t ScrollTop = 0;
  int32_t LongCount = 0;  // 0 when the text fits without scrolling
  std::array<std::string, kLongLineCount> LongLines;
};

}  // namespace lk
