// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Page 6: the selected game's description as eight lines, labels left-aligned, values right-aligned, every
// " : " in one column; under them the game's records, Game A's beside Game B's. Twelve lines show at a time;
// more scroll with Up and Down, and a sign under the window says so while lines follow below it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/game_description_page.h"

namespace lk {

inline constexpr int32_t kInformationLineCount = 8;
using TInformationTexts = std::array<std::string, kInformationLineCount>;

// With m the longest of the sixteen texts: each label padded on the right and each value on the left to m
// characters, joined by " : " (2 * m + 3 characters a line).
TInformationTexts AlignInformationLines(const TInformationTexts& labels, const TInformationTexts& values);

class TInformationPage : public TGameDescriptionPage {
 public:
  TInformationPage();

  // Reads the labels in the current language, the selected game's fields and its records; the window starts at
  // the first line.
  void Activate() override;
  void Draw() override;
  // Up and Down scroll; the other keys as on the instruction page.
  void KeyDown(uint16_t& key, ShiftState shift) override;

  // Every line of the page: the description, a blank line, the records table.
  std::vector<std::string> Lines() const;

  TInformationTexts InfoLines;
  std::vector<std::string> RecordLines;
  int32_t ScrollTop = 0;

 private:
  void ReadTexts();
};

}  // namespace lk
