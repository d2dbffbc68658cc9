// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "ui/game_description_page.h"

#include <algorithm>

#include "config/configuration.h"
#include "platform/keys.h"
#include "shell/picture_table.h"
#include "shell/simulator.h"
#include "storage/file_system.h"
#include "storage/game_info.h"
#include "ui/menu_page.h"

namespace lk {

// otherPage is captured by value in the middle button's handler; the other buttons call this
// page's own methods.
TGameDescriptionPage::TGameDescriptionPage(int32_t otherPage, const int32_t& otherImage0, const int32_t& otherImage1)
    : LeftButton(AddControl<TDXButton>(16, 176, 16, 128, ImageLeft0, ImageLeft1,
                                       [this](TDXControl&) { PreviousGame(); })),
      RightButton(AddControl<TDXButton>(608, 176, 16, 128, ImageRight0, ImageRight1,
                                        [this](TDXControl&) { NextGame(); })),
      BackButton(AddControl<TDXButton>(16, 416, 128, 64, ImageBack0, ImageBack1,
                                       [this](TDXControl&) { BackToMenu(); })),
      OtherButton(AddControl<TDXButton>(256, 416, 128, 64, otherImage0, otherImage1,
                                        [otherPage](TDXControl&) {
                                          Simulator->PlayClick();
                                          Simulator->SetPage(otherPage);
                                        })),
      PlayButton(AddControl<TDXButton>(496, 416, 128, 64, ImagePlay0, ImagePlay1, [](TDXControl&) { Play(); })) {}

const TGameInfo* TGameDescriptionPage::SelectedGame() {
  const int32_t index = Configuration->GameIndex;
  // Also null with an empty list, since every index then fails the range check.
  if (index < 0 || index >= GameCount()) return nullptr;
  return &FileSystem->Games(index);
}

int32_t TGameDescriptionPage::GameCount() { return TMenuPage::GameCount(); }

std::string TGameDescriptionPage::GameNumberText() {
  // GameIndex 0 among 12 games gives " 1/12".
  return " " + std::to_string(Configuration->GameIndex + 1) + "/" + std::to_string(GameCount());
}

void TGameDescriptionPage::Play() {
  Simulator->PlayClick();
  Simulator->SetPage(kGamePage);
}

// The icons view keeps the index inside the list and scrolls to it, whichever view is in use.
void TGameDescriptionPage::ChangeGame(int32_t index) {
  Simulator->PlayClick();
  // Where that page is not a TMenuPage, the index is clamped here instead; with an empty list the
  // max keeps the upper bound at 0, so GameIndex becomes 0.
  if (auto* icons = dynamic_cast<TMenuPage*>(Simulator->Page(kIconsMenuPage))) {
    icons->SelectGame(index);
  } else {
    Configuration->GameIndex = std::clamp(index, 0, std::max(GameCount() - 1, 0));
  }
  // Activate then shows the texts of the game just chosen.
  Activate();
}

void TGameDescriptionPage::PreviousGame() { ChangeGame(Configuration->GameIndex - 1); }
// Both pass the index unclamped; ChangeGame keeps it inside the list.
void TGameDescriptionPage::NextGame() { ChangeGame(Configuration->GameIndex + 1); }

void TGameDescriptionPage::BackToMenu() {
  Simulator->PlayClick();
  Simulator->ShowMenu();
}

void TGameDescriptionPage::KeyDown(uint16_t& key, ShiftState shift) {
  switch (key) {
    case vk::kLeft:
      PreviousGame();
      break;
    case vk::kRight:
      NextGame();
      break;
    case vk::kSpace:
    case vk::kEnter:
    case vk::kTab:
    case vk::kUp:
    case vk::kDown:
      // Space and Enter reach the focused control first, and Play runs only when it leaves them;
      // Tab, Up and Down go to the focus alone and never start the game.
      if (!FocusKeyDown(key, shift) && key != vk::kTab && key != vk::kUp && key != vk::kDown) Play();
      break;
    case vk::kEscape:
      BackToMenu();
      break;
    default:
      break;
  }
}

void TGameDescriptionPage::DrawFrame(int32_t caption) {
  // The arrows hide at the list's ends: GameIndex 0 hides Left, the last game hides Right, and a
  // single game hides both.
  LeftButton.Visible = Configuration->GameIndex > 0;
  RightButton.Visible = Configuration->GameIndex < GameCount() - 1;
  if (Surface* back = Simulator->BackSurface()) back->Fill(0);
  TSimulatorPage::Draw();
  Simulator->DrawImageAtRect(caption);
  Simulator->DrawMenuText(0, Simulator->ScaleY(20), GameNumberText(), false, false);
}

bool TGameDescriptionPage::ScrollKey(uint16_t key, int32_t& top, int32_t count, int32_t window) {
  if (key == vk::kUp) {
    top = std::max(top - 1, 0);
  } else if (key == vk::kDown) {
    // With count 10 and window 4, top stops at 6; with fewer lines than the window, count - window
    // is negative and the outer max holds top at 0.
    top = std::max(std::min(top + 1, count - window), 0);
  } else {
    return false;
  }
  return true;
}

}  // namespace lk
