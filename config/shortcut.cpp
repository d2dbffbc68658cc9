// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "config/shortcut.h"

#include "config/ascii_text.h"

namespace lk {

namespace {

// Held in a function-local static, built on first use and empty until SetPlatformKeyNames stores a
// function.
KeyNameFunction& PlatformKeyNames() {
  static KeyNameFunction names;
  return names;
}

bool RemovePrefix(std::string_view& text, std::string_view prefix) {
  if (!StartsWithAscii(text, prefix)) return false;
  text.remove_prefix(prefix.size());
  return true;
}

// Names of codes 32 to 40 in code order, indexed by code minus 32: 33 gives "PgUp", 40 gives
// "Down".
constexpr const char* CursorBlockNames[] = {"Space", "PgUp", "PgDn", "End", "Home", "Left", "Up", "Right", "Down"};

}  // namespace

// Negative codes also give 0; the modifier bits are ORed over the code, so ('L', CtrlModifier)
// gives 0x404C.
TShortCut MakeShortCut(int keyCode, TShortCut modifiers) {
  if (keyCode < 0 || keyCode > 255) return 0;
  return static_cast<TShortCut>(keyCode | modifiers);
}

void SetPlatformKeyNames(KeyNameFunction names) { PlatformKeyNames() = std::move(names); }

std::string KeyName(uint8_t keyCode) {
  switch (keyCode) {
    case 8: return "BkSp";
    case 9: return "Tab";
    case 13: return "Enter";
    case 27: return "Esc";
    case 45: return "Ins";
    case 46: return "Del";
    default: break;
  }
  if (keyCode >= 32 && keyCode <= 40) return CursorBlockNames[keyCode - 32];
  if ((keyCode >= '0' && keyCode <= '9') || (keyCode >= 'A' && keyCode <= 'Z')) return std::string(1, char(keyCode));
  // The keypad digits read like the main digits.
  if (keyCode >= 96 && keyCode <= 105) return std::string(1, static_cast<char>('0' + keyCode - 96));
  // Codes 112 to 135 name F1 to F24: 124 gives "F13".
  if (keyCode >= 112 && keyCode <= 135) return std::string("F").append(std::to_string(keyCode - 111));
  // With no platform function installed, any code not named above has no name and reads as empty.
  return PlatformKeyNames() ? PlatformKeyNames()(keyCode) : std::string();
}

std::string ShortCutToText(TShortCut shortCut) {
  const std::string name = KeyName(static_cast<uint8_t>(shortCut & 0xFF));
  if (name.empty()) return {};
  std::string text;
  // Modifiers always come out in Shift, Ctrl, Alt order, so Shift|Ctrl with 'L' gives
  // "Shift+Ctrl+L".
  if (shortCut & ShiftModifier) text += "Shift+";
  if (shortCut & CtrlModifier) text += "Ctrl+";
  if (shortCut & AltModifier) text += "Alt+";
  return text.append(name);
}

TShortCut TextToShortCut(std::string_view text) {
  TShortCut modifiers = 0;
  // Modifier prefixes may come in any order and may repeat: "^Shift+F13" and "Shift+Ctrl+F13" both
  // give Ctrl|Shift with code 124.
  for (;;) {
    if (RemovePrefix(text, "Shift+")) {
      modifiers |= ShiftModifier;
    } else if (RemovePrefix(text, "^") || RemovePrefix(text, "Ctrl+")) {
      modifiers |= CtrlModifier;
    } else if (RemovePrefix(text, "Alt+")) {
      modifiers |= AltModifier;
    } else {
      break;
    }
  }
  // A text of modifiers alone names no key.
  if (text.empty()) return 0;
  // Codes above 255 would only repeat the names of their low byte, which match first.
  for (int code = 8; code <= 255; ++code) {
    // The lowest matching code wins, so "5" gives 53 and never a keypad code from 96 to 105, which
    // share the digit names.
    if (SameAsciiText(KeyName(static_cast<uint8_t>(code)), text)) return static_cast<TShortCut>(code | modifiers);
  }
  return 0;
}

}  // namespace lk
