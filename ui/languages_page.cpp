// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "ui/languages_page.h"

#include <algorithm>

#include "config/configuration.h"
#include "platform/keys.h"
#include "shell/main_form.h"
#include "shell/picture_table.h"
#include "shell/simulator.h"
#include "storage/file_system.h"

namespace lk {

namespace {

// The top-left corner of one flag button, before scaling.
struct FlagPlace {
  int32_t left;
  int32_t top;
};
using FlagPlaces = std::array<FlagPlace, TLanguagesPage::kFlagCount>;

// Where the flags stand for one to five languages and for six or more; with two rows they are numbered down
// each column. Buttons beyond the count stay at (0, 0), never visible.
constexpr std::array<FlagPlaces, TLanguagesPage::kFlagCount> kFlagPlaces{{
    {{{248, 180}}},
    {{{117, 180}, {379, 180}}},
    {{{34, 180}, {248, 180}, {461, 180}}},
    {{{117, 108}, {117, 252}, {379, 108}, {379, 252}}},
    {{{34, 180}, {248, 108}, {248, 252}, {461, 108}, {461, 252}}},
    {{{34, 108}, {34, 252}, {248, 108}, {248, 252}, {461, 108}, {461, 252}}},
}};

// The counter's y position before ScaleY.
constexpr int32_t kCounterTop = 20;

}  // namespace

int32_t TLanguagesPage::LanguageCount() { return FileSystem ? FileSystem->LanguageCount() : 0; }

TLanguagesPage::TLanguagesPage()
    : BackButton(AddControl<TDXButton>(16, 416, 128, 64, ImageBack0, ImageBack1, [this](TDXControl&) { Back(); })),
      AcceptButton(AddControl<TDXButton>(496, 416, 128, 64, ImageAccept0, ImageAccept1,
                                         [this](TDXControl&) { AcceptLanguage(); })),
      PageLeftButton(AddControl<TDXButton>(0, 176, 16, 128, ImageLeft0, ImageLeft1,
                                           [this](TDXControl&) {
                                             Simulator->PlayClick();
                                             // SetFirstVisible clamps this, so paging left from
                                             // the first block stays at 0.
                                             SetFirstVisible(FirstVisible - kFlagCount);
                                           })),
      PageRightButton(AddControl<TDXButton>(624, 176, 16, 128, ImageRight0, ImageRight1, [this](TDXControl&) {
        Simulator->PlayClick();
        // For example, with 8 languages, FirstVisible goes from 0 to 6, which shows flags 7 and 8.
        SetFirstVisible(FirstVisible + kFlagCount);
      })),
      SelectedLanguage(Configuration ? Configuration->LanguageIndex : 0) {
  const int32_t count = LanguageCount();
  // The layout row is min(count, 6) - 1. For example, 4 languages use two columns of two, and 9
  // languages use the six-flag layout. It is chosen once, here.
  const FlagPlaces* places = count > 0 ? &kFlagPlaces[static_cast<size_t>(std::min(count, kFlagCount) - 1)] : nullptr;
  for (int32_t i = 0; i < kFlagCount; ++i) {
    const bool placed = i < count;
    // Buttons past the count keep (0, 0) and start hidden; SetFirstVisible later sets their
    // visibility again.
    const FlagPlace place = placed ? (*places)[static_cast<size_t>(i)] : FlagPlace{0, 0};
    TDXLanguageButton& flag = AddControl<TDXLanguageButton>(place.left, place.top, i, [this](TDXControl& sender) {
      // A flag's Index is its slot on the screen, so adding FirstVisible turns it into a place in
      // the language list.
      SelectLanguage(FirstVisible + static_cast<TDXLanguageButton&>(sender).Index);
    });
    flag.Visible = placed;
    FlagButtons[static_cast<size_t>(i)] = &flag;
  }
}

void TLanguagesPage::Activate() {
  TSimulatorPage::Activate();
  // The highlight is read again from the setting, so a language highlighted but not accepted on
  // the last visit is dropped.
  SelectLanguage(Configuration->LanguageIndex);
  // This is the start of the block of six; for example, language index 8 gives 6.
  SetFirstVisible((SelectedLanguage / kFlagCount) * kFlagCount);
  // With no focused control, the keys move the highlight; DefaultFocus names the selected flag.
  SetFocus(nullptr);
}

TDXLanguageButton* TLanguagesPage::SelectedFlag() const {
  for (TDXLanguageButton* flag : FlagButtons) {
    // The first flag whose CanFocus holds counts as the selected one.
    if (flag->CanFocus()) return flag;
  }
  return nullptr;
}

TDXControl* TLanguagesPage::DefaultFocus() const {
  if (TDXLanguageButton* flag = SelectedFlag()) return flag;
  return TSimulatorPage::DefaultFocus();
}

void TLanguagesPage::Draw() {
  // Accept is hidden while the highlighted language is already the current one.
  AcceptButton.Visible = Configuration->LanguageIndex != SelectedLanguage;
  if (Surface* back = Simulator->BackSurface()) back->Fill(0);
  Simulator->DrawImageAtRect(ImageCaptionSelectLanguage);
  TSimulatorPage::Draw();
  Simulator->DrawMenuText(0, Simulator->ScaleY(kCounterTop), LanguageNumberText(), false, false);
}

void TLanguagesPage::KeyDown(uint16_t& key, ShiftState shift) {
  TSimulatorPage::KeyDown(key, shift);
  TDXControl* focused = EnsureFocus();
  // The last argument tells whether the focus is on the flags, or not set yet. When this call
  // takes the key, the highlight does not move.
  if (FocusKeyDownBesideList(key, shift, !focused || dynamic_cast<TDXLanguageButton*>(focused) != nullptr)) return;
  const int32_t before = SelectedLanguage;
  switch (key) {
    case vk::kEscape: Back(); break;
    case vk::kSpace:
    case vk::kEnter: AcceptLanguage(); break;
    // Flags are numbered down each column of two rows, so one column to the side is two languages
    // away.
    case vk::kLeft: SelectLanguage(SelectedLanguage - 2); break;
    case vk::kRight: SelectLanguage(SelectedLanguage + 2); break;
    case vk::kUp: SelectLanguage(SelectedLanguage - 1); break;
    case vk::kDown: SelectLanguage(SelectedLanguage + 1); break;
    case vk::kPageUp: SelectLanguage(SelectedLanguage - kFlagCount); break;
    case vk::kPageDown: SelectLanguage(SelectedLanguage + kFlagCount); break;
    case vk::kHome: SelectLanguage(0); break;
    case vk::kEnd: SelectLanguage(LanguageCount() - 1); break;
    default: break;
  }
  // The focus is updated from the highlight before and after the key.
  FollowSelection(before, SelectedLanguage, key, SelectedFlag());
}

void TLanguagesPage::SelectLanguage(int32_t index) {
  index = std::max(index, 0);
  // The index is clamped into 0 .. LanguageCount() - 1.
  if (index >= LanguageCount()) index = LanguageCount() - 1;
  SelectedLanguage = index;
  MarkSelectedFlag();
  // Each selection also scrolls the view to the block of six that holds it.
  SetFirstVisible((SelectedLanguage / kFlagCount) * kFlagCount);
}

void TLanguagesPage::SetFirstVisible(int32_t index) {
  const int32_t count = LanguageCount();
  index = std::max(index, 0);
  if (index >= count) index = count - 1;
  FirstVisible = index;
  // Button i shows only if language FirstVisible + i exists. For example, with 8 languages and
  // FirstVisible 6, only buttons 0 and 1 are visible.
  for (int32_t i = 0; i < kFlagCount; ++i) FlagButtons[static_cast<size_t>(i)]->Visible = count - FirstVisible >= i + 1;
  MarkSelectedFlag();
  PageLeftButton.Visible = FirstVisible > 0;
  // The last block starts at ((count - 1) / 6) * 6, which is 6 for 8 languages, so the right arrow
  // shows while FirstVisible is below that.
  PageRightButton.Visible = FirstVisible < ((count - 1) / kFlagCount) * kFlagCount;
}

void TLanguagesPage::AcceptLanguage() {
  Simulator->PlayClick();
  // Accepting the current language only plays the click.
  if (SelectedLanguage == Configuration->LanguageIndex) return;
  FileSystem->SetLanguage(SelectedLanguage);
  // The new language index is written to the settings right away.
  Configuration->Save();
  // The localized pictures, the previews and the flags come back from the new language's package. Without a
  // main window (a page driven on its own) there is nothing to reload.
  if (MainForm) MainForm->ReinitializeDrawingArea();
}

std::string TLanguagesPage::LanguageNumberText() const {
  // For example, the third of eight languages gives " 3/8".
  return " " + std::to_string(SelectedLanguage + 1) + "/" + std::to_string(LanguageCount());
}

void TLanguagesPage::Back() {
  Simulator->PlayClick();
  // Back leads to the graphics settings page.
  Simulator->SetPage(kGraphicsPage);
}

void TLanguagesPage::MarkSelectedFlag() {
  for (TDXLanguageButton* flag : FlagButtons) flag->Selected = false;
  // This is the selection's slot on the screen; no flag is marked while the selection lies outside
  // the shown block.
  const int32_t shown = SelectedLanguage - FirstVisible;
  if (shown >= 0 && shown < kFlagCount) FlagButtons[static_cast<size_t>(shown)]->Selected = true;
}

}  // namespace lk
