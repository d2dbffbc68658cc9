// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "modules/egg/egg_game.h"

#include <algorithm>

namespace lk {

using namespace egg;

EggGame::EggGame(std::span<uint8_t> segments) : DeviceShell(Layout(), DirectionKeys(), segments) {}

// Clamped to 0..6, so SetMisses(9) stores 6 and SetMisses(-1) stores 0.
void EggGame::SetMisses(int32_t n) { Misses = std::clamp<int32_t>(n, 0, MaxMisses); }

void EggGame::Reset() {
  DeviceShell::Reset();
  CatcherPosition = UpLeft;
  Chutes = {};
  HalfMiss = true;
  HalfMissTimer = 5000;
  Blink = false;
  Turn = 0;
  // BreakSide and the demonstration's break scenes keep their values: ClockReturn clears the scenes.
}

// --- Modes ------------------------------------------------------------------------------------------------

void EggGame::RunGameMode() {
  switch (Mode) {
    case Resume: DoResume(); break;
    case Play: DoPlay(); break;
    case Catch: DoCatch(); break;
    case EggBreak: DoEggBreak(); break;
    case BreakStep1:
    case BreakStep2:
    case BreakStep3:
    case BreakStep4: DoBreakStep(); break;
    case MissCount: DoMissCount(); break;
    case Bonus1:
    case Bonus2:
    case Bonus3:
    case Bonus4:
    case Bonus5: DoBonus(); break;
    case GameOver: DoGameOver(); break;
    default: break;
  }
}

// The half-miss figure keeps its own time in the clock too, counted before the demonstration's wait.
void EggGame::DoClock() {
  if (HandleModeButtons()) return;
  // The figure's timer runs down by 10 per call even while the demonstration waits.
  if (HalfMissTimer > 0) HalfMissTimer -= 10;
  if (TimerRunning()) return;
  DemoStep();
}

void EggGame::DemoStep() {
  ToggleHalfMissWhenDue();
  for (int32_t* scene : {&LeftBreak, &RightBreak}) {
    // A running scene advances one step per demonstration step and goes back to 0 after 5 (5
    // becomes 6, then 0); a scene at 0 stays idle.
    if (*scene > 0 && ++*scene > 5) *scene = 0;
  }
  CatcherPosition = Random(4);
  for (int32_t c = 0; c < 4; ++c) StepChuteDemo(c);
  Turn = (Turn + 1) % 4;
  UpdateDisplay();
  Timer = 1000;
}

void EggGame::ResetPlayfieldForClock() {
  CatcherPosition = UpRight;
  HalfMiss = true;
  HalfMissTimer = 5000;
  Chutes = {};
  LeftBreak = 0;
  RightBreak = 0;
}

void EggGame::ResetPlayfieldForGame() {
  CatcherPosition = UpRight;
  HalfMiss = true;
  HalfMissTimer = 5000;
  Blink = false;
  Chutes = {};
}

void EggGame::LeaveGameStart() {
  Mode = Play;
  Timer = 250;
}

void EggGame::DoResume() {
  if (TimerRunning()) return;
  UpdateDisplay();
  Mode = Play;
  Timer = StepDelay();
}

void EggGame::DoPlay() {
  if (HalfMissTimer > 0) HalfMissTimer -= 10;
  // Keys are read on every call, not only when a step is due, so the catcher can move between
  // steps.
  if (HandleDirectionKeys()) UpdateDisplay();
  if (TimerRunning()) return;
  Blink = !Blink;
  Timer = 0;
  ToggleHalfMissWhenDue();
  // Catches are checked on all chutes before any egg rolls, so an egg sitting at 5 is caught
  // before it can roll to 6; the first catch ends the step.
  for (int32_t c = 0; c < 4; ++c) {
    if (CatchCheck(c)) return;
  }
  for (int32_t c = 0; c < 4; ++c) {
    if (StepChute(c)) return;
  }
  Turn = (Turn + 1) % 4;
  UpdateDisplay();
  SoundCode = SoundStep;
  // Score 157 gives 250 - 10 * 5 - 2 * 1 = 198.
  Timer = StepDelay();
}

void EggGame::DoCatch() {
  if (TimerRunning()) return;
  SoundCode = SoundCatch;
  AddScore(1);
  UpdateDisplay();
  // The bonus runs only when the score reaches exactly 200 or 500 while misses remain.
  Mode = (Score == 200 || Score == 500) && Misses > 0 ? Bonus1 : Play;
  Timer = StepDelay();
}

void EggGame::DoEggBreak() {
  if (TimerRunning()) return;
  SoundCode = SoundTick;
  UpdateDisplay();
  // With the half-miss figure showing, the break plays its four scene steps before the count;
  // otherwise the count follows after 1000.
  if (HalfMiss) {
    Mode = BreakStep1;
    Timer = 500;
  } else {
    Mode = MissCount;
    Timer = 1000;
  }
}

void EggGame::DoBreakStep() {
  if (TimerRunning()) return;
  SoundCode = SoundTick;
  UpdateDisplay();
  // Relies on BreakStep1 to BreakStep4 being consecutive numbers.
  Mode = Mode == BreakStep4 ? MissCount : Mode + 1;
  Timer = 250;
}

void EggGame::DoMissCount() {
  if (TimerRunning()) return;
  SoundCode = SoundTick;
  // A half-miss adds 1 and a full miss adds 2; 5 plus a full miss gives min(7, 6) = 6, which ends
  // the game.
  Misses = std::min(Misses + (HalfMiss ? 1 : 2), MaxMisses);
  UpdateDisplay();
  if (Misses < MaxMisses) {
    Mode = Resume;
    Timer = 500;
    return;
  }
  RecordHighScore();
  Mode = GameOver;
  // GameOver waits here, still taking keys, until DoGameOver sees the timer run out and goes to
  // ClockReturn.
  Timer = 300000;
  UpdateDisplay();
}

void EggGame::DoBonus() {
  if (TimerRunning()) return;
  const bool last = Mode == Bonus5;
  // Bonus1 to Bonus5 alternate hidden and shown miss marks every 500; only the last one clears the
  // misses and resumes play.
  if (last) Misses = 0;
  UpdateDisplay();
  SoundCode = SoundTick;
  Mode = last ? Play : Mode + 1;
  Timer = 500;
}

void EggGame::DoGameOver() {
  if (HandleModeButtons()) return;
  if (HandleDirectionKeys()) UpdateDisplay();
  if (TimerRunning()) return;
  Mode = ClockReturn;
  Timer = 0;
}

bool EggGame::HandleDirectionKeys() {
  // Key indexes are the Position values, so the first key that acts also gives the catcher's new
  // position through Move.
  for (int key = UpLeft; key <= DownRight; ++key) {
    if (HandleMove(key)) return true;
  }
  return false;
}

void EggGame::Move(int key) { CatcherPosition = key; }

void EggGame::ToggleHalfMissWhenDue() {
  if (HalfMissTimer > 0) return;
  HalfMiss = !HalfMiss;
  HalfMissTimer = 5000;
}

// --- Chutes -----------------------------------------------------------------------------------------------

// Eggs on one chute keep at least one empty position between them.
void EggGame::KeepGap(Chute& chute) {
  // Entering behind an egg at 1 gives max(1 - 2, 0) = 0, so a second egg enters a chute only once
  // the first has reached 3.
  if (chute.FrontEgg - chute.RearEgg < 2) chute.RearEgg = std::max(chute.FrontEgg - 2, 0);
}

void EggGame::RollEggs(Chute& chute) {
  // A front egg at 5 moves to 6, which StepChute treats as fallen off.
  if (chute.FrontEgg > 0) ++chute.FrontEgg;
  if (chute.RearEgg > 0) {
    ++chute.RearEgg;
    KeepGap(chute);
  }
}

void EggGame::EnterEgg(Chute& chute) {
  if (chute.FrontEgg == 0) {
    chute.FrontEgg = 1;
  } else if (chute.RearEgg == 0) {
    chute.RearEgg = 1;
    KeepGap(chute);
  }
}

void EggGame::DropFrontEgg(Chute& chute) {
  // The rear egg becomes the front egg, keeping its position.
  chute.FrontEgg = chute.RearEgg;
  chute.RearEgg = 0;
}

bool EggGame::CatchCheck(int32_t c) {
  Chute& chute = Chutes[static_cast<size_t>(c)];
  if (CatcherPosition != c || chute.FrontEgg < 5) return false;
  Mode = Catch;
  DropFrontEgg(chute);
  // Turn advances only when the caught chute was the one due to move.
  if (Turn == c) Turn = (Turn + 1) % 4;
  return true;
}

bool EggGame::StepChute(int32_t c) {
  Chute& chute = Chutes[static_cast<size_t>(c)];
  const bool itsTurn = Turn == c;
  if (itsTurn) {
    RollEggs(chute);
    // MaxEggs caps the eggs on all chutes together, and in game A the entry is undone if it would
    // make a fourth chute active.
    if (MaxEggs() > CountEggs()) {
      const Chute before = chute;
      EnterEgg(chute);
      // Game A never has eggs in all four chutes.
      if (Game == 0 && CountActiveChutes() > 3) chute = before;
    }
  }
  // Only the chute whose turn it is has rolled, so only it can hold an egg at 6; it breaks unless
  // the catcher is at it.
  if (CatcherPosition == c || chute.FrontEgg <= 5 || !itsTurn) return false;
  Mode = EggBreak;
  BreakSide = OnLeft(c);
  DropFrontEgg(chute);
  Turn = (Turn + 1) % 4;
  return true;
}

void EggGame::StepChuteDemo(int32_t c) {
  Chute& chute = Chutes[static_cast<size_t>(c)];
  const bool atCatcher = CatcherPosition == c;
  const bool itsTurn = Turn == c;
  // The demonstration catches automatically when the catcher happens to be at the chute whose turn
  // it is.
  if (atCatcher && itsTurn && chute.FrontEgg >= 5) {
    DropFrontEgg(chute);
    return;
  }
  if (itsTurn) {
    RollEggs(chute);
    // The demonstration caps the eggs at 5 instead of following the score.
    if (CountEggs() < 5) EnterEgg(chute);
  }
  if (atCatcher || chute.FrontEgg <= 5 || !itsTurn) return;
  DropFrontEgg(chute);
  int32_t& scene = OnLeft(c) ? LeftBreak : RightBreak;
  // A scene already running is not restarted by a second fallen egg on its side.
  if (scene == 0) scene = 1;
}

int32_t EggGame::CountEggs() const {
  int32_t n = 0;
  for (const Chute& chute : Chutes) n += (chute.FrontEgg > 0) + (chute.RearEgg > 0);
  return n;
}

int32_t EggGame::CountActiveChutes() const {
  return static_cast<int32_t>(
      std::count_if(Chutes.begin(), Chutes.end(), [](const Chute& ch) { return ch.FrontEgg > 0 || ch.RearEgg > 0; }));
}

// Each hundred starts with one egg and allows one more every five points, up to six.
int32_t EggGame::MaxEggs() const { return std::min(1 + (Score % 100) / 5, 6); }

// Score 0 gives 250; score 250 gives 250 - 10 * 5 - 2 * 2 = 196.
int32_t EggGame::StepDelay() const { return 250 - 10 * ((Score % 100) / 10) - 2 * (Score / 100); }

// --- Saved state ----------------------------------------------------------------------------------------------

void EggGame::SaveState(StateWriter& out) const {
  // LoadState reads these fields back in this same order, so adding or moving one needs a new
  // SavedStateVersion.
  DeviceShell::SaveState(out);
  out.Int(CatcherPosition);
  for (const Chute& c : Chutes) {
    out.Int(c.FrontEgg);
    out.Int(c.RearEgg);
  }
  out.Flag(HalfMiss);
  out.Int(HalfMissTimer);
  out.Flag(BreakSide);
  out.Int(LeftBreak);
  out.Int(RightBreak);
  out.Flag(Blink);
  out.Int(Turn);
}

void EggGame::LoadState(StateReader& in) {
  DeviceShell::LoadState(in);
  in.Int(CatcherPosition, UpLeft, DownRight);
  for (Chute& c : Chutes) {
    // Positions 0 to 6 match the Chute position rules, 6 being fallen off.
    in.Int(c.FrontEgg, 0, 6);
    in.Int(c.RearEgg, 0, 6);
  }
  in.Flag(HalfMiss);
  in.Int(HalfMissTimer, INT32_MIN, INT32_MAX);
  in.Flag(BreakSide);
  in.Int(LeftBreak, 0, 5);
  in.Int(RightBreak, 0, 5);
  in.Flag(Blink);
  in.Int(Turn, 0, 3);
}

}  // namespace lk
