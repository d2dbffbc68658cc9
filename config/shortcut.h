// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Keyboard shortcuts: a 16-bit value whose low byte is a Windows virtual-key code, with 0x2000 Shift,
// 0x4000 Ctrl and 0x8000 Alt; 0 is none. Their texts ("Ctrl+L", "PgUp", "F13") are stored in the settings
// file, so the names of the binding table below never change.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace lk {

using TShortCut = uint16_t;

constexpr TShortCut ShiftModifier = 0x2000;
constexpr TShortCut CtrlModifier = 0x4000;
constexpr TShortCut AltModifier = 0x8000;

// A shortcut from a key code and modifier bits; a key code above 255 gives 0.
TShortCut MakeShortCut(int keyCode, TShortCut modifiers = 0);

// The name of keys outside the fixed table, supplied by the platform layer (empty when a key has none).
// Until one is installed such keys have no name.
using KeyNameFunction = std::function<std::string(uint8_t keyCode)>;
void SetPlatformKeyNames(KeyNameFunction names);

// The key's own name: the fixed table, else the platform's.
std::string KeyName(uint8_t keyCode);

// "Shift+", "Ctrl+", "Alt+" as set, then the key name; empty when the key has no name.
std::string ShortCutToText(TShortCut shortCut);

// Reads the modifiers ("Shift+", "Ctrl+" or "^", "Alt+", any case, any number) and a key name (any case);
// 0 when nothing names a key.
TShortCut TextToShortCut(std::string_view text);

}  // namespace lk
