// A game module that writes down every call it gets, in order, for the tests of the host's calling order.
// Iterate lights segment i when bit i of the buttons is set and answers the buttons as its sound code;
// Automatic answers 0x40 (Right).
#include <cstdint>
#include <string>

#define EXPORT extern "C" __attribute__((visibility("default")))

namespace {
std::string calls;
}

EXPORT const char* Recorded() { return calls.c_str(); }
EXPORT void ClearRecorded() { calls.clear(); }

EXPORT void Initialize() { calls += "Initialize;"; }
EXPORT void Finalize() { calls += "Finalize;"; }
EXPORT void SetTime(int32_t hours, int32_t minutes) {
  calls += "SetTime " + std::to_string(hours) + ":" + std::to_string(minutes) + ";";
}
EXPORT void ZeroMiss() { calls += "ZeroMiss;"; }
EXPORT void Automatic(int32_t* buttons) {
  calls += "Automatic;";
  *buttons = 0x40;
}
EXPORT void Iterate(uint32_t buttons, int32_t count, uint8_t* segments, int32_t* sound) {
  calls += "Iterate " + std::to_string(buttons) + " " + std::to_string(count) + ";";
  for (int32_t i = 0; i < count && i < 32; ++i) segments[i] = (buttons >> i) & 1;
  *sound = static_cast<int32_t>(buttons);
}
