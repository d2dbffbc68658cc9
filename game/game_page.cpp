// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "game/game_page.h"

#include <algorithm>
#include <ctime>
#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "base/log.h"
#include "config/configuration.h"
#include "config/device_keys.h"
#include "game/game_images.h"
#include "game/gamepad_device_buttons.h"
#include "game/key_legend.h"
#include "game/real_lcd.h"
#include "game/records_line.h"
#include "platform/keys.h"
#include "shell/app_start.h"
#include "shell/main_form.h"
#include "shell/picture_table.h"
#include "shell/simulator.h"
#include "storage/face_geometry.h"
#include "storage/file_system.h"
#include "storage/game_info.h"

namespace lk {

namespace {

constexpr uint32_t kSegmentColourKey = 0xFFFFFF;
constexpr int32_t kLayoutHeight = 480;
constexpr int32_t kPageButtonsHeight = 64;
constexpr int32_t kLayoutWidth = 640;
constexpr int32_t kCheatLineHeight = 24;  // a line of the menu font
constexpr const char* kCheatLine = "You are cheater!";

bool Cheating() { return PlayerHelped(); }
// Z switches between the whole device and the LCD filling the screen, unless a device button's shortcut has it.
constexpr int32_t kZoomKey = 'Z';

// Item `index` of the list whole, at (x, y); nothing for an index outside the list.
void DrawItem(const ImageList& list, Surface& target, int32_t index, int32_t x, int32_t y,
              std::optional<uint32_t> colourKey) {
  if (index < 0 || index >= list.Count()) return;
  list.DrawPart(target, index, list[index].picture.Bounds(), x, y, colourKey);
}

}  // namespace

namespace {

// Every modifier that the shortcut includes is in `held`.
bool ModifiersHeld(TShortCut shortCut, ShiftState held) {
  if ((shortCut & ShiftModifier) != 0 && (held & kShiftHeld) == 0) return false;
  if ((shortCut & CtrlModifier) != 0 && (held & kCtrlHeld) == 0) return false;
  if ((shortCut & AltModifier) != 0 && (held & kAltHeld) == 0) return false;
  return true;
}

}  // namespace

bool ShortCutHeld(const Input& input, TShortCut shortCut) {
  const int32_t key = shortCut & 0xFF;
  if (key == 0 || !input.IsKeyDown(key)) return false;
  return ModifiersHeld(shortCut, input.Modifiers());
}

uint32_t PressedShortCutButtons(int32_t key, ShiftState shift) {
  uint32_t buttons = 0;
  if (key == 0) return buttons;
  for (const DeviceKey& row : DeviceKeys) {
    const TShortCut shortCut = (*Configuration).*row.setting;
    if ((shortCut & 0xFF) == key && ModifiersHeld(shortCut, shift)) buttons |= row.button;
  }
  return buttons;
}

uint32_t HeldShortCutButtons(const Input& input) {
  uint32_t buttons = 0;
  for (const DeviceKey& row : DeviceKeys) {
    if (row.button != 0 && ShortCutHeld(input, (*Configuration).*row.setting)) buttons |= row.button;
  }
  return buttons;
}

TShortCut ButtonShortCut(uint32_t mask) {
  for (const DeviceKey& row : DeviceKeys) {
    if (row.button != 0 && row.button == mask) return (*Configuration).*row.setting;
  }
  return 0;
}

// ---------------------------------------------------------------------------------------------------------
// TGamePage

TGamePage::TGamePage() {
  BackButton = &AddControl<TDXButton>(16, 0, 128, 64, ImageBack0, ImageBack1, [this](TDXControl&) { BackClick(); });
  GameAButton =
      &AddControl<TDXButton>(176, 0, 128, 64, ImageGameA0, ImageGameA1, [this](TDXControl&) { GameAClick(); });
  GameBButton =
      &AddControl<TDXButton>(336, 0, 128, 64, ImageGameB0, ImageGameB1, [this](TDXControl&) { GameBClick(); });
  PauseButton =
      &AddControl<TDXButton>(496, 0, 128, 64, ImagePause0, ImagePause1, [this](TDXControl&) { PauseClick(); });
}

TGamePage::~TGamePage() {
  // The program is ending with the game loaded (the window closed, a stop signal): its player finds it again.
  KeepDevice();
  // The device buttons read the game's face index: they go with it.
  RemoveDeviceButtons();
  Game.reset();
}

void TGamePage::KeepDevice() {
  if (Game) Game->SaveGame(SegmentBuffer);
}

void TGamePage::Activate() {
  TSimulatorPage::Activate();
  if (Game && LoadedGameIndex == Configuration->GameIndex) return;
  CreateGame();
}

void TGamePage::CreateGame() {
  KeepDevice();
  RemoveDeviceButtons();
  Game.reset();
  LoadedGameIndex = -1;
  // From now on a rebuilt surface reloads this game's pictures too.
  if (MainForm) MainForm->GameImages = GameImageHooks();

  const int32_t gameIndex = Configuration->GameIndex;
  try {
    // A module on neither trusted list is loaded only when the user says yes.
    const TGameHost host{FileSystem->Folders(), [] { return MainForm->GetPlatform().CreateTimer(); },
                         [](const std::string& caption, const std::string& text) {
                           return MainForm->GetPlatform().AskYesNo(caption, text);
                         }};
    Game = TGame::Create(FileSystem->Games(gameIndex).Package(), host);
  } catch (const std::exception& failure) {
    // The precise reason goes on the next line of the box and of the log.
    Log->Fatal(std::string("Cannot create game\r") + TextWithDetail(failure));
  }
  // The module was refused (the log says why): back to the selection.
  if (!Game) {
    Simulator->ShowMenu();
    return;
  }

  Game->GameTimer->SetOnTimer([this](TSimulatorTimer&) { Tick(); });
  Game->LoadSounds(*Simulator->GameSounds);
  Simulator->SetPage(kGameLoadingPage);
  CreateDeviceButtons();
  LoadedGameIndex = gameIndex;
  Legend.GameStarted(gameIndex);
  // A device its player left comes back as it was, paused; otherwise a paused game still shows its first state.
  if (Game->ResumeSavedGame(SegmentBuffer)) {
    Paused = true;
    StepOnce = false;
  } else {
    StepOnce = true;
  }
}

void TGamePage::RemoveDeviceButtons() {
  for (TDXDeviceButton* button : DeviceButtons) RemoveControl(*button);
  DeviceButtons.clear();
  HeldButtons = 0;
}

void TGamePage::CreateDeviceButtons() {
  for (const _TButton& button : Game->Buttons) {
    const Rect rect = DeviceButtonLayoutRect(button, Game->FaceWidth, Game->FaceHeight);
    DeviceButtons.push_back(&AddControl<TDXDeviceButton>(Game->Face2Index, button.Index, rect.left, rect.top,
                                                       rect.Width(), rect.Height()));
  }
}

int32_t TGamePage::FaceScreenTop() const {
  // Zoomed onto the LCD, the face picture is the screen's own crop of the face.
  if (Game && Game->Layout.zoomed) return 0;
  const int32_t surfaceHeight = Simulator->ScaleY(kLayoutHeight);
  return Game ? lk::FaceScreenTop(Game->FaceWidth, Game->FaceHeight, surfaceHeight) : surfaceHeight;
}

void TGamePage::Tick() {
  if (Busy) return;
  if (Game) AskForRealLcdFrame(*Game);
  if (!Game || (Paused && !StepOnce) || Simulator->CurrentPage() != kGamePage) {
    // A press the game does not take now is not kept for later.
    PressedKeyButtons = 0;
    PressedHeldButtons = 0;
    return;
  }
  StepOnce = false;
  Busy = true;
  // What this tick may change on the page besides the face: the legend's time and the pressed look of the
  // device buttons, which follows the mask of the latest tick.
  const bool legendBefore = Legend.Visible();
  const uint32_t keyButtonsBefore = KeyButtons;
  Legend.Tick();

  KeyButtons = PressedKeyButtons;
  if (Simulator->Mouse) {
    KeyButtons |= HeldShortCutButtons(*Simulator->Mouse) |
                  GamepadDeviceButtons(Simulator->Mouse->Gamepad(), HasFourPositions(Game->Buttons));
  }
  const uint32_t held = HeldButtons | PressedHeldButtons;
  PressedKeyButtons = 0;
  PressedHeldButtons = 0;
  int32_t hours = 0;
  int32_t minutes = 0;
  if (Configuration->SystemTime) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    hours = local.tm_hour;
    minutes = local.tm_min;
  }
  TTickButtons buttons{KeyButtons, held, OneShotButtons, AutomaticButtons};
  const std::vector<uint8_t> segmentsBefore = SegmentBuffer;
  const int32_t soundBefore = LastSoundCode;
  Game->TickModule(buttons, SegmentBuffer, LastSoundCode, hours, minutes, *Simulator->GameSounds);
  KeyButtons = buttons.Key;
  AutomaticButtons = buttons.Automatic;
  // Most steps change nothing that is drawn: only a changed picture is drawn and presented.
  if (SegmentBuffer != segmentsBefore || LastSoundCode != soundBefore || Legend.Visible() != legendBefore ||
      KeyButtons != keyButtonsBefore) {
    Simulator->RequestFrame();
  }

