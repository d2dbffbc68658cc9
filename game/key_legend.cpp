// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "game/key_legend.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>

#include "config/device_keys.h"
#include "controls/key_names.h"
#include "modules/contract/module_contract.h"
#include "shell/house_style.h"
#include "shell/resampler.h"
#include "storage/simulator_strings.h"

namespace lk {

namespace {

constexpr int32_t kFontColumns = 16;
constexpr int32_t kFontRows = 14;
constexpr uint32_t kBandColour = kHouseSlate;
// Listed on the first line; the movement buttons go on the second.
constexpr uint32_t kModeButtons =
    LUMATIK_BUTTON_GAME_A | LUMATIK_BUTTON_GAME_B | LUMATIK_BUTTON_TIME | LUMATIK_BUTTON_ALARM | LUMATIK_BUTTON_RESET;
// The mode and movement keys, how to start, and the cheat line where a cheat mode is on.
constexpr size_t kMaxLines = 4;

std::string TrimmedRight(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The glyph pixel over the band: the font is light ink on black, so its brightest channel is its cover.
uint32_t OverBand(uint32_t ink) {
  const uint32_t cover = std::max({(ink >> 16) & 0xFF, (ink >> 8) & 0xFF, ink & 0xFF});
  uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const uint32_t channel = ((ink >> shift) & 0xFF) + ((kBandColour >> shift) & 0xFF) * (255 - cover) / 255;
    out |= std::min(channel, 255u) << shift;
  }
  return out;
}

}  // namespace

bool HasButton(const std::vector<int32_t>& buttonNumbers, uint32_t mask) {
  return std::any_of(buttonNumbers.begin(), buttonNumbers.end(), [&](int32_t number) {
    return number >= 1 && number <= 32 && (uint32_t{1} << (number - 1)) == mask;
  });
}

std::vector<std::string> KeyLegendLines(const std::vector<int32_t>& buttonNumbers, TShortCut (*keyOf)(uint32_t)) {
  std::array<std::string, 2> lines;
  for (const DeviceKey& button : DeviceKeys) {
    if (!HasButton(buttonNumbers, button.button)) continue;
    std::string key = LocalShortCutText(keyOf(button.button));
    if (key.empty()) key = "-";
    std::string& line = lines[(button.button & kModeButtons) != 0 ? 0 : 1];
    if (!line.empty()) line += "   ";
    line += TrimmedRight(GetString(button.captionKey)) + " " + key;
  }
  std::vector<std::string> result;
  for (std::string& line : lines) {
    if (!line.empty()) result.push_back(std::move(line));
  }
  return result;
}

std::string KeyLegendHowTo(const std::vector<int32_t>& buttonNumbers) {
  constexpr std::string_view kKey = "SLegendHowTo";
  std::string text = GetString(kKey);
  // A missing string comes back as its key.
  if (text == kKey) return {};
  // The names printed on the device, the same in every language, where it has them (the diagonal buttons are
  // unmarked: the labels of the controls page, without their colon and padding, stand for those).
  const auto label = [](const char* caption) { return ActionLabel(caption); };
  const bool leftRight =
      HasButton(buttonNumbers, LUMATIK_BUTTON_LEFT) || !HasButton(buttonNumbers, LUMATIK_BUTTON_UP_LEFT);
  const std::pair<const char*, std::string> fields[] = {
      {"{hours}", leftRight ? "LEFT" : label("SUpLeft")},
      {"{minutes}", leftRight ? "RIGHT" : label("SUpRight")},
      {"{time}", "TIME"},
      {"{gameA}", "GAME A"},
      {"{gameB}", "GAME B"},
  };
  for (const auto& [field, name] : fields) {
    for (size_t at = text.find(field); at != std::string::npos; at = text.find(field, at + name.size())) {
      text.replace(at, std::string_view(field).size(), name);
    }
  }
  return text;
}

void TKeyLegend::GameStarted(int32_t gameIndex) {
  if (std::find(startedGames_.begin(), startedGames_.end(), gameIndex) != startedGames_.end()) return;
  startedGames_.push_back(gameIndex);
  visible_ = true;
  ticksLeft_ = kFirstStartTicks;
}

void TKeyLegend::Tick() {
  if (ticksLeft_ <= 0) return;
  if (--ticksLeft_ == 0) visible_ = false;
}

void TKeyLegend::Toggle() {
  visible_ = !visible_;
  ticksLeft_ = 0;
}

const Bitmap& TKeyLegend::SmallFont(const Bitmap& font, int32_t cellHeight) {
  const int32_t height = cellHeight * kFontRows;
  const int32_t width = font.height > 0 ? static_cast<int32_t>(int64_t{font.width} * height / font.height) : 0;
  if (smallFontSourceWidth_ != font.width || smallFontSourceHeight_ != font.height || smallFont_.height != height) {
    smallFont_ = Bitmap(width, height);
    Resample(smallFont_, RectOfSize(0, 0, width, height), font, RectOfSize(0, 0, font.width, font.height));
    smallFontSourceWidth_ = font.width;
    smallFontSourceHeight_ = font.height;
  }
  return smallFont_;
}

void TKeyLegend::Draw(Surface& target, const Bitmap& font, int32_t top, int32_t bottom,
                      const std::vector<std::string>& lines) {
  Bitmap& pixels = target.Pixels();
  top = std::max(top, 0);
  bottom = std::min(bottom, pixels.height);
  if (bottom - top < 4 || font.Empty() || lines.empty()) return;
  for (int32_t y = top; y < bottom; ++y) {
    const uint32_t colour = y == top ? kHouseEdge : kBandColour;
    std::fill_n(pixels.Row(y), pixels.width, colour);
  }
  const auto lineCount = static_cast<int32_t>(std::min<size_t>(lines.size(), kMaxLines));
  const int32_t cellHeight = (bottom - top - 2) / lineCount;
  const Bitmap& small = SmallFont(font, cellHeight);
  const double cellWidth = static_cast<double>(small.width) / kFontColumns;
  for (size_t n = 0; n < static_cast<size_t>(lineCount); ++n) {
    const std::string& line = lines[n];
    const double width = cellWidth * static_cast<double>(line.size());
    double x = std::max(0.0, (pixels.width - width) / 2);
    const int32_t y = top + 2 + static_cast<int32_t>(n) * cellHeight;
    for (const char ch : line) {
      const int32_t c = static_cast<unsigned char>(ch);
      if (c >= 32) {
        // Only the columns wholly inside the glyph's cell: a shrunk font's cells start between pixels, and the
        // neighbour's edge would show as a stray bar.
        const int32_t column = (c - 32) % kFontColumns;
        const auto sx = static_cast<int32_t>(std::ceil(column * cellWidth));
        const auto columns = static_cast<int32_t>(std::floor((column + 1) * cellWidth)) - sx;
        const int32_t sy = ((c - 32) / kFontColumns) * cellHeight;
        const auto dx = static_cast<int32_t>(x);
        for (int32_t row = 0; row < cellHeight; ++row) {
          for (int32_t col = 0; col < columns; ++col) {
            const uint32_t ink = small.At(sx + col, sy + row);
            if (ink != 0 && pixels.Contains(dx + col, y + row)) pixels.Set(dx + col, y + row, OverBand(ink));
          }
        }
      }
      x += cellWidth;
    }
  }
}

}  // namespace lk
