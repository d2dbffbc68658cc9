// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "controls/key_names.h"

#include "storage/simulator_strings.h"

namespace lk {

std::string LocalKeyName(const std::string& name) {
  const std::string key = "SKey" + name;
  std::string text = GetString(key);
  // An empty text, or the key itself coming back, counts as untranslated, so the fixed name is
  // shown.
  return text.empty() || text == key ? name : text;
}

std::string ActionLabel(const std::string& captionKey) {
  // Trailing spaces and colons are stripped in any mix, so a label text "Game A:  " becomes "Game
  // A".
  std::string name = GetString(captionKey);
  while (!name.empty() && (name.back() == ' ' || name.back() == ':')) name.pop_back();
  return name;
}

std::string LocalShortCutText(TShortCut shortCut) {
  // The low byte picks the key, and the modifier bits are spelled before it in the fixed order
  // Shift, Ctrl, Alt.
  const std::string name = KeyName(static_cast<uint8_t>(shortCut & 0xFF));
  if (name.empty()) return {};
  std::string text;
  if (shortCut & ShiftModifier) text += LocalKeyName("Shift") + "+";
  if (shortCut & CtrlModifier) text += LocalKeyName("Ctrl") + "+";
  if (shortCut & AltModifier) text += LocalKeyName("Alt") + "+";
  return text + LocalKeyName(name);
}

}  // namespace lk
