// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "ui/information_page.h"

#include <algorithm>

#include "game/kept_files.h"
#include "game/records_line.h"
#include "platform/keys.h"
#include "shell/picture_table.h"
#include "shell/simulator.h"
#include "storage/file_system.h"
#include "storage/game_info.h"
#include "storage/simulator_strings.h"

namespace lk {

namespace {

constexpr std::array<const char*, kInformationLineCount> kLabelKeys = {
    "SGameName", "SGameModel",   "SGameSeries",       "SGameManufacturer",
    "SGameYear", "SGameSimilarTo", "SGamePhotographer", "SGameProgrammer"};
// As many lines as the instruction page shows, in the same window.
constexpr int32_t kWindowLines = 12;

// A null game gives eight empty field strings, so the values below are looked up from empty keys.
TInformationTexts FieldsOf(const TGameInfo* game) {
  if (game == nullptr) return {};
  return {game->Name, game->Model, game->Series, game->Manufacturer,
          game->Year, game->SimilarTo, game->Photographer, game->Programmer};
}

}  // namespace

// Padding each half on its own keeps the column even when a label holds " : " itself.
TInformationTexts AlignInformationLines(const TInformationTexts& labels, const TInformationTexts& values) {
  size_t width = 0;
  // The width is the longest of all sixteen texts, labels and values alike. For example, with a
  // longest text of 10 characters, the label "Year" gets 6 spaces after it and the value "Abc"
  // gets 7 before it, giving a line of 23 characters.
  for (size_t k = 0; k < labels.size(); ++k) width = std::max({width, labels[k].size(), values[k].size()});
  TInformationTexts lines;
  for (size_t k = 0; k < labels.size(); ++k) {
    // Neither subtraction can go below zero, because width is at least the size of every label and
    // value.
    lines[k] = labels[k] + std::string(width - labels[k].size(), ' ') + " : " +
               std::string(width - values[k].size(), ' ') + values[k];
  }
  return lines;
}

// The base gets the instruction page and its two button pictures; the instruction page passes this
// page the same way, so each description page leads to the other.
TInformationPage::TInformationPage() : TGameDescriptionPage(kInstructionPage, ImageInstruction0, ImageInstruction1) {}

void TInformationPage::Activate() {
  TSimulatorPage::Activate();
  // The scroll resets before the texts are read, so a new game's text starts at its first line.
  ScrollTop = 0;
  ReadTexts();
}

void TInformationPage::ReadTexts() {
  TInformationTexts labels;
  TInformationTexts values;
  const TGameInfo* game = SelectedGame();
  const TInformationTexts fields = FieldsOf(game);
  for (size_t k = 0; k < kLabelKeys.size(); ++k) {
    labels[k] = GetString(kLabelKeys[k]);
    // The game's fields are string-table keys too, so each value comes out in the current
    // language.
    values[k] = GetString(fields[k]);
  }
  InfoLines = AlignInformationLines(labels, values);
  // The old records are cleared first, so a game without a game or file system shows none from the
  // game read before.
  RecordLines.clear();
  if (game != nullptr && FileSystem)
    RecordLines = RecordTableLines(ReadRecordsFile(RecordsFile(FileSystem->Folders(), game->Package().Path())));
}

std::vector<std::string> TInformationPage::Lines() const {
  std::vector<std::string> lines(InfoLines.begin(), InfoLines.end());
  // Without records there is no blank separator line either.
  if (RecordLines.empty()) return lines;
  lines.emplace_back();
  lines.insert(lines.end(), RecordLines.begin(), RecordLines.end());
  return lines;
}

void TInformationPage::Draw() {
  DrawFrame(ImageCaptionInformation);
  const std::vector<std::string> lines = Lines();
  const int32_t count = static_cast<int32_t>(lines.size());
  // This is the number of lines from ScrollTop on, at most one window. For example, 15 lines with
  // ScrollTop 3 show 12.
  const int32_t shown = std::min(count - ScrollTop, kWindowLines);
  // The lines are centred in a 320-pixel band that starts at 80. For example, 8 lines start at 80
  // + (320 - 192) / 2 = 144, and a full window of 12 starts at 96.
  const int32_t top = 80 + (320 - 24 * std::min(count, kWindowLines)) / 2;
  for (int32_t k = 0; k < shown; ++k) {
    Simulator->DrawTextCenteredOnScreen(Simulator->ScaleY(top + 24 * k),
                                        lines[static_cast<size_t>(ScrollTop + k)], true, true);
  }
  // In the normal font, apart from the text it points at.
  if (ScrollTop + kWindowLines < count)
    Simulator->DrawTextCenteredOnScreen(Simulator->ScaleY(top + 24 * kWindowLines + 4), GetString("SMoreBelow"),
                                        false, true);
}

void TInformationPage::KeyDown(uint16_t& key, ShiftState shift) {
  // The count is rebuilt from Lines on every key, so it matches what Draw shows.
  const int32_t count = static_cast<int32_t>(Lines().size());
  // Keys that ScrollKey does not take go to the description page's handling.
  if (!ScrollKey(key, ScrollTop, count, kWindowLines)) TGameDescriptionPage::KeyDown(key, shift);
}

}  // namespace lk
