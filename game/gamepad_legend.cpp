// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "game/gamepad_legend.h"

#include "modules/contract/module_contract.h"
#include "storage/simulator_strings.h"

namespace lk {

namespace {

struct ButtonLegend {
  uint32_t button;
  const char* key;  // the language's text; empty: the controller's own button names, the same in every language
  const char* legend;
};

constexpr ButtonLegend kLegends[] = {
    {LUMATIK_BUTTON_GAME_A, "", "LB"},
    {LUMATIK_BUTTON_GAME_B, "", "RB"},
    {LUMATIK_BUTTON_TIME, "", "Back"},
    {LUMATIK_BUTTON_LEFT, "SPadLeft", "D-pad left"},
    {LUMATIK_BUTTON_RIGHT, "SPadRight", "D-pad right"},
    {LUMATIK_BUTTON_UP_LEFT, "SPadUpLeft", "X, stick UL"},
    {LUMATIK_BUTTON_UP_RIGHT, "SPadUpRight", "Y, stick UR"},
    {LUMATIK_BUTTON_DOWN_LEFT, "SPadDownLeft", "A, stick DL"},
    {LUMATIK_BUTTON_DOWN_RIGHT, "SPadDownRight", "B, stick DR"},
};

// The language's text of the key; the English one where the language lacks it (a missing string comes back as
// its key).
std::string Translated(const char* key, const char* english) {
  if (key[0] == '\0') return english;
  std::string text = GetString(key);
  return text == key ? english : text;
}

}  // namespace

std::string GamepadLegend(uint32_t button) {
  for (const ButtonLegend& row : kLegends) {
    if (row.button == button) return Translated(row.key, row.legend);
  }
  return "";
}

std::string GamepadPageKeysLegend() { return Translated("SPadPageKeys", "Pad: Start=Pause  Guide, Back+Start=Menu"); }

}  // namespace lk
