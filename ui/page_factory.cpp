// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "ui/page_factory.h"

#include "game/game_loading_page.h"
#include "game/game_page.h"
#include "shell/simulator.h"
#include "ui/advanced_page.h"
#include "ui/controls_page.h"
#include "ui/credits_page.h"
#include "ui/exit_page.h"
#include "ui/graphics_page.h"
#include "ui/icons_menu_page.h"
#include "ui/information_page.h"
#include "ui/instruction_page.h"
#include "ui/intro_page.h"
#include "ui/languages_page.h"
#include "ui/settings_page.h"
#include "ui/sound_page.h"
#include "ui/table_menu_page.h"

namespace lk {

// Makes a new page for a page number and hands ownership to the caller through the returned
// unique_ptr; per the header, TSimulator's constructor takes this function. Each case builds one
// page type with its default constructor, so the page and all of its controls are created here, at
// the moment it is asked for. Any number without a case, negative ones included, yields null
// rather than throwing, so the caller has to check the result.
std::unique_ptr<TSimulatorPage> CreatePage(int32_t index) {
  // The labels are constants from shell/simulator.h, and a switch will not compile with two equal
  // labels, so no two pages here can share a number.
  switch (index) {
    case kIntroPage:
      return std::make_unique<TIntroPage>();
    case kGameLoadingPage:
      return std::make_unique<TGameLoadingPage>();
    case kGamePage:
      return std::make_unique<TGamePage>();
    case kIconsMenuPage:
      return std::make_unique<TIconsMenuPage>();
    case kTableMenuPage:
      return std::make_unique<TTableMenuPage>();
    case kInformationPage:
      return std::make_unique<TInformationPage>();
    case kInstructionPage:
      return std::make_unique<TInstructionPage>();
    case kExitPage:
      return std::make_unique<TExitPage>();
    case kCreditsPage:
      return std::make_unique<TCreditsPage>();
    case kLanguagesPage:
      return std::make_unique<TLanguagesPage>();
    case kGraphicsPage:
      return std::make_unique<TGraphicsPage>();
    case kSoundPage:
      return std::make_unique<TSoundPage>();
    case kControlsPage:
      return std::make_unique<TControlsPage>();
    case kAdvancedPage:
      return std::make_unique<TAdvancedPage>();
    default:
      return nullptr;
  }
}

}  // namespace lk
