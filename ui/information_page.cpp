// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "ui/information_page.h"

#include <algorithm>

#include "shell/picture_table.h"
#include "shell/simulator.h"
#include "storage/game_info.h"
#include "storage/simulator_strings.h"

namespace lk {

namespace {

constexpr std::array<const char*, kInformationLineCount> kLabelKeys = {
    "SGameName", "SGameModel",   "SGameSeries",       "SGameManufacturer",
    "SGameYear", "SGameSimilarTo", "SGamePhotographer", "SGameProgrammer"};

TInformationTexts FieldsOf(const TGameInfo* game) {
  if (game == nullptr) return {};
  return {game->Name, game->Model, game->Series, game->Manufacturer,
          game->Year, game->SimilarTo, game->Photographer, game->Programmer};
}

}  // namespace

// Padding each half on its own keeps the column even when a label holds " : " itself.
TInformationTexts AlignInformationLines(const TInformationTexts& labels, const TInformationTexts& values) {
  size_t width = 0;
  for (size_t k = 0; k < labels.size(); ++k) width = std::max({width, labels[k].size(), values[k].size()});
  TInformationTexts lines;
  for (size_t k = 0; k < labels.size(); ++k) {
    lines[k] = labels[k] + std::string(width - labels[k].size(), ' ') + " : " +
               std::string(width - values[k].size(), ' ') + values[k];
  }
  return lines;
}

TInformationPage::TInformationPage() : TGameDescriptionPage(kInstructionPage, ImageInstruction0, ImageInstruction1) {}

void TInformationPage::Activate() {
  TSimulatorPage::Activate();
  TInformationTexts labels;
  TInformationTexts values;
  const TInformationTexts fields = FieldsOf(SelectedGame());
  for (size_t k = 0; k < kLabelKeys.size(); ++k) {
    labels[k] = GetString(kLabelKeys[k]);
    values[k] = GetString(fields[k]);
  }
  InfoLines = AlignInformationLines(labels, values);
}

void TInformationPage::Draw() {
  DrawFrame(ImageCaptionInformation);
  for (int32_t k = 0; k < kInformationLineCount; ++k) {
    Simulator->DrawTextCenteredOnScreen(Simulator->ScaleY(144 + 24 * k), InfoLines[static_cast<size_t>(k)], true,
                                        true);
  }
}

}  // namespace lk
