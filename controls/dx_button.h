// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// A picture button: its normal picture, or its highlighted one while the mouse is over it. It acts on the
// press of a mouse button through OnClick, as every control does.
#pragma once

#include <cstdint>

#include "shell/simulator_page.h"

namespace lk {

class TDXButton : public TDXControl {
 public:
  // normalImage and hotImage are index slots of the shared picture table ("Buttons/Back_0.bmp" and
  // "Buttons/Back_1.bmp" for a back button); they must outlive the button.
  TDXButton(TSimulatorPage& page, int32_t left, int32_t top, int32_t width, int32_t height,
            const int32_t& normalImage, const int32_t& hotImage, TNotifyEvent onClick);

  // Reads the slots now, so a button built before the pictures load, or across a reload, shows the
  // pictures of the moment.
  void Draw() override;

 private:
  const int32_t& normalImage_;
  const int32_t& hotImage_;
};

}  // namespace lk
