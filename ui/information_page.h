// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Page 6: the selected game's description as eight lines, labels left-aligned, values right-aligned, every
// " : " in one column.
#pragma once

#include <array>
#include <cstdint>
#include <string>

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

  // Reads the labels in the current language and the selected game's fields.
  void Activate() override;
  void Draw() override;

  TInformationTexts InfoLines;
};

}  // namespace lk
