// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Text with SDL2_ttf and the DejaVu fonts: DejaVu Sans for plain text, DejaVu Sans Bold for bold.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "platform/text.h"

typedef struct _TTF_Font TTF_Font;

namespace lk {

// The program's 8-bit Windows-1252 text as UTF-8, for SDL.
std::string Utf8FromWindows1252(const std::string& text);

class SdlText : public TextRenderer {
 public:
  // `fontFolder` holds DejaVuSans.ttf and DejaVuSans-Bold.ttf; `log` hears about a font that cannot be opened
  // (text is then left out).
  SdlText(std::string fontFolder, std::function<void(const std::string&)> log);
  ~SdlText() override;
  SdlText(const SdlText&) = delete;
  SdlText& operator=(const SdlText&) = delete;

  Size Measure(const std::string& text, const TextStyle& style) override;
  void Draw(Surface& target, int32_t x, int32_t y, const std::string& text, const TextStyle& style) override;

 private:
  TTF_Font* Font(const TextStyle& style);

  std::string fontFolder_;
  std::function<void(const std::string&)> log_;
  bool ready_ = false;
  std::map<std::pair<int32_t, bool>, TTF_Font*> fonts_;
};

}  // namespace lk