  Busy = false;
  OneShotButtons = 0;
}

void TGamePage::Draw() {
  Surface* back = Simulator->BackSurface();
  if (!back) return;
  back->Fill(0x000000);
  if (Game) {
    if (Simulator->FaceImages) DrawItem(*Simulator->FaceImages, *back, Game->Face1Index, 0, FaceScreenTop(), {});
    SegmentBuffer.resize(Game->Segments.size());
    if (DrawRealLcd(*Game, SegmentBuffer, *back)) {
      // The Real look drew the segments.
    } else if (Simulator->SegmentImages) {
      const size_t drawable = std::min(SegmentBuffer.size(), Simulator->SegmentRects.size());
      for (size_t i = 0; i < drawable; ++i) {
        if (SegmentBuffer[i] == 0) continue;
        const Rect& rect = Simulator->SegmentRects[i];
        DrawItem(*Simulator->SegmentImages, *back, static_cast<int32_t>(i), rect.left, rect.top, kSegmentColourKey);
      }
    }
  }
  TSimulatorPage::Draw();
  DrawKeyLegend();
  if (Paused && !Help.Visible()) Simulator->DrawImageAtRect(ImagePaused);
  // On the band between the page buttons and the face, clear of every control; the legend takes it in when
  // it shows there. Help keeps scores from the records, so its line stands where the best score would.
  const bool cheating = Cheating();
  const std::string bandLine = cheating ? kCheatLine : Game ? BestScoreLine(Game->Records(), Game->Play().game) : "";
  if (!bandLine.empty() && !Legend.Visible()) {
    const int32_t bandTop = Simulator->ScaleY(kPageButtonsHeight);
    const int32_t lineHeight = Simulator->ScaleY(kCheatLineHeight);
    Simulator->DrawTextCentered(0, Simulator->ScaleX(kLayoutWidth),
                                bandTop + std::max(0, (FaceScreenTop() - bandTop - lineHeight) / 2), bandLine, cheating,
                                true);
  }
  DrawHelp();
}

