// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Key names as the player reads them: the string table's "SKey<name>" for each fixed name and modifier
// ("SKeyCtrl" = "Strg", "SKeyPgUp" = "Bild auf"), else the name itself. Only what is shown changes; the settings
// file keeps the fixed names of config/shortcut.h.
#pragma once

#include <string>

#include "config/shortcut.h"

namespace lk {

// The name in the current language of a key or modifier named `name` in the fixed table.
std::string LocalKeyName(const std::string& name);

// The label of a device button's line on the controls page ("SGameA"), without its colon and padding: "Game A".
std::string ActionLabel(const std::string& captionKey);

// ShortCutToText with every part in the current language; empty when the key has no name.
std::string LocalShortCutText(TShortCut shortCut);

}  // namespace lk
