// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "ui/intro_page.h"

#include "platform/keys.h"
#include "shell/picture_table.h"
#include "shell/simulator.h"

namespace lk {

void TIntroPage::Draw() { Simulator->DrawImageAtRect(ImageIntro); }

void TIntroPage::KeyDown(uint16_t& key, ShiftState /*shift*/) {
  if (key == vk::kSpace || key == vk::kEnter || key == vk::kEscape) Simulator->ShowMenu();
}

// Any button, anywhere; leaving plays no sound.
void TIntroPage::MouseDown(MouseButton /*button*/, ShiftState /*shift*/, int32_t /*x*/, int32_t /*y*/) {
  Simulator->ShowMenu();
}

}  // namespace lk
