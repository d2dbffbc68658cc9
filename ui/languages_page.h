// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Page 1: the language of the interface. Up to six flags at a time, paged six at a time with the two arrows;
// a flag or the keys highlight a language, Accept makes it the language of the whole interface.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "controls/dx_button.h"
#include "shell/simulator_page.h"
#include "ui/dx_language_button.h"

namespace lk {

class TLanguagesPage : public TSimulatorPage {
 public:
  static constexpr int32_t kFlagCount = 6;

  // The flags take their places from the number of languages now, once: build the page after the file
  // system. The highlighted language starts as the current one.
  TLanguagesPage();

  // Highlights the current language and shows its block of six.
  void Activate() override;
  // Accept only while another language is highlighted; the caption, the controls and " <n>/<count>".
  void Draw() override;
  // Escape goes back, Enter and Space accept; Left and Right move two languages (one column), Up and Down one,
  // Page Up and Page Down six, Home and End to the ends. Tab and Shift+Tab move the focus between the flags and
  // the buttons; on a button the arrows move it too and Enter and Space press the button.
  void KeyDown(uint16_t& key, ShiftState shift) override;
  // The selected language's flag.
  TDXControl* DefaultFocus() const override;
  TDXLanguageButton* SelectedFlag() const;

  // Clamped into the list; the view scrolls to the block of six that holds it.
  void SelectLanguage(int32_t index);
  // Clamped into the list; shows the flags of the languages that exist and the arrows that lead somewhere.
  void SetFirstVisible(int32_t index);
  // The click; then, if another language is highlighted, it becomes the interface's language, the settings
  // are written and every picture is loaded again for it.
  void AcceptLanguage();

  // " <SelectedLanguage + 1>/<LanguageCount>", as the page shows it at the top left.
  std::string LanguageNumberText() const;
  // The length of the file system's language list (0 while there is none).
  static int32_t LanguageCount();

  TDXButton& BackButton;
  TDXButton& AcceptButton;
  TDXButton& PageLeftButton;
  TDXButton& PageRightButton;
  std::array<TDXLanguageButton*, kFlagCount> FlagButtons{};
  int32_t SelectedLanguage = 0;
  int32_t FirstVisible = 0;

 private:
  void Back();
  void MarkSelectedFlag();
};

}  // namespace lk
