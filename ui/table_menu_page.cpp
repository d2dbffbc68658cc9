// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "ui/table_menu_page.h"

#include <utility>

#include "config/configuration.h"
#include "platform/keys.h"
#include "shell/picture_table.h"
#include "shell/simulator.h"
#include "storage/file_system.h"
#include "storage/game_info.h"
#include "storage/simulator_strings.h"

namespace lk {

namespace {

// Shows the games as a table of twelve row controls, 24 high from y 128 and spanning the full 640
// width. Each row draws its game as one fixed-width TableLine. FirstVisible sets where the rows
// start: SetFirstVisible hides the rows past the end of the list and marks the selected row again.
// SelectGame then scrolls just far enough to keep Configuration->GameIndex on screen. The page
// arrow buttons are hidden on every SetFirstVisible.
constexpr int32_t kRowWidth = 640;
constexpr int32_t kRowHeight = 24;
constexpr int32_t kFirstRowTop = 128;
// Page Up and Page Down keep one line of the old page in view.
constexpr int32_t kPageStep = TTableMenuPage::kRowCount - 1;

// resize pads with spaces or cuts, so for example "ab" to 4 gives "ab  ".
std::string PadRight(std::string s, size_t n) {
  s.resize(n, ' ');
  return s;
}

// For example, "1999 " in 10 gives five spaces and then "1999 ". A longer string keeps its first n
// characters.
std::string PadLeft(const std::string& s, size_t n) {
  const std::string padded = s.size() < n ? std::string(n - s.size(), ' ') + s : s;
  return padded.substr(0, n);
}

}  // namespace

std::string TableLine(const std::string& name, const std::string& model, const std::string& year) {
  return PadRight(" " + name, 30) + "  " + PadRight(" " + model, 20) + "  " + PadLeft(year + " ", 10);
}

TTableMenuPage::TDXGameRow::TDXGameRow(TSimulatorPage& page, int32_t top, int32_t index, TNotifyEvent onClick)
    : TDXGameChoice(page, 0, top, kRowWidth, kRowHeight, index, std::move(onClick)) {}

void TTableMenuPage::TDXGameRow::Draw() {
  const int32_t game = Game();
  // A row whose game is past the end of the list draws nothing.
  if (game >= GameCount()) return;
  const TGameInfo& info = FileSystem->Games(game);
  Simulator->DrawText(Selected ? ImageFont2 : ImageFont0, Simulator->ScaleX(Left), Simulator->ScaleY(Top),
                      TableLine(GetString(info.Name), GetString(info.Model), GetString(info.Year)), false);
}

TTableMenuPage::TTableMenuPage()
    : PageLeftButton(AddControl<TDXButton>(16, 176, 16, 128, ImageLeft0, ImageLeft1, nullptr)),
      PageRightButton(AddControl<TDXButton>(608, 176, 16, 128, ImageRight0, ImageRight1, nullptr)) {
  for (int32_t i = 0; i < kRowCount; ++i) {
    Rows[static_cast<size_t>(i)] = &AddControl<TDXGameRow>(
        kFirstRowTop + kRowHeight * i, i, [this](TDXControl& sender) {
          SelectGame(static_cast<TDXGameChoice&>(sender).Game());
        });
    // This visibility assumes the list starts at game 0; Activate sets it again through
    // SetFirstVisible.
    Rows[static_cast<size_t>(i)]->Visible = i < GameCount();
  }
}

void TTableMenuPage::Activate() {
  TMenuPage::Activate();
  // Integer division rounds down to the start of a block: GameIndex 25 gives 25 / 12 = 2, then 24,
  // so the rows show games 24 to 35.
  SetFirstVisible((Configuration->GameIndex / kRowCount) * kRowCount);
}

void TTableMenuPage::Draw() {
  TMenuPage::Draw();
  DrawGameNumberText();
}

void TTableMenuPage::KeyDown(uint16_t& key, ShiftState shift) {
  TMenuPage::KeyDown(key, shift);
  const int32_t selected = Configuration->GameIndex;
  const int32_t last = GameCount() - 1;
  switch (key) {
    case vk::kUp:
      if (selected > 0) SelectGame(selected - 1);
      break;
    case vk::kDown:
      if (selected < last) SelectGame(selected + 1);
      break;
    // The targets are clamped to the ends of the list. Example: Page Up from 5 gives 5 - 11 = -6,
    // which becomes 0.
    case vk::kPageUp: SelectGame(selected - kPageStep > 0 ? selected - kPageStep : 0); break;
    case vk::kPageDown: SelectGame(selected + kPageStep < last ? selected + kPageStep : last); break;
    case vk::kHome: SelectGame(0); break;
    case vk::kEnd: SelectGame(last); break;
    default: break;
  }
  // Receives the selection as it was before the key, and is called for every key, including keys
  // not handled here.
  AfterListKey(selected, key);
}

void TTableMenuPage::SelectGame(int32_t index) {
  TMenuPage::SelectGame(index);
  MarkSelectedRow();
  const int32_t selected = Configuration->GameIndex;
  // Example: with FirstVisible 0, selecting 12 exceeds 0 + 11, so FirstVisible becomes 1 and the
  // selection sits on the bottom row.
  if (selected < FirstVisible) {
    SetFirstVisible(selected);
  } else if (selected > FirstVisible + kRowCount - 1) {
    SetFirstVisible(selected - (kRowCount - 1));
  }
}

void TTableMenuPage::SetFirstVisible(int32_t index) {
  TMenuPage::SetFirstVisible(index);
  // With 30 games and FirstVisible 24, rows 0 to 5 stay visible and rows 6 to 11 are hidden.
  for (int32_t i = 0; i < kRowCount; ++i) Rows[static_cast<size_t>(i)]->Visible = i < GameCount() - FirstVisible;
  MarkSelectedRow();
  PageLeftButton.Visible = false;
  PageRightButton.Visible = false;
}

void TTableMenuPage::MarkSelectedRow() {
  for (TDXGameRow* row : Rows) row->Selected = false;
  const int32_t shown = Configuration->GameIndex - FirstVisible;
  // When the selection is scrolled out of view, no row is marked.
  if (shown >= 0 && shown < kRowCount) Rows[static_cast<size_t>(shown)]->Selected = true;
}

}  // namespace lk
