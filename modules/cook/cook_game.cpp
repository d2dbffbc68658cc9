// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "modules/cook/cook_game.h"

#include <array>

namespace lk {

using namespace cook;

namespace {

// This is the index of Left's entry in CookKeys. Move compares the key it gets with this index,
// and any other index moves the cook right.
constexpr int MoveLeftKey = 0;

// Entry 0 must stay Left and entry 1 Right, because Move reads them by index. Each entry pairs a
// button with the clock setting it serves.
std::vector<MovementKey> CookKeys() {
  return {MovementKey{LUMATIK_BUTTON_LEFT, ClockSetting::Hours},
          MovementKey{LUMATIK_BUTTON_RIGHT, ClockSetting::Minutes}};
}

// These are Timer values set by the modes below. GameOverTimeout is how long a finished game stays
// on show before the demonstration returns.
constexpr int32_t MissTrackWait = 720;
constexpr int32_t TrackStepWait = 180;
constexpr int32_t BonusTickWait = 500;
constexpr int32_t DemoStepWait = 1000;
constexpr int32_t ServeWait = 250;
constexpr int32_t GameOverTimeout = 300000;

// Member pointers map food k (1..4) to its field. .at throws for any k outside 1..4, which
// includes FoodOfTurn's 0.
constexpr std::array<int32_t CookGame::*, 4> FoodFields = {&CookGame::Food1, &CookGame::Food2,
                                                              &CookGame::Food3, &CookGame::Food4};

}  // namespace

CookGame::CookGame(std::span<uint8_t> segments) : DeviceShell(Layout(), CookKeys(), segments) {}

void CookGame::Reset() {
  DeviceShell::Reset();
  CookPosition = 0;
  Food1 = Food2 = Food3 = Food4 = 0;
  HoldActive = false;
  HoldCounter = 0;
  Turn = 0;
}

// The delay drops by 10 for each tens digit and jumps at each hundred. For score 57: t = 50,
// giving 200. For 157: 240 - 50 = 190. For 450: 250 - 50 - 40 = 160. For 899 it is 80, the same as
// the fixed value from 900 on.
int32_t CookGame::StepDelay() const {
  const int32_t t = 10 * ((Score % 100) / 10);
  if (Score < 100) return 250 - t;
  if (Score < 200) return 240 - t;
  if (Score < 300) return 210 - t;
  if (Score < 400) return 190 - t;
  if (Score < 900) return 250 - t - 10 * (Score / 100);
  return 80;
}

int32_t& CookGame::Food(int32_t k) { return this->*FoodFields.at(static_cast<size_t>(k - 1)); }
int32_t CookGame::Food(int32_t k) const { return this->*FoodFields.at(static_cast<size_t>(k - 1)); }

// Turns visit the columns in the order 1, 3, 2, 4. Any other turn gives 0.
int32_t CookGame::FoodOfTurn(int32_t turn) {
  static constexpr std::array<int32_t, 4> order = {1, 3, 2, 4};
  return turn >= 0 && turn < 4 ? order[static_cast<size_t>(turn)] : 0;
}

// --- Shell hooks ----------------------------------------------------------------------------------------------

void CookGame::Move(int key) {
  // The cook stays inside columns 0..Columns-1; a press at the edge does nothing.
  if (key == MoveLeftKey) {
    if (CookPosition > 0) --CookPosition;
  } else if (CookPosition < Columns - 1) {
    ++CookPosition;
  }
}

void CookGame::AfterResetButton() { UpdateDisplay(); }

void CookGame::ResetPlayfieldForClock() {
  // The demonstration starts with the cook at column 1 and only the first track mark (bit 0) lit.
  CookPosition = 1;
  HoldActive = false;
  LostMask = 1;
}

// Unlike the plain shell, the foods are served once more before the demonstration runs.
void CookGame::DoClockReturn() {
  // Mode buttons and a running timer both come first. After this the foods are served in
  // ClockServe, DemoStepWait later.
  if (HandleModeButtons() || TimerRunning()) return;
  ResetPlayfieldForClock();
  UpdateDisplay();
  Mode = ClockServe;
  Timer = DemoStepWait;
}

void CookGame::ResetPlayfieldForGame() {
  // Game 0 has three foods. Food4 = -1 keeps column 4 out of stepping and drawing. Game 1's Food4
  // is set in DoReady.
  if (Game == 0) Food4 = -1;
  CookPosition = 1;
  HoldActive = false;
  HoldCounter = 0;
}

void CookGame::LeaveGameStart() {
  Mode = Ready;
  Timer = ServeWait;
}

void CookGame::RunGameMode() {
  switch (Mode) {
    case ClockServe: DoClockServe(); return;
    case Resume: DoResume(); return;
    case Ready: DoReady(); return;
    case Play: DoPlay(); return;
    case Catch: DoCatch(); return;
    case ClockCatch: DoClockCatch(); return;
    case Drop1:
    case Drop2:
    case Drop3:
    case Drop4:
    case TrackStep1:
    case TrackStep2:
    case TrackStep3:
    case TrackStep4: DoMissSequence(); return;
    case MissCount: DoMissCount(); return;
    case Bonus1:
    case Bonus2:
    case Bonus3:
    case Bonus4:
    case Bonus5: DoBonus(); return;
    case GameOver: DoGameOver(); return;
    default: return;
  }
}

// --- Demonstration --------------------------------------------------------------------------------------------

void CookGame::DoClockServe() {
  if (HandleModeButtons() || TimerRunning()) return;
  // All four foods start at state 1 for the demonstration.
  Food1 = Food2 = Food3 = Food4 = 1;
  UpdateDisplay();
  Mode = Clock;
  Timer = DemoStepWait;
}

void CookGame::DemoStep() {
  // Bits 1..4 set and bit 0 clear mean all four columns have been lost. The track then keeps only
  // its last mark, and the demonstration returns to ClockReturn.
  constexpr int32_t allFoodsLost = 0b011110;
  if (LostMask == allFoodsLost) {
    LostMask = 1 << (TrackPositions - 1);
    DemoCookMove();
    UpdateDisplay();
    Mode = ClockReturn;
    Timer = DemoStepWait;
    return;
  }
  if (Random(3) == 0) HoldActive = !HoldActive;
  for (int32_t k = 1; k <= Columns; ++k) StepFoodDemo(k);

  // Turn advances, then skips columns whose food is lost. The guard means this only happens while
  // some food is left, which keeps the loop from spinning forever.
  Turn = (Turn + 1) % 4;
  if (Food1 != -1 || Food2 != -1 || Food3 != -1 || Food4 != -1) {
    while (Food(FoodOfTurn(Turn)) == -1) Turn = (Turn + 1) % 4;
  }
  DemoCookMove();
  UpdateDisplay();
  if (FoodAboveCook() == 0) Mode = ClockCatch;
  Timer = DemoStepWait;
}

void CookGame::DemoCookMove() {
  // At either edge the cook steps inward; in the middle he steps left or right at random.
  if (CookPosition == 0) {
    CookPosition = 1;
  } else if (CookPosition == Columns - 1) {
    CookPosition = Columns - 2;
  } else if (Random(2) == 0) {
    --CookPosition;
  } else {
    ++CookPosition;
  }
}

void CookGame::DoClockCatch() {
  if (TimerRunning()) return;
  // The caught food goes back up to state 1.
  FoodAboveCook() = 1;
  UpdateDisplay();
  Mode = Clock;
  Timer = DemoStepWait;
}

// --- Foods ----------------------------------------------------------------------------------------------------

void CookGame::StepFood(int32_t k, int32_t missMode) {
  int32_t& s = Food(k);
  if (s == -1) return;
  // A food at height 0 on its turn, when AtCook(k) is false, is lost. Timer 0 lets the miss
  // sequence start at the next timer check.
  if (!AtCook(k) && s == 0 && IsTurnOf(k)) {
    s = -1;
    UpdateDisplay();
    Mode = missMode;
    Timer = 0;
    return;
  }
  FlyFood(k);
}

void CookGame::StepFoodDemo(int32_t k) {
  int32_t& s = Food(k);
  if (s == -1) return;
  if (!AtCook(k) && s == 0 && IsTurnOf(k)) {
    // The demonstration only records the loss: bit k is set and bit 0, the first track mark, is
    // cleared. No miss sequence runs.
    LostMask = (LostMask | (1 << k)) & ~1;
    s = -1;
    return;
  }
  FlyFood(k);
}

void CookGame::FlyFood(int32_t k) {
  int32_t& s = Food(k);
  // The grabbing figure holds food 1 at the top of its low arc, whoever's turn it is.
  if (k == 1 && HoldActive && (s == 2 || s == 6)) {
    // While the grabbing figure is active, food 1 stays at state 6 and does not advance.
    s = 6;
    return;
  }
  // One time in five, state 2 jumps to 6 and state 3 to 5. The food keeps its height (HeightOf
  // gives the same value) but is now on its way down, which shortens its arc.
  if (Random(5) == 0) {
    if (s == 2) s = 6;
    else if (s == 3) s = 5;
  }
  // Only the food whose turn it is moves. State 7 wraps to 0, the bottom.
  if (IsTurnOf(k)) s = (s + 1) % 8;
}

// --- Play -----------------------------------------------------------------------------------------------------

void CookGame::DoResume() {
  if (TimerRunning()) return;
  CookPosition = 1;
  HoldActive = false;
  HoldCounter = 0;
  UpdateDisplay();
  Mode = Ready;
  Timer = ServeWait;
}

void CookGame::DoReady() {
  if (TimerRunning()) return;
  // Food4 is served only in Game 1, so Game 0 keeps the -1 from ResetPlayfieldForGame.
  Food1 = Food2 = Food3 = 1;
  if (Game == 1) Food4 = 1;
  UpdateDisplay();
  SoundCode = SoundServe;
  Mode = Play;
  Timer = StepDelay();
}

void CookGame::DoPlay() {
  // The cook moves at once; Right is looked at only while Left reports nothing.
  if (HandleLeft() || HandleRight()) UpdateDisplay();
  // Movement is handled on every call, but the foods step only when the timer has run out.
  if (TimerRunning()) return;

  // When the food over the cook reaches the bottom, the step becomes a catch. Timer 0 lets DoCatch
  // act at the next timer check.
  if (FoodAboveCook() == 0) {
    UpdateDisplay();
    Mode = Catch;
    Timer = 0;
  } else {
    // HoldCounter makes the hold figure consider a change only every second step, and then with a
    // 1 in 4 chance.
    if (HoldCounter > 0) {
      --HoldCounter;
    } else {
      HoldCounter = 1;
      if (Random(4) == 0) HoldActive = !HoldActive;
    }
    StepFood(1, Drop1);
    StepFood(2, Drop2);
    StepFood(3, Drop3);
    // Game 1 steps four foods and cycles Turn mod 4. Game 0 cycles mod 3, so turn 3 (column 4)
    // never comes.
    if (Game == 1) {
      StepFood(4, Drop4);
      Turn = (Turn + 1) % 4;
    } else {
      Turn = (Turn + 1) % 3;
    }
    UpdateDisplay();
  }
  SoundCode = SoundStep;
  // StepFood may already have switched to a Drop mode with Timer 0; only Play gets a fresh step
  // delay.
  if (Mode == Play) Timer = StepDelay();
}

void CookGame::DoCatch() {
  if (TimerRunning()) return;
  SoundCode = SoundCatch;
  AddScore(1);
  FoodAboveCook() = 1;
  UpdateDisplay();
  // If the score reaches exactly 200 or 500 while misses are counted, the bonus blink runs before
  // play continues.
  Mode = (Score == 200 || Score == 500) && Misses > 0 ? Bonus1 : Play;
  Timer = StepDelay();
}

// Drop1..Drop4 and TrackStep1..TrackStep4: the lost food's mark runs along the track.
void CookGame::DoMissSequence() {
  if (TimerRunning()) return;
  SoundCode = SoundTick;
  UpdateDisplay();
  // Drop k leads to TrackStep k after the long wait. TrackStep1..3 step on after the short wait,
  // and TrackStep4 leads to MissCount. So the mark runs from the lost column to the end of the
  // track.
  if (Mode >= Drop1 && Mode <= Drop4) {
    Mode = TrackStep1 + (Mode - Drop1);
    Timer = MissTrackWait;
  } else if (Mode == TrackStep4) {
    Mode = MissCount;
    Timer = MissTrackWait;
  } else {
    Mode = Mode + 1;
    Timer = TrackStepWait;
  }
}

void CookGame::DoMissCount() {
  if (TimerRunning()) return;
  SoundCode = SoundTick;
  ++Misses;
  UpdateDisplay();
  // The third miss ends the game; the record is kept before GameOver is shown.
  if (Misses < 3) {
    Mode = Resume;
    Timer = MissTrackWait;
    return;
  }
  RecordHighScore();
  Mode = GameOver;
  Timer = GameOverTimeout;
  UpdateDisplay();
}

// Bonus1..Bonus5: the miss marks blink, then the misses are forgiven.
void CookGame::DoBonus() {
  if (TimerRunning()) return;
  // Misses are forgiven only at the last blink, and then play resumes.
  if (Mode == Bonus5) Misses = 0;
  UpdateDisplay();
  SoundCode = SoundTick;
  Mode = Mode == Bonus5 ? static_cast<int32_t>(Play) : Mode + 1;
  Timer = BonusTickWait;
}

void CookGame::DoGameOver() {
  // During GameOver the mode buttons and the cook still respond. When GameOverTimeout runs out,
  // the demonstration takes over.
  if (HandleModeButtons()) return;
  if (HandleLeft() || HandleRight()) UpdateDisplay();
  if (TimerRunning()) return;
  Mode = ClockReturn;
  Timer = 0;
}

// --- Saved state ----------------------------------------------------------------------------------------------

void CookGame::SaveState(StateWriter& out) const {
  // The fields are written in the same order LoadState reads them; a change to one must be matched
  // in the other.
  DeviceShell::SaveState(out);
  out.Int(CookPosition);
  for (int32_t f : {Food1, Food2, Food3, Food4}) out.Int(f);
  out.Flag(HoldActive);
  out.Int(HoldCounter);
  out.Int(LostMask);
  out.Int(Turn);
}

void CookGame::LoadState(StateReader& in) {
  DeviceShell::LoadState(in);
  // Each value is read back with its allowed range: foods -1..7, LostMask within TrackPositions
  // bits, Turn 0..3.
  in.Int(CookPosition, 0, Columns - 1);
  for (int32_t* f : {&Food1, &Food2, &Food3, &Food4}) in.Int(*f, -1, 7);
  in.Flag(HoldActive);
  in.Int(HoldCounter, INT32_MIN, INT32_MAX);
  in.Int(LostMask, 0, (1 << TrackPositions) - 1);
  in.Int(Turn, 0, 3);
}

}  // namespace lk
