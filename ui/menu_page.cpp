// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "ui/menu_page.h"

#include <cstdlib>
#include <string>

#include "config/configuration.h"
#include "platform/keys.h"
#include "shell/picture_table.h"
#include "shell/simulator.h"
#include "storage/file_system.h"

namespace lk {

namespace {

// All seven menu buttons share this size.
constexpr int32_t kButtonWidth = 128;
constexpr int32_t kButtonHeight = 64;

}  // namespace

int32_t RandomIndexBelow(int32_t count) {
  // rand() % count alone favours the low numbers; draws past the last whole multiple of count are redrawn.
  const int64_t range = static_cast<int64_t>(RAND_MAX) + 1;
  // For example, if RAND_MAX is 32767, then range is 32768, and for count 6 the limit is 32766, so
  // draws of 32766 and 32767 are redrawn.
  const int64_t limit = range - range % count;
  int64_t drawn = 0;
  do {
    drawn = std::rand();
  } while (drawn >= limit);
  // Every draw below limit falls into whole cycles of count, so each remainder is equally likely.
  return static_cast<int32_t>(drawn % count);
}

TDXGameChoice::TDXGameChoice(TSimulatorPage& page, int32_t left, int32_t top, int32_t width, int32_t height,
                             int32_t index, TNotifyEvent onClick)
    : TDXControl(page, left, top, width, height), Index(index) {
  // The click handler is stored after the base is built.
  OnClick = std::move(onClick);
}

void TDXGameChoice::Click() {
  // The base Click runs the page's handler first, so the game is already selected before the place
  // is marked, focused and the click plays.
  TDXControl::Click();
  Selected = true;
  Page.SetFocus(this);
  Simulator->PlayClick();
}

void TDXGameChoice::MouseDown(MouseButton button, ShiftState shift, int32_t x, int32_t y) {
  TDXControl::MouseDown(button, shift, x, y);
  // Only a double-click inside a visible place plays the game.
  if ((shift & kDoubleClick) != 0 && Visible && IsInside(x, y)) static_cast<TMenuPage&>(Page).GoPlay();
}

// The place's game moves with the page's scroll; the place itself stays put.
int32_t TDXGameChoice::Game() const { return static_cast<const TMenuPage&>(Page).FirstVisible + Index; }

TMenuPage::TMenuPage()
    : ExitButton(AddControl<TDXButton>(16, 416, kButtonWidth, kButtonHeight, ImageExit0, ImageExit1,
                                       [this](TDXControl&) { GoExit(); })),
      SettingsButton(AddControl<TDXButton>(176, 416, kButtonWidth, kButtonHeight, ImageSettings0, ImageSettings1,
                                           [this](TDXControl&) { GoSettings(); })),
      RandomButton(AddControl<TDXButton>(336, 416, kButtonWidth, kButtonHeight, ImageRandom0, ImageRandom1,
                                         [this](TDXControl&) { GoRandom(); })),
      PlayButton(AddControl<TDXButton>(496, 416, kButtonWidth, kButtonHeight, ImagePlay0, ImagePlay1,
                                       [this](TDXControl&) { GoPlay(); })),
      InformationButton(AddControl<TDXButton>(16, 64, kButtonWidth, kButtonHeight, ImageInformation0,
                                              ImageInformation1, [this](TDXControl&) { GoInformation(); })),
      InstructionButton(AddControl<TDXButton>(176, 64, kButtonWidth, kButtonHeight, ImageInstruction0,
                                              ImageInstruction1, [this](TDXControl&) { GoInstruction(); })),
      ViewButton(AddControl<TDXButton>(496, 64, kButtonWidth, kButtonHeight, ImageView0, ImageView1,
                                       [this](TDXControl&) { ToggleView(); })) {}

int32_t TMenuPage::GameCount() { return FileSystem ? FileSystem->GameCount() : 0; }

int32_t TMenuPage::SelectedGame() const { return Configuration->GameIndex; }

void TMenuPage::Activate() {
  TSimulatorPage::Activate();
  // A negative index from the settings file is brought into range here too: every page that works on the
  // selected game is reached through a menu.
  if (Configuration->GameIndex >= GameCount() || Configuration->GameIndex < 0) Configuration->GameIndex = 0;
  // The view marks the selected game and scrolls it into view through its override.
  SelectGame(Configuration->GameIndex);
  // Back on the menu the keys move the selection again, whatever held the focus when the page was left.
  SetFocus(nullptr);
}

TDXGameChoice* TMenuPage::SelectedChoice() const {
  for (int32_t i = 0; i < ControlCount(); ++i) {
    // Only game places pass the cast; the seven buttons are skipped.
    auto* choice = dynamic_cast<TDXGameChoice*>(&Controls(i));
    if (choice && choice->CanFocus()) return choice;
  }
  return nullptr;
}

// While the selection is scrolled out of view no control holds the focus, so that Enter still plays it.
TDXControl* TMenuPage::DefaultFocus() const { return SelectedChoice(); }

bool TMenuPage::FocusOnList() {
  TDXControl* focused = EnsureFocus();
  // An empty focus also counts as the list, so the view's keys work on first entry.
  return !focused || dynamic_cast<TDXGameChoice*>(focused) != nullptr;
}

void TMenuPage::AfterListKey(int32_t before, uint16_t key) {
  // The selection after the view's key is read straight from the settings.
  FollowSelection(before, Configuration->GameIndex, key, SelectedChoice());
}

void TMenuPage::Draw() {
  // The black fill is skipped when there is no back surface.
  if (Surface* back = Simulator->BackSurface()) back->Fill(0);
  Simulator->DrawImageAtRect(ImageCaptionSelectGame);
  TSimulatorPage::Draw();
}

void TMenuPage::KeyDown(uint16_t& key, ShiftState shift) {
  // Keys that the focus handling takes end here, before Escape and Enter.
  if (FocusKeyDownBesideList(key, shift, FocusOnList())) return;
  if (key == vk::kEscape) {
    GoExit();
  } else if (key == vk::kEnter) {
    GoPlay();
  }
}

// The base only stores the index; views override this to mark and scroll to the game.
void TMenuPage::SelectGame(int32_t index) { Configuration->GameIndex = index; }

// The base only stores the value; the views clamp it and show their places.
void TMenuPage::SetFirstVisible(int32_t index) { FirstVisible = index; }

void TMenuPage::GoExit() {
  Simulator->PlayClick();
  Simulator->SetPage(kExitPage);
}

void TMenuPage::GoSettings() {
  Simulator->PlayClick();
  Simulator->SetPage(kGraphicsPage);
}

void TMenuPage::GoRandom() {
  // This has no click of its own; GoPlay's click is the only one.
  SelectGame(RandomIndexBelow(GameCount()));
  GoPlay();
}

void TMenuPage::GoPlay() {
  Simulator->PlayClick();
  Simulator->SetPage(kGamePage);
}

void TMenuPage::GoInformation() {
  Simulator->PlayClick();
  Simulator->SetPage(kInformationPage);
}

void TMenuPage::GoInstruction() {
  Simulator->PlayClick();
  Simulator->SetPage(kInstructionPage);
}

void TMenuPage::ToggleView() {
  Simulator->PlayClick();
  // Zero becomes 1; any other value becomes 0.
  Configuration->MenuIndex = Configuration->MenuIndex == 0 ? 1 : 0;
  Simulator->ShowMenu();
}

std::string TMenuPage::GameNumberText() const {
  // For example, the fifth of forty games gives " 5/40".
  return " " + std::to_string(Configuration->GameIndex + 1) + "/" + std::to_string(GameCount());
}

// The game number is drawn at the left edge, at y 20 before scaling.
void TMenuPage::DrawGameNumberText() { Simulator->DrawMenuText(0, Simulator->ScaleY(20), GameNumberText(), false, false); }

}  // namespace lk
