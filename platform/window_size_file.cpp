// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "platform/window_size_file.h"

#include <charconv>
#include <sstream>

#include "base/safe_file.h"

namespace lk {

namespace {

// The same 16384 bound that the header gives for either side of a size read back from the file.
constexpr int32_t kLargestSide = 16384;
// A line longer than this is not ours.
constexpr size_t kLongestLine = 64;

// "<width>x<height>", both from 1 to kLargestSide, nothing more.
bool ParseSize(const std::string& text, Size& size) {
  const char* const end = text.data() + text.size();
  int32_t width = 0;
  int32_t height = 0;
  // std::from_chars takes no leading whitespace or '+', so " 800x600" fails. A leading '-' parses,
  // and the range check below rejects the result. For "800x600", width becomes 800 and afterWidth
  // points at the 'x'.
  auto [afterWidth, widthError] = std::from_chars(text.data(), end, width);
  // The afterWidth == end test comes before the dereference, so text that is digits only, such as
  // "800", fails here without reading past the end.
  if (widthError != std::errc() || afterWidth == end || *afterWidth != 'x') return false;
  auto [afterHeight, heightError] = std::from_chars(afterWidth + 1, end, height);
  // Anything after the height, as in "800x600px", leaves afterHeight short of end and is rejected.
  if (heightError != std::errc() || afterHeight != end) return false;
  if (width < 1 || height < 1 || width > kLargestSide || height > kLargestSide) return false;
  size = Size{width, height};
  return true;
}

std::string SizeText(Size size) { return std::to_string(size.width) + "x" + std::to_string(size.height); }

}  // namespace

std::optional<WindowSizeRecord> ReadWindowSize(const std::string& path) {
  std::string text;
  try {
    text = ReadWholeFile(path, kLongestLine + 1);
  } catch (const EFileError&) {
    return std::nullopt;
  }
  // With no newline, find gives npos and the whole text is kept. Anything after the first newline
  // is ignored.
  const std::string line = text.substr(0, text.find('\n'));
  if (line.size() > kLongestLine) return std::nullopt;
  std::istringstream words(line);
  std::string mode;
  std::string window;
  std::string more;
  // There must be exactly two words. An empty line fails the first extraction, and a third word,
  // such as "800x600 640x480 x", fails because `more` reads it.
  if (!(words >> mode >> window) || (words >> more)) return std::nullopt;
  WindowSizeRecord record;
  if (!ParseSize(mode, record.mode) || !ParseSize(window, record.window)) return std::nullopt;
  return record;
}

bool WriteWindowSize(const std::string& path, const WindowSizeRecord& record) {
  try {
    // Mode 1920x1080 with window 1280x720 is written as "1920x1080 1280x720\n", which
    // ReadWindowSize parses back to the same record.
    WriteFileDurably(path, SizeText(record.mode) + " " + SizeText(record.window) + "\n");
    return true;
  } catch (const EFileError&) {
    return false;
  }
}

}  // namespace lk
