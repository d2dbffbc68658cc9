/*
 * Names, for each device button, the game controller's button that presses it, by searching a
 * fixed table of nine rows in order; the game page's controller keys come as one fixed line.
 */
#include "ui/gamepad_legend.h"

#include "modules/contract/module_contract.h"

namespace lk {

namespace {

struct ButtonLegend {
  uint32_t button;
  const char* legend;
};

constexpr ButtonLegend kLegends[] = {
    {LUMATIK_BUTTON_GAME_A, "LB"},
    {LUMATIK_BUTTON_GAME_B, "RB"},
    {LUMATIK_BUTTON_TIME, "Back"},
    {LUMATIK_BUTTON_LEFT, "D-pad left"},
    {LUMATIK_BUTTON_RIGHT, "D-pad right"},
    {LUMATIK_BUTTON_UP_LEFT, "X, stick UL"},
    {LUMATIK_BUTTON_UP_RIGHT, "Y, stick UR"},
    {LUMATIK_BUTTON_DOWN_LEFT, "A, stick DL"},
    {LUMATIK_BUTTON_DOWN_RIGHT, "B, stick DR"},
};

}  // namespace

std::string GamepadLegend(uint32_t button) {
  for (const ButtonLegend& row : kLegends) {
    if (row.button == button) return row.legend;
  }
  // A button without a row in the table gets an empty string.
  return "";
}

std::string GamepadPageKeysLegend() { return "Pad: Start=Pause  Guide, Back+Start=Menu"; }

}  // namespace lk
