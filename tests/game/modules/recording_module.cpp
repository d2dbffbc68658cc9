// A game module that writes down every call it gets, in order, for the tests of the host's calling order.
// Iterate lights segment i when bit i of the buttons is set and answers the buttons as its sound code;
// Automatic answers 0x40 (Right).
#include <cstdint>
#include <string>

#include "modules/contract/module_contract.h"

namespace {
std::string calls;
}

LUMATIK_MODULE_EXPORT const char* Recorded() { return calls.c_str(); }
LUMATIK_MODULE_EXPORT void ClearRecorded() { calls.clear(); }

LUMATIK_MODULE_EXPORT void Initialize() { calls += "Initialize;"; }
LUMATIK_MODULE_EXPORT void Finalize() { calls += "Finalize;"; }
LUMATIK_MODULE_EXPORT void SetTime(int32_t hours, int32_t minutes) {
  calls += "SetTime " + std::to_string(hours) + ":" + std::to_string(minutes) + ";";
}
LUMATIK_MODULE_EXPORT void ZeroMiss() { calls += "ZeroMiss;"; }
LUMATIK_MODULE_EXPORT void Automatic(int32_t* buttons) {
  calls += "Automatic;";
  *buttons = LUMATIK_BUTTON_RIGHT;
}
LUMATIK_MODULE_EXPORT void Iterate(uint32_t buttons, int32_t count, uint8_t* segments, int32_t* sound) {
  calls += "Iterate " + std::to_string(buttons) + " " + std::to_string(count) + ";";
  for (int32_t i = 0; i < count && i < 32; ++i) segments[i] = (buttons >> i) & 1;
  *sound = static_cast<int32_t>(buttons);
}
