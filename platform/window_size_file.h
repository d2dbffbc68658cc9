// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The windowed size the user gave the window, kept between runs in a small file of the program's own state
// (not the settings file): one line "<mode width>x<mode height> <window width>x<window height>". The size
// belongs to the mode it was given for; choosing another mode starts from that mode's own size.
#pragma once

#include <optional>
#include <string>

#include "platform/geometry.h"

namespace lk {

struct WindowSizeRecord {
  Size mode;
  Size window;
  bool operator==(const WindowSizeRecord&) const = default;
};

// Nothing for a missing, unreadable or malformed file, or sizes outside 1 to 16384.
std::optional<WindowSizeRecord> ReadWindowSize(const std::string& path);
// Writes through a temporary file renamed over the old one; false when it cannot.
bool WriteWindowSize(const std::string& path, const WindowSizeRecord& record);

}  // namespace lk
