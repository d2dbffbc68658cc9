// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "platform/sdl/sdl_text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace lk {

namespace {

// Code points of 0x80 to 0x9F in Windows-1252; the five holes become '?'.
constexpr uint16_t kHighControls[32] = {
    0x20AC, '?',    0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, '?',    0x017D, '?',    '?',    0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, '?',    0x017E, 0x0178};

// Encodes one code point as UTF-8 in one, two or three bytes; three bytes cover every value below
// 0x10000, which holds for every value passed in this file. Example: 0xE9 is below 0x800, so it
// becomes 0xC0|(0xE9>>6) = 0xC3, then 0x80|(0xE9&0x3F) = 0xA9.
void AppendUtf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Point sizes are meant at 96 dots per inch; bounded so a silly size cannot ask for a giant font.
constexpr int32_t kMaxPointSize = 200;

}  // namespace

// Reads up to the first zero byte, so anything after an embedded NUL is dropped. Bytes 0x80 to
// 0x9F go through the table, and every other byte is its own code point.
std::string Utf8FromWindows1252(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == 0) break;
    AppendUtf8(out, byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : byte);
  }
  return out;
}

SdlText::SdlText(std::string fontFolder, std::function<void(const std::string&)> log)
    : fontFolder_(std::move(fontFolder)), log_(std::move(log)) {
  // On failure ready_ stays false and Font answers null from then on, so Measure returns an empty
  // size and Draw draws nothing.
  ready_ = TTF_Init() == 0;
  if (!ready_ && log_) log_(std::string("Cannot start the font renderer: ") + TTF_GetError());
}

SdlText::~SdlText() {
  // Failed opens are cached as null, hence the check; TTF_Quit only balances a TTF_Init that
  // succeeded.
  for (auto& [key, font] : fonts_) {
    if (font) TTF_CloseFont(font);
  }
  if (ready_) TTF_Quit();
}

TTF_Font* SdlText::Font(const TextStyle& style) {
  if (!ready_) return nullptr;
  // Sizes are clamped before keying the cache, so a point size of 0 shares the font of size 1, and
  // 500 shares the font of size 200.
  const int32_t size = std::clamp(style.pointSize, 1, kMaxPointSize);
  const auto key = std::make_pair(size, style.bold);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  const std::string path = fontFolder_ + (style.bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
  TTF_Font* font = TTF_OpenFontDPI(path.c_str(), size, 96, 96);
  if (!font && log_) log_("Cannot open font " + path + ": " + TTF_GetError());
  fonts_[key] = font;  // a failure is remembered too, so it is reported once
  return font;
}

Size SdlText::Measure(const std::string& text, const TextStyle& style) {
  TTF_Font* font = Font(style);
  if (!font) return Size{};
  int width = 0;
  int height = 0;
  if (TTF_SizeUTF8(font, Utf8FromWindows1252(text).c_str(), &width, &height) != 0) return Size{};
  // The reported height is never less than the font's own line height, even where the measured
  // string is shorter.
  return Size{width, std::max(height, TTF_FontHeight(font))};
}

void SdlText::Draw(Surface& target, int32_t x, int32_t y, const std::string& text, const TextStyle& style) {
  TTF_Font* font = Font(style);
  const std::string utf8 = Utf8FromWindows1252(text);
  if (!font || utf8.empty()) return;
  // Colours are 0x00RRGGBB; 0x336699 gives red 0x33, green 0x66 and blue 0x99, since each Uint8
  // cast keeps only the low byte of the shifted value.
  const SDL_Color colour{static_cast<Uint8>(style.colour >> 16), static_cast<Uint8>(style.colour >> 8),
                         static_cast<Uint8>(style.colour), 255};
  const SDL_Color background{static_cast<Uint8>(style.background >> 16), static_cast<Uint8>(style.background >> 8),
                             static_cast<Uint8>(style.background), 255};
  SDL_Surface* rendered = TTF_RenderUTF8_Shaded(font, utf8.c_str(), colour, background);
  if (!rendered) return;
  // After conversion each pixel reads as one 32-bit 0xAARRGGBB word, whatever format the shaded
  // render came in.
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  if (!converted) return;
  Surface glyphs(converted->w, converted->h);
  SDL_LockSurface(converted);
  // Rows are stepped by pitch, which may be wider than w*4 bytes. The alpha byte is masked off to
  // match the surface's 0x00RRGGBB pixels.
  for (int row = 0; row < converted->h; ++row) {
    const auto* in = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(converted->pixels) +
                                                       static_cast<ptrdiff_t>(row) * converted->pitch);
    uint32_t* out = glyphs.Pixels().Row(row);
    for (int col = 0; col < converted->w; ++col) out[col] = in[col] & 0x00FFFFFF;
  }
  SDL_UnlockSurface(converted);
  SDL_FreeSurface(converted);
  // Drawing into the target clips the box, so text running off the edge is cut rather than
  // rejected.
  target.Draw(x, y, glyphs);
}

}  // namespace lk
