// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "ui/instruction_page.h"

#include <algorithm>

#include "platform/keys.h"
#include "shell/picture_table.h"
#include "shell/simulator.h"
#include "storage/game_info.h"
#include "storage/simulator_strings.h"

namespace lk {

namespace {

// A missing entry is an empty line, except for the title and the first line, which say so.
std::string InstructionText(const std::string& key, int32_t step) {
  std::string text = GetString(key);
  // A lookup that returns the key itself counts as missing.
  if (text == key) text.clear();
  // Only step 0, which is the title and the first line, falls back to the not-found text; later
  // missing lines stay blank.
  if (text.empty() && step == 0) text = GetString("SInstructionNotFound");
  return text;
}

template <size_t N>
int32_t FilledCount(const std::array<std::string, N>& lines) {
  // This counts every non-empty entry, wherever it stands in the array.
  return static_cast<int32_t>(std::count_if(lines.begin(), lines.end(), [](const std::string& s) { return !s.empty(); }));
}

}  // namespace

std::string InstructionId(std::string_view gameName) {
  constexpr std::string_view kPrefix = "SName";
  // For example, "SNameAbc" gives "Abc", so the keys become "SInstructionAbc1" through
  // "SInstructionAbc20".
  if (gameName.starts_with(kPrefix)) gameName.remove_prefix(kPrefix.size());
  return std::string(gameName);
}

TInstructionPage::TInstructionPage() : TGameDescriptionPage(kInformationPage, ImageInformation0, ImageInformation1) {}

void TInstructionPage::Activate() {
  TSimulatorPage::Activate();
  ScrollTop = 0;
  const TGameInfo* game = SelectedGame();
  // With no selected game the name is empty, and the title falls back to the not-found text.
  const std::string name = game != nullptr ? game->Name : std::string();
  InstructionTitle = InstructionText(name, 0);
  const std::string prefix = "SInstruction" + InstructionId(name);
  for (int32_t n = 1; n <= kLongLineCount; ++n) {
    std::string line = InstructionText(prefix + std::to_string(n), n - 1);
    // The first twelve lines are kept twice: once for the short window and once in the long list.
    if (n <= kShortLineCount) ShortLines[static_cast<size_t>(n - 1)] = line;
    LongLines[static_cast<size_t>(n - 1)] = std::move(line);
  }
  ShortCount = FilledCount(ShortLines);
  LongCount = FilledCount(LongLines);
  // Twelve filled lines or fewer need no scrolling. LongCount 0 makes VisibleLine read ShortLines,
  // makes MoreSign empty, and gives ScrollKey a count of 0.
  if (LongCount <= kShortLineCount) LongCount = 0;
}

const std::string& TInstructionPage::VisibleLine(int32_t k) const {
  // The row reads through ScrollTop only while the text is long; at() throws if the index is out
  // of range.
  if (LongCount > 0) return LongLines.at(static_cast<size_t>(ScrollTop + k));
  return ShortLines.at(static_cast<size_t>(k));
}

std::string TInstructionPage::MoreSign() const {
  // For example, with LongCount 15, ScrollTop 0 shows the sign (12 < 15), while ScrollTop 3 does
  // not (15 >= 15).
  if (LongCount == 0 || ScrollTop + kShortLineCount >= LongCount) return {};
  return GetString("SMoreBelow");
}

void TInstructionPage::Draw() {
  DrawFrame(ImageCaptionInstruction);
  Simulator->DrawTextCenteredOnScreen(Simulator->ScaleY(64), InstructionTitle, true, false);
  // The window is centred on ShortCount rows in the 320-pixel band starting at 80, as on the
  // information page.
  const int32_t top = 80 + (320 - 24 * ShortCount) / 2;
  for (int32_t k = 0; k < ShortCount; ++k) {
    Simulator->DrawTextCenteredOnScreen(Simulator->ScaleY(top + 24 * k), VisibleLine(k), true, true);
  }
  // In the normal font, apart from the text it points at.
  const std::string more = MoreSign();
  // The sign sits 4 pixels below the last row's slot.
  if (!more.empty()) Simulator->DrawTextCenteredOnScreen(Simulator->ScaleY(top + 24 * ShortCount + 4), more, false, true);
}

void TInstructionPage::KeyDown(uint16_t& key, ShiftState shift) {
  if (!ScrollKey(key, ScrollTop, LongCount, kShortLineCount)) TGameDescriptionPage::KeyDown(key, shift);
}

}  // namespace lk
