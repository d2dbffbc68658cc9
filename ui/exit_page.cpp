// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "ui/exit_page.h"

#include "platform/keys.h"
#include "shell/picture_table.h"
#include "shell/simulator.h"

namespace lk {

// Yes sits left, Credits in the middle and No right; every button plays the click before it acts.
TExitPage::TExitPage()
    : YesButton(AddControl<TDXButton>(96, 300, 128, 64, ImageYes0, ImageYes1, [](TDXControl&) { Yes(); })),
      NoButton(AddControl<TDXButton>(416, 300, 128, 64, ImageNo0, ImageNo1, [](TDXControl&) { No(); })),
      CreditsButton(AddControl<TDXButton>(256, 300, 128, 64, ImageCredits0, ImageCredits1, [](TDXControl&) {
        Simulator->PlayClick();
        Simulator->SetPage(kCreditsPage);
      })) {}

void TExitPage::Yes() {
  Simulator->PlayClick();
  Simulator->Quit();
}

void TExitPage::No() {
  Simulator->PlayClick();
  Simulator->ShowMenu();
}

void TExitPage::Draw() {
  // The back surface is cleared to black before the controls and the caption are drawn over it.
  if (Surface* back = Simulator->BackSurface()) back->Fill(0);
  TSimulatorPage::Draw();
  Simulator->DrawImageAtRect(ImageCaptionExitGame);
}

void TExitPage::KeyDown(uint16_t& key, ShiftState shift) {
  // The focused control gets the key first, so Space or Enter there presses that button; Yes and
  // No only answer keys it leaves.
  if (FocusKeyDown(key, shift)) return;
  if (key == vk::kSpace || key == vk::kEnter) {
    Yes();
  } else if (key == vk::kEscape) {
    No();
  }
}

}  // namespace lk