void TGamePage::KeyDown(uint16_t& key, ShiftState shift) {
  if (Help.KeyDown(key, Paused)) {
    Simulator->RequestFrame();
    return;
  }
  PressedKeyButtons |= PressedShortCutButtons(key, shift);
  if (key == vk::kEscape) {
    BackClick();
  } else if (key == vk::kPause) {
    PauseButton->Click();
  } else if (key == vk::kF1) {
    // The short legend of a first start gives way to the help, for good.
    if (Legend.Visible()) Legend.Toggle();
    Help.Open(Paused);
    Simulator->RequestFrame();
  } else if ((key == vk::kTab || key == vk::kEnter) && PressedShortCutButtons(key, shift) == 0) {
    FocusKeyDown(key, shift);
  } else if (key == kZoomKey && Game && PressedShortCutButtons(key, shift) == 0) {
    ToggleLcdZoom(*Game);
  }
}

void TGamePage::GamepadPressed() {
  if (!Game || !Simulator->Mouse) return;
  PressedKeyButtons |= GamepadDeviceButtons(Simulator->Mouse->Gamepad(), HasFourPositions(Game->Buttons));
}

void TGamePage::DrawHelp() {
  if (!Game || !Help.Visible()) return;
  std::vector<int32_t> numbers;
  for (const _TButton& button : Game->Buttons) numbers.push_back(button.Index);
  Help.Draw(HelpLines(numbers, &ButtonShortCut, HelpOverlay::kLineWidth));
}

