// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "ui/dx_language_button.h"

#include <utility>

#include "shell/simulator.h"
#include "storage/file_system.h"
#include "storage/language.h"
#include "storage/simulator_strings.h"
#include "ui/icons_menu_page.h"
#include "ui/languages_page.h"

namespace lk {

namespace {

// The flag's height: the language's name is drawn this far below the button's top.
constexpr int32_t kFlagHeight = 96;

}  // namespace

TDXLanguageButton::TDXLanguageButton(TSimulatorPage& page, int32_t left, int32_t top, int32_t index,
                                     TNotifyEvent onClick)
    : TDXControl(page, left, top, kWidth, kHeight), Index(index) {
  OnClick = std::move(onClick);
}

void TDXLanguageButton::Draw() {
  // The button shows a place on the page, not a fixed language: when the page scrolls,
  // FirstVisible moves and the same button draws another language, and a place past the last
  // language draws nothing.
  const int32_t shown = static_cast<TLanguagesPage&>(Page).FirstVisible + Index;
  if (shown < 0 || shown >= TLanguagesPage::LanguageCount()) return;
  const TLanguage& language = FileSystem->Languages(shown);
  // A language whose package has no flags keeps -1 and shows its name alone.
  const int32_t flag = Selected ? language.FlagImage2 : language.FlagImage1;
  if (flag >= 0) Simulator->DrawImage(Left, Top, flag);
  const int32_t left = Simulator->ScaleX(Left);
  // The name is centred across the button's scaled width.
  Simulator->DrawTextCentered(left, left + Simulator->ScaleX(kWidth), Simulator->ScaleY(Top + kFlagHeight),
                              IconCaption(GetString(language.Name)), Selected, false);
}

void TDXLanguageButton::Click() {
  // Selected is set before SetFocus because CanFocus accepts only a selected flag.
  TDXControl::Click();
  Selected = true;
  Page.SetFocus(this);
  Simulator->PlayClick();
}

}  // namespace lk
