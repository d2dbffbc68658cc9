// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "game/help_overlay.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "config/device_keys.h"
#include "controls/key_names.h"
#include "game/gamepad_legend.h"
#include "game/key_legend.h"
#include "platform/keys.h"
#include "shell/house_style.h"
#include "shell/simulator.h"
#include "storage/simulator_strings.h"

namespace lk {

namespace {

constexpr int32_t kLayoutWidth = 640;
constexpr int32_t kLayoutHeight = 480;
constexpr int32_t kLineHeight = 24;  // a line of the menu font
constexpr int32_t kMargin = 16;

// "Game A: LB   Game B: RB   ...": the device's buttons that a controller holds.
std::string PadLine(const std::vector<int32_t>& buttonNumbers) {
  std::string line;
  for (const DeviceKey& button : DeviceKeys) {
    if (button.button == 0 || !HasButton(buttonNumbers, button.button)) continue;
    const std::string pad = GamepadLegend(button.button);
    if (pad.empty()) continue;
    if (!line.empty()) line += "   ";
    line += ActionLabel(button.captionKey) + ": " + pad;
  }
  return line;
}

void AddWrapped(std::vector<HelpLine>& lines, const std::string& text, size_t width) {
  for (std::string& part : WrapText(text, width)) lines.push_back({std::move(part), false});
}

// The language's text, or nothing where the language and the base both lack it (a missing string comes back
// as its key).
std::string Text(const std::string& key) {
  std::string text = GetString(key);
  return text == key ? std::string() : text;
}

}  // namespace

namespace {

// Words parted by spaces, each line as long as it may be, the spaces between words kept as they were; a word
// longer than a line is cut.
std::vector<std::string> WrapWords(const std::string& text, size_t width) {
  std::vector<std::string> lines;
  std::string line;
  size_t at = 0;
  while (at < text.size()) {
    const size_t start = text.find_first_not_of(' ', at);
    if (start == std::string::npos) break;
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(start, std::min(end - start, width));
    // The spaces before the word as the text has them, within a line.
    const std::string gap = line.empty() ? std::string() : text.substr(at, start - at);
    if (!line.empty() && line.size() + gap.size() + word.size() > width) {
      lines.push_back(std::move(line));
      line = std::move(word);
    } else {
      line += gap + word;
    }
    at = end;
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace

std::vector<std::string> WrapText(const std::string& text, size_t width) {
  // The legends part their items with three spaces: an item stays whole on one line wherever it fits.
  constexpr std::string_view kGap = "   ";
  std::vector<std::string> lines;
  if (width == 0) return lines;
  std::string line;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find(kGap, at);
    if (end == std::string::npos) end = text.size();
    const std::string part = text.substr(at, end - at);
    at = end == text.size() ? end : end + kGap.size();
    const size_t first = part.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    const std::string item = part.substr(first, part.find_last_not_of(' ') - first + 1);
    if (!line.empty() && line.size() + kGap.size() + item.size() <= width) {
      line += std::string(kGap) + item;
      continue;
    }
    if (!line.empty()) lines.push_back(std::move(line));
    line.clear();
    std::vector<std::string> parts = WrapWords(item, width);
    if (parts.empty()) continue;
    line = std::move(parts.back());
    parts.pop_back();
    for (std::string& whole : parts) lines.push_back(std::move(whole));
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

std::vector<HelpLine> HelpLines(const std::vector<int32_t>& buttonNumbers, TShortCut (*keyOf)(uint32_t mask),
                                 size_t width) {
  std::vector<HelpLine> lines;
  lines.push_back({Text("SHelpTitle"), true});
  lines.push_back({Text("SHelpKeys"), true});
  for (const std::string& line : KeyLegendLines(buttonNumbers, keyOf)) AddWrapped(lines, line, width);
  if (const std::string pad = PadLine(buttonNumbers); !pad.empty()) {
    lines.push_back({Text("SHelpPad"), true});
    AddWrapped(lines, pad, width);
  }
  if (const std::string howTo = KeyLegendHowTo(buttonNumbers); !howTo.empty()) {
    lines.push_back({Text("SHelpStart"), true});
    AddWrapped(lines, howTo, width);
  }
  lines.push_back({Text("SHelpPage"), true});
  AddWrapped(lines, Text("SHelpPageKeys"), width);
  AddWrapped(lines, GamepadPageKeysLegend(), width);
  AddWrapped(lines, Text("SHelpClose"), width);
  lines.erase(std::remove_if(lines.begin(), lines.end(), [](const HelpLine& line) { return line.Text.empty(); }),
              lines.end());
  return lines;
}

void HelpOverlay::Open(bool& paused) {
  if (visible_) return;
  visible_ = true;
  pausedBefore_ = paused;
  paused = true;
}

void HelpOverlay::Close(bool& paused) {
  if (!visible_) return;
  visible_ = false;
  paused = pausedBefore_;
}

void HelpOverlay::Toggle(bool& paused) {
  if (visible_) {
    Close(paused);
  } else {
    Open(paused);
  }
}

bool HelpOverlay::KeyDown(uint16_t key, bool& paused) {
  if (!visible_) return false;
  if (key == vk::kF1 || key == vk::kEscape || key == vk::kEnter || key == vk::kSpace || key == vk::kPause) {
    Close(paused);
  }
  return true;
}

void HelpOverlay::Draw(const std::vector<HelpLine>& lines) const {
  Surface* back = Simulator ? Simulator->BackSurface() : nullptr;
  if (!visible_ || !back) return;
  const Rect panel = Simulator->ScreenRect(Rect{0, 0, kLayoutWidth, kLayoutHeight});
  back->FillRect(panel, kHouseSlate);
  DrawHouseFrame(*back, panel, FocusMarkThickness(back->Height()), kHouseAmber);
  // The lines as a block in the middle of the panel, headings in the highlighted font.
  const auto count = static_cast<int32_t>(lines.size());
  const int32_t top = std::max(kMargin, (kLayoutHeight - count * kLineHeight) / 2);
  for (int32_t i = 0; i < count; ++i) {
    const HelpLine& line = lines[static_cast<size_t>(i)];
    const int32_t y = Simulator->ScaleY(top + i * kLineHeight);
    if (i == 0) {
      Simulator->DrawTextCentered(panel.left, panel.right, y, line.Text, true, true);
    } else {
      Simulator->DrawMenuText(Simulator->ScaleX(kMargin + (line.Heading ? 0 : kMargin)), y, line.Text, line.Heading,
                              true);
    }
  }
}

}  // namespace lk
