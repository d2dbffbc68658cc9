// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Message texts keep the carriage returns of their original platform ("\r" alone ends a line there); a
// terminal or an X message box needs line feeds instead.
#pragma once

#include <string>
#include <string_view>

namespace lk {

// The text with every carriage return, alone or before a line feed, turned into one line feed.
inline std::string ReadableLines(std::string_view text) {
  std::string lines;
  lines.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      lines += text[i];
    } else if (i + 1 >= text.size() || text[i + 1] != '\n') {
      lines += '\n';
    }
  }
  return lines;
}

}  // namespace lk
