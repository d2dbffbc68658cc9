// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The program's key vocabulary: Windows virtual-key codes, whatever the platform underneath. The backends map
// their own key identities to these codes; the settings file stores keys by the names given here.
#pragma once

#include <cstdint>
#include <string>

namespace lk {

// The codes the program itself compares with.
namespace vk {
inline constexpr int32_t kBackspace = 8;
inline constexpr int32_t kTab = 9;
inline constexpr int32_t kEnter = 13;
inline constexpr int32_t kShift = 16;
inline constexpr int32_t kControl = 17;
inline constexpr int32_t kAlt = 18;
inline constexpr int32_t kPause = 19;
inline constexpr int32_t kEscape = 27;
inline constexpr int32_t kSpace = 32;
inline constexpr int32_t kPageUp = 33;
inline constexpr int32_t kPageDown = 34;
inline constexpr int32_t kEnd = 35;
inline constexpr int32_t kHome = 36;
inline constexpr int32_t kLeft = 37;
inline constexpr int32_t kUp = 38;
inline constexpr int32_t kRight = 39;
inline constexpr int32_t kDown = 40;
inline constexpr int32_t kInsert = 45;
inline constexpr int32_t kDelete = 46;
inline constexpr int32_t kDigit0 = 48;  // to 57
inline constexpr int32_t kLetterA = 65;  // to 90
inline constexpr int32_t kNumpad0 = 96;  // to 105
inline constexpr int32_t kF1 = 112;      // to 135 (F24)
}  // namespace vk

// The name of a key code as the settings file and the controls page show it: the fixed names of the settings
// ("BkSp", "Tab", "Enter", "Esc", "Space", "PgUp", ..., "A", "7", "F13"; keypad digits read as digits), and the
// SDL name of the key for every other code the program knows. Empty for codes without a key.
std::string KeyName(int32_t code);

// The virtual-key code of an SDL scancode (a USB keyboard usage number), 0 for keys the program does not use.
int32_t VirtualKeyFromScancode(int32_t scancode);

// The SDL scancode of a virtual-key code (the main key where several map to it), 0 when there is none.
int32_t ScancodeFromVirtualKey(int32_t code);

}  // namespace lk
