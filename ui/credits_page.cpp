// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "ui/credits_page.h"

#include "platform/keys.h"
#include "shell/picture_table.h"
#include "shell/simulator.h"
#include "storage/simulator_strings.h"

namespace lk {

TCreditLine CreditLine(int32_t i) {
  std::string text = GetString("SCredits" + std::to_string(i));
  if (text.starts_with('~')) return {text.substr(1), false};
  return {std::move(text), true};
}

TCreditsPage::TCreditsPage()
    : BackButton(AddControl<TDXButton>(16, 416, 128, 64, ImageBack0, ImageBack1, [](TDXControl&) { Back(); })) {}

void TCreditsPage::Back() {
  Simulator->PlayClick();
  Simulator->SetPage(kExitPage);
}

void TCreditsPage::Draw() {
  if (Surface* back = Simulator->BackSurface()) back->Fill(0);
  TSimulatorPage::Draw();
  Simulator->DrawImageAtRect(ImageCaptionHallOfFame);
  for (int32_t i = 1; i <= kCreditLineCount; ++i) {
    const TCreditLine line = CreditLine(i);
    Simulator->DrawTextCenteredOnScreen(Simulator->ScaleY(64 + 24 * (i - 1)), line.Text, line.Highlighted, false);
  }
}

void TCreditsPage::KeyDown(uint16_t& key, ShiftState shift) {
  // The focused control gets the key first; only a key it leaves makes Space, Enter or Escape go
  // back.
  if (FocusKeyDown(key, shift)) return;
  if (key == vk::kSpace || key == vk::kEnter || key == vk::kEscape) Back();
}

}  // namespace lk
