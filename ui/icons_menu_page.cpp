// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "ui/icons_menu_page.h"

#include <algorithm>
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

constexpr int32_t kIconWidth = 144;
constexpr int32_t kIconHeight = 120;
// The preview fills the top kPreviewHeight units of the icon and the caption is drawn below it.
constexpr int32_t kPreviewHeight = 96;
constexpr size_t kLongestCaption = 16;
constexpr char kEllipsis = '\x85';

struct IconPlace {
  int32_t left;
  int32_t top;
};
// Numbered down each column.
constexpr std::array<IconPlace, TIconsMenuPage::kIconCount> kIconPlaces{
    {{34, 140}, {34, 284}, {248, 140}, {248, 284}, {461, 140}, {461, 284}}};

}  // namespace

std::string IconCaption(const std::string& name) {
  if (name.size() <= kLongestCaption) return name;
  // A 20-character name keeps its first 15 characters and gains kEllipsis, 16 in all; names of 16
  // or fewer stay whole.
  return name.substr(0, kLongestCaption - 1) + kEllipsis;
}

TIconsMenuPage::TDXGameIcon::TDXGameIcon(TSimulatorPage& page, int32_t left, int32_t top, int32_t index,
                                          TNotifyEvent onClick)
    : TDXGameChoice(page, left, top, kIconWidth, kIconHeight, index, std::move(onClick)) {}

void TIconsMenuPage::TDXGameIcon::Draw() {
  const int32_t game = Game();
  // An icon whose game lies past the list draws nothing.
  if (game >= GameCount()) return;
  const TGameInfo& info = FileSystem->Games(game);
  // The second preview marks the selected game.
  Simulator->DrawImage(Left, Top, Selected ? info.Preview2Index : info.Preview1Index);
  const int32_t left = Simulator->ScaleX(Left);
  Simulator->DrawTextCentered(left, left + Simulator->ScaleX(kIconWidth), Simulator->ScaleY(Top + kPreviewHeight),
                              IconCaption(GetString(info.Name)), Selected, false);
}

TIconsMenuPage::TIconsMenuPage()
    : PageLeftButton(AddControl<TDXButton>(0, 176, 16, 128, ImageLeft0, ImageLeft1,
                                           [this](TDXControl&) {
                                             Simulator->PlayClick();
                                             // A page button moves by a whole page of six icons;
                                             // SetFirstVisible clamps the result.
                                             SetFirstVisible(FirstVisible - kIconCount);
                                           })),
      PageRightButton(AddControl<TDXButton>(624, 176, 16, 128, ImageRight0, ImageRight1, [this](TDXControl&) {
        Simulator->PlayClick();
        SetFirstVisible(FirstVisible + kIconCount);
      })) {
  for (int32_t i = 0; i < kIconCount; ++i) {
    const IconPlace& place = kIconPlaces[static_cast<size_t>(i)];
    Icons[static_cast<size_t>(i)] = &AddControl<TDXGameIcon>(
        place.left, place.top, i, [this](TDXControl& sender) {
          SelectGame(static_cast<TDXGameChoice&>(sender).Game());
        });
    // Until the first SetFirstVisible, visibility counts from game 0: with 4 games only icons 0 to
    // 3 show.
    Icons[static_cast<size_t>(i)]->Visible = GameCount() >= i + 1;
  }
}

void TIconsMenuPage::Activate() {
  TMenuPage::Activate();
  // Rounds down to the start of the page holding the selected game: GameIndex 13 gives 12.
  SetFirstVisible((Configuration->GameIndex / kIconCount) * kIconCount);
}

void TIconsMenuPage::Draw() {
  TMenuPage::Draw();
  DrawGameNumberText();
}

void TIconsMenuPage::KeyDown(uint16_t& key, ShiftState shift) {
  TMenuPage::KeyDown(key, shift);
  // The selection is read after the base class has handled the key and before the arrows move it;
  // AfterListKey gets that earlier index.
  const int32_t selected = Configuration->GameIndex;
  switch (key) {
    // Icons are numbered down each column of two, so Left and Right move a column, two games, and
    // Up and Down move one.
    case vk::kLeft: SelectGame(selected - 2); break;
    case vk::kRight: SelectGame(selected + 2); break;
    case vk::kUp: SelectGame(selected - 1); break;
    case vk::kDown: SelectGame(selected + 1); break;
    case vk::kPageUp: SelectGame(selected - kIconCount); break;
    case vk::kPageDown: SelectGame(selected + kIconCount); break;
    case vk::kHome: SelectGame(0); break;
    case vk::kEnd: SelectGame(GameCount() - 1); break;
    default: break;
  }
  AfterListKey(selected, key);
}

void TIconsMenuPage::SelectGame(int32_t index) {
  // Clamps into the list: index 20 with 14 games becomes 13 and -3 becomes 0; the shown page then
  // follows the selection.
  index = std::max(index, 0);
  if (index >= GameCount()) index = GameCount() - 1;
  TMenuPage::SelectGame(index);
  MarkSelectedIcon();
  SetFirstVisible((Configuration->GameIndex / kIconCount) * kIconCount);
}

void TIconsMenuPage::SetFirstVisible(int32_t index) {
  index = std::max(index, 0);
  if (index >= GameCount()) index = GameCount() - 1;
  TMenuPage::SetFirstVisible(index);
  // An icon shows only while a game is left for its place: with 14 games and FirstVisible 12,
  // icons 0 and 1.
  for (int32_t i = 0; i < kIconCount; ++i) Icons[static_cast<size_t>(i)]->Visible = GameCount() - FirstVisible >= i + 1;
  MarkSelectedIcon();
  PageLeftButton.Visible = FirstVisible > 0;
  // Right shows until the last page's start: with 14 games, (13 / 6) * 6 = 12, so it hides at 12.
  PageRightButton.Visible = FirstVisible < ((GameCount() - 1) / kIconCount) * kIconCount;
}

void TIconsMenuPage::MarkSelectedIcon() {
  // All marks are cleared first, so a selection on another page leaves no icon marked.
  for (TDXGameIcon* icon : Icons) icon->Selected = false;
  const int32_t shown = Configuration->GameIndex - FirstVisible;
  if (shown >= 0 && shown < kIconCount) Icons[static_cast<size_t>(shown)]->Selected = true;
}

}  // namespace lk