// On the band between the page buttons and the face, in the normal font shrunk to fit its lines.
void TGamePage::DrawKeyLegend() {
  Surface* back = Simulator->BackSurface();
  if (!Game || !Legend.Visible() || !back || !Simulator->Images) return;
  if (ImageFont0 < 0 || ImageFont0 >= Simulator->Images->Count()) return;
  std::vector<int32_t> numbers;
  for (const _TButton& button : Game->Buttons) numbers.push_back(button.Index);
  std::vector<std::string> lines = KeyLegendLines(numbers, &ButtonShortCut);
  if (std::string howTo = KeyLegendHowTo(numbers); !howTo.empty()) lines.push_back(std::move(howTo));
  if (Cheating()) lines.insert(lines.begin(), kCheatLine);
  Legend.Draw(*back, (*Simulator->Images)[ImageFont0].picture.Pixels(), Simulator->ScaleY(kPageButtonsHeight),
              FaceScreenTop(), lines);
}

// The game stays loaded: coming back to it goes on where it stood. It is kept on disk too, in case the program
// does not end cleanly from the menu.
void TGamePage::BackClick() {
  KeepDevice();
  Simulator->ShowMenu();
  Simulator->PlayClick();
}

// A later click before the next tick replaces the earlier one.
void TGamePage::GameAClick() {
  OneShotButtons = LUMATIK_BUTTON_GAME_A;
  Simulator->PlayClick();
}

void TGamePage::GameBClick() {
  OneShotButtons = LUMATIK_BUTTON_GAME_B;
  Simulator->PlayClick();
}

void TGamePage::PauseClick() {
  Paused = !Paused;
  Simulator->RequestFrame();
  Simulator->PlayClick();
}

// ---------------------------------------------------------------------------------------------------------
// TDXDeviceButton

TDXDeviceButton::TDXDeviceButton(TSimulatorPage& page, const int32_t& faceImageRef, int32_t buttonIndex, int32_t left,
                             int32_t top, int32_t width, int32_t height)
    : TDXControl(page, left, top, width, height),
      ButtonIndex(buttonIndex),
      Bit(static_cast<uint8_t>(buttonIndex - 1)),
      gamePage_(dynamic_cast<TGamePage&>(page)),
      faceImageRef_(faceImageRef) {}

// Zoomed onto the LCD, the face's buttons are off the screen: the button neither shows nor holds.
bool TDXDeviceButton::FaceZoomed() const { return gamePage_.Game && gamePage_.Game->Layout.zoomed; }

uint32_t TDXDeviceButton::Mask() const {
  return ButtonIndex >= 1 && ButtonIndex <= 32 ? uint32_t{1} << (ButtonIndex - 1) : 0;
}

// The part of the pressed face under the button, copied over it.
void TDXDeviceButton::Draw() {
  if (FaceZoomed()) return;
  if (!Hot && (gamePage_.KeyButtons & Mask()) == 0) return;
  Surface* back = Simulator->BackSurface();
  if (!back || !Simulator->FaceImages) return;
  const Rect screen = ScreenRect();
  const int32_t faceTop = gamePage_.FaceScreenTop();
  const Rect inFace{screen.left, screen.top - faceTop, screen.right, screen.bottom - faceTop};
  Simulator->FaceImages->DrawPart(*back, faceImageRef_, inFace, screen.left, screen.top, std::nullopt);
}

void TDXDeviceButton::MouseDown(MouseButton button, ShiftState shift, int32_t x, int32_t y) {
  TDXControl::MouseDown(button, shift, x, y);
  if (!Hot || FaceZoomed()) return;
  gamePage_.HeldButtons |= Mask();
  gamePage_.PressedHeldButtons |= Mask();
  Simulator->PlayClick();
}

void TDXDeviceButton::MouseUp(MouseButton button, ShiftState shift, int32_t x, int32_t y) {
  TDXControl::MouseUp(button, shift, x, y);
  if (Hot) gamePage_.HeldButtons &= ~Mask();
}

void TDXDeviceButton::MouseMove(ShiftState shift, int32_t x, int32_t y) {
  TDXControl::MouseMove(shift, x, y);
  if (!Hot) gamePage_.HeldButtons &= ~Mask();
}

}  // namespace lk
