// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "modules/fire/fire_game.h"

namespace lk {

using namespace fire;

namespace {

// At the millisecond timer the demonstration uses (1000 for one second), this is five minutes of
// the game-over picture before the clock returns.
constexpr int32_t GameOverTimeout = 300000;

}  // namespace

FireGame::FireGame(std::span<uint8_t> segments) : DeviceShell(Layout(), MovementKeys(), segments) {}

void FireGame::Reset() {
  DeviceShell::Reset();
  FiremenPosition = FiremenLeft;
  ClearJumpers();
  FallenAt = 0;
  CurrentJumper = 0;
  Flicker.fill(false);
}

// --- Shell hooks ----------------------------------------------------------------------------------------------

void FireGame::Move(int key) {
  if (key == LeftKey && FiremenPosition > FiremenLeft) --FiremenPosition;
  if (key == RightKey && FiremenPosition < FiremenRight) ++FiremenPosition;
}

void FireGame::RunGameMode() {
  switch (Mode) {
    case Ready: DoReady(); return;
    case Play: DoPlay(); return;
    case Bounce: DoBounce(); return;
    // A miss blinks the fallen figure: shown 500 ms, hidden 250, shown 250, hidden 250, and then
    // the miss is counted. The blink works because each DoFallen draws its current mode's picture
    // before it switches.
    case Fallen1: DoFallen(Fallen2, 500); return;
    case Fallen2: DoFallen(Fallen3, 250); return;
    case Fallen3: DoFallen(Fallen4, 250); return;
    case Fallen4: DoFallen(MissCount, 250); return;
    case MissCount: DoMissCount(); return;
    // With misses on the board, the miss marks blink off and on in 500 ms steps, and Bonus5 clears
    // Misses before play resumes.
    case Bonus1: DoBonus(Bonus2); return;
    case Bonus2: DoBonus(Bonus3); return;
    case Bonus3: DoBonus(Bonus4); return;
    case Bonus4: DoBonus(Bonus5); return;
    case Bonus5: DoBonus(Play); return;
    case GameOver: DoGameOver(); return;
    default: return;
  }
}

// The demonstration moves one jumper a second while the firemen wander; a jumper they miss shows fallen for
// that one second.
void FireGame::DemoStep() {
  for (int32_t slot = 0; slot < JumperSlots; ++slot) AdvanceDemoJumper(slot, slot == CurrentJumper);
  NextJumper();
  for (int32_t slot = 0; slot < JumperSlots; ++slot) LaunchDemo(slot);
  if (FiremenPosition != FiremenMiddle) {
    FiremenPosition = FiremenMiddle;
  } else {
    FiremenPosition = Random(2) == 0 ? FiremenLeft : FiremenRight;
  }
  DrawFlicker();
  UpdateDisplay();
  FallenAt = 0;
  Timer = 1000;
}

void FireGame::ResetPlayfieldForClock() {
  ClearJumpers();
  FallenAt = 0;
  FiremenPosition = FiremenMiddle;
}

void FireGame::ResetPlayfieldForGame() {
  FiremenPosition = FiremenLeft;
  ClearJumpers();
  FallenAt = 0;
}

void FireGame::LeaveGameStart() {
  Mode = Ready;
  Timer = 250;
}

// --- Game modes -----------------------------------------------------------------------------------------------

void FireGame::DoReady() {
  if (TimerRunning()) return;
  UpdateDisplay();
  SoundCode = SoundStart;
  Mode = Play;
  Timer = StepDelay();
}

void FireGame::DoPlay() {
  // The || stops at the first key that moves, so at most one move is taken per call. Moves are
  // taken on every call, but the jumpers advance only when the timer has run out.
  const bool moved = HandleMove(LeftKey) || HandleMove(RightKey);
  if (moved) UpdateDisplay();
  if (TimerRunning()) return;
  PlayStep();
}

void FireGame::PlayStep() {
  DrawFlicker();
  // A caught jumper comes first: the step switches to Bounce and no jumper advances, so nobody can
  // fall in this step.
  for (int32_t position : Jumpers) {
    if (position != 0 && IsCaughtAt(position)) {
      UpdateDisplay();
      SoundCode = SoundCatch;
      Mode = Bounce;
      Timer = StepDelay();
      return;
    }
  }
  // Only the slot whose turn it is moves. If it falls, AdvanceJumper sets Mode to Fallen1, and the
  // check at the end then leaves Timer at 0.
  for (int32_t slot = 0; slot < JumperSlots; ++slot) AdvanceJumper(slot, slot == CurrentJumper);
  NextJumper();
  // Launching after the advance lets a jumper that just left 1 to 3 free the start. Once a slot
  // gets 1 or 2, CanLaunch blocks the rest, so at most one jumper launches per step.
  for (int32_t slot = 0; slot < JumperSlots; ++slot) Launch(slot);
  UpdateDisplay();
  SoundCode = SoundStep;
  if (Mode == Play) Timer = StepDelay();
}

// One point per bounce step, however many jumpers bounce in it.
void FireGame::DoBounce() {
  if (TimerRunning()) return;
  for (int32_t slot = 0; slot < JumperSlots; ++slot) BounceIfCaught(slot);
  AddScore(1);
  UpdateDisplay();
  const bool bonusScore = Score == 200 || Score == 500;
  // The bonus comes only when the score lands exactly on 200 or 500 with a miss to clear.
  Mode = bonusScore && Misses > 0 ? Bonus1 : Play;
  Timer = StepDelay();
}

void FireGame::DoFallen(int32_t next, int32_t wait) {
  if (TimerRunning()) return;
  SoundCode = SoundBeat;
  UpdateDisplay();
  Mode = next;
  Timer = wait;
}

void FireGame::DoMissCount() {
  if (TimerRunning()) return;
  SoundCode = SoundBeat;
  ++Misses;
  UpdateDisplay();
  // Ready keeps the surviving jumpers in their slots; its picture leaves them out until Play draws
  // them again.
  if (Misses < 3) {
    Mode = Ready;
    Timer = 500;
    return;
  }
  RecordHighScore();
  Mode = GameOver;
  Timer = GameOverTimeout;
  UpdateDisplay();
}

void FireGame::DoBonus(int32_t next) {
  if (TimerRunning()) return;
  if (Mode == Bonus5) Misses = 0;
  UpdateDisplay();
  SoundCode = SoundBeat;
  Mode = next;
  Timer = 500;
}

void FireGame::DoGameOver() {
  if (HandleModeButtons()) return;
  const bool moved = HandleMove(LeftKey) || HandleMove(RightKey);
  if (moved) UpdateDisplay();
  if (TimerRunning()) return;
  Mode = ClockReturn;
  Timer = 0;
}

// --- Game routines --------------------------------------------------------------------------------------------

bool FireGame::IsMissAt(int32_t position) const {
  // True only on a bounce point the firemen are not under; other positions, 0 included, are
  // neither a miss nor a catch.
  return (position == LeftBounce && FiremenPosition != FiremenLeft) ||
         (position == MiddleBounce && FiremenPosition != FiremenMiddle) ||
         (position == RightBounce && FiremenPosition != FiremenRight);
}

bool FireGame::IsCaughtAt(int32_t position) const {
  return (position == LeftBounce && FiremenPosition == FiremenLeft) ||
         (position == MiddleBounce && FiremenPosition == FiremenMiddle) ||
         (position == RightBounce && FiremenPosition == FiremenRight);
}

void FireGame::BounceIfCaught(int32_t slot) {
  int32_t& position = Jumpers[static_cast<size_t>(slot)];
  if (IsCaughtAt(position)) ++position;
}

int32_t FireGame::CountJumpers() const {
  int32_t count = 0;
  for (int32_t position : Jumpers) count += position != 0 ? 1 : 0;
  return count;
}

bool FireGame::AnyJumperBetween(int32_t first, int32_t last) const {
  for (int32_t position : Jumpers) {
    if (position >= first && position <= last) return true;
  }
  return false;
}

bool FireGame::CanLaunchDemo() const { return CountJumpers() < JumperSlots && !AnyJumperBetween(1, 3); }

// As many jumpers as the tens digit of the score plus one, at most nine.
bool FireGame::CanLaunch() const {
  // At score 37 the tens digit is 3, so up to four jumpers are allowed. At score 123, 12 % 10 + 1
  // = 3. The tens digit alone could allow ten, so JumperSlots holds it to nine.
  return CountJumpers() < (Score / 10) % 10 + 1 && CountJumpers() < JumperSlots && !AnyJumperBetween(1, 3);
}

// A far jumper moves to 4 next, so positions 4 and 5 must also be clear.
bool FireGame::CanLaunchFar() const { return CanLaunch() && !AnyJumperBetween(1, 5); }

void FireGame::Launch(int32_t slot) {
  int32_t& position = Jumpers[static_cast<size_t>(slot)];
  if (position != 0 || !CanLaunch()) return;
  // Game 0 always starts near; otherwise a coin flip decides, and a blocked far start leaves this
  // slot empty for the step.
  if (Game == 0 || Random(2) == 0) {
    position = NearStart;
  } else if (CanLaunchFar()) {
    position = FarStart;
  }
}

void FireGame::LaunchDemo(int32_t slot) {
  int32_t& position = Jumpers[static_cast<size_t>(slot)];
  if (position == 0 && CanLaunchDemo()) position = NearStart;
}

void FireGame::AdvanceJumper(int32_t slot, bool turn) {
  if (!turn) return;
  int32_t& position = Jumpers[static_cast<size_t>(slot)];
  if (IsMissAt(position)) {
    Fall(position);
    UpdateDisplay();
    Mode = Fallen1;
    Timer = 0;
    return;
  }
  MoveAlongPath(position);
}

void FireGame::AdvanceDemoJumper(int32_t slot, bool turn) {
  if (!turn) return;
  int32_t& position = Jumpers[static_cast<size_t>(slot)];
  if (IsMissAt(position)) {
    Fall(position);
    return;
  }
  MoveAlongPath(position);
}

void FireGame::Fall(int32_t& position) {
  // Only called after IsMissAt, so position is a bounce point: 6 gives 1, 14 gives 2 and 20 gives
  // 3.
  FallenAt = position == LeftBounce ? 1 : (position == MiddleBounce ? 2 : 3);
  position = 0;
}

// From the second start position straight to 4; after the last position the jumper leaves the screen.
void FireGame::MoveAlongPath(int32_t& position) {
  if (position == FarStart) {
    position = 4;
  } else if (position != 0) {
    // 22 goes to 23, and 23 goes to 24 % 24 = 0, which frees the slot. Near start 2 goes to 3.
    position = (position + 1) % (LastPosition + 1);
  }
}

void FireGame::NextJumper() {
  const int32_t start = CurrentJumper;
  do {
    // Skips empty slots and stops back at the start slot when all others are empty, even if that
    // slot is empty too. From 8 with only slot 2 filled it visits 0, 1 and 2.
    CurrentJumper = (CurrentJumper + 1) % JumperSlots;
  } while (Jumpers[static_cast<size_t>(CurrentJumper)] == 0 && CurrentJumper != start);
}

void FireGame::ClearJumpers() { Jumpers.fill(0); }

void FireGame::DrawFlicker() {
  for (bool& on : Flicker) on = Random(2) == 0;
}

// 10 ms faster per ten points within each hundred and per hundred, down to 20 ms from 900 on.
int32_t FireGame::StepDelay() const {
  if (Score >= 900) return 20;
  // Score 345 gives 200 - 40 - 30 = 130 ms; score 899 gives 200 - 90 - 80 = 30 ms.
  return 200 - ((Score % 100) / 10) * 10 - (Score / 100) * 10;
}

// --- Saved state ----------------------------------------------------------------------------------------------

void FireGame::SaveState(StateWriter& out) const {
  // These fields follow the shell's in a fixed order that LoadState reads back, and changing that
  // order calls for a new SavedStateVersion.
  DeviceShell::SaveState(out);
  out.Int(FiremenPosition);
  for (int32_t j : Jumpers) out.Int(j);
  out.Int(FallenAt);
  out.Int(CurrentJumper);
  for (bool f : Flicker) out.Flag(f);
}

void FireGame::LoadState(StateReader& in) {
  DeviceShell::LoadState(in);
  // Each value is read with the range the game indexes with: CurrentJumper 0 to 8 for Jumpers, and
  // FallenAt 0 to 3 for the fallen segments.
  in.Int(FiremenPosition, FiremenLeft, FiremenRight);
  for (int32_t& j : Jumpers) in.Int(j, 0, LastPosition);
  in.Int(FallenAt, 0, 3);
  in.Int(CurrentJumper, 0, JumperSlots - 1);
  for (bool& f : Flicker) in.Flag(f);
}

}  // namespace lk
