// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "controls/dx_button.h"

#include <utility>

#include "shell/simulator.h"

namespace lk {

TDXButton::TDXButton(TSimulatorPage& page, int32_t left, int32_t top, int32_t width, int32_t height,
                     const int32_t& normalImage, const int32_t& hotImage, TNotifyEvent onClick)
    : TDXControl(page, left, top, width, height), normalImage_(normalImage), hotImage_(hotImage) {
  // OnClick belongs to the base control, so it is set in the body rather than in the initializer
  // list.
  OnClick = std::move(onClick);
}

void TDXButton::Draw() {
  // Nothing is drawn without a simulator; Hot picks the highlighted slot.
  if (Simulator) Simulator->DrawImage(Left, Top, Hot ? hotImage_ : normalImage_);
}

}  // namespace lk
