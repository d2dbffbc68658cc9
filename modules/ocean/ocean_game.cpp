// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "modules/ocean/ocean_game.h"

namespace lk {

using namespace ocean;

OceanGame::OceanGame(std::span<uint8_t> segments)
    : DeviceShell(Layout(), {{LUMATIK_BUTTON_LEFT, ClockSetting::Hours}, {LUMATIK_BUTTON_RIGHT, ClockSetting::Minutes}},
                  segments) {}

// The shell's reset runs first, then every OceanGame field returns to its default.
void OceanGame::Reset() {
  DeviceShell::Reset();
  DiverPos = 0;
  BoatTimer = 0;
  Carrying = false;
  Tentacles.fill(0);
  GameOverBlink = false;
  TentacleTurn = 0;
  GrabCooldown = 0;
}

int32_t OceanGame::StepDelay() const {
  // Game 0 starts at 220 ms and any other game at 190 ms. Each tens digit of the score takes 10 ms
  // off and each hundred takes 2 ms, so score 157 in game 0 gives 220 - 50 - 2 = 168 ms.
  const int32_t start = Game == 0 ? 220 : 190;
  return start - ((Score % 100) / 10) * 10 - (Score / 100) * 2;
}

void OceanGame::RunGameMode() {
  if (Mode >= Caught1 && Mode <= Caught9) return DoCaught();
  if (Mode >= DemoCaught1 && Mode <= DemoCaught9) return DoDemoCaught();
  if (Mode >= Bonus1 && Mode <= Bonus5) return DoBonus();
  switch (Mode) {
    case Play: return DoPlay();
    case Ready: return DoReady();
    case DemoNewDiver: return DoDemoNewDiver();
    case Grab1:
    case Grab2: return DoGrab();
    case Deposit1:
    case Deposit2:
    case Deposit3: return DoDeposit();
    case DemoGrab1:
    case DemoGrab2:
    case DemoGrab3: return DoDemoSequence(DemoGrab3, true);
    case DemoDeposit1:
    case DemoDeposit2:
    case DemoDeposit3: return DoDemoSequence(DemoDeposit3, false);
    case GameOver: return DoGameOver();
    default: return;
  }
}

// --- Demonstration -------------------------------------------------------------------------------------------

void OceanGame::DemoStep() {
  // The demonstration diver walks out empty-handed to position 5 and grabs, then walks back with
  // gold and boards from position 1 to deposit.
  if (!Carrying) {
    if (DiverPos == Positions) {
      Mode = DemoGrab1;
    } else {
      ++DiverPos;
    }
  } else if (DiverPos == 1) {
    DiverPos = 0;
    Mode = DemoDeposit1;
  } else {
    --DiverPos;
  }
  Timer = 0;
  // When the step started a grab or deposit, Mode is no longer Clock, so the step ends here with
  // Timer at 0 and no tentacle pass.
  if (Mode != Clock) return;
  if (TentaclePass(DemoCaught1)) return;
  UpdateDisplay();
  Timer = 1000;
}

// DemoGrab1 to DemoGrab3 and DemoDeposit1 to DemoDeposit3: one picture a second; after the last the diver
// carries gold (grab) or none (deposit), and the demonstration goes on.
void OceanGame::DoDemoSequence(int32_t lastMode, bool carryingAfter) {
  if (HandleModeButtons() || TimerRunning()) return;
  if (Mode == lastMode) {
    Carrying = carryingAfter;
    UpdateDisplay();
    Mode = Clock;
  } else {
    UpdateDisplay();
    ++Mode;
  }
  Timer = 1000;
}

void OceanGame::DoDemoCaught() {
  if (HandleModeButtons() || TimerRunning()) return;
  UpdateDisplay();
  if (Mode == DemoCaught9) {
    ++Misses;
    // The third miss ends the demonstration at ClockReturn; earlier misses bring a new diver.
    Mode = Misses < 3 ? DemoNewDiver : ClockReturn;
  } else {
    ++Mode;
  }
  Timer = 1000;
}

void OceanGame::DoDemoNewDiver() {
  if (HandleModeButtons() || TimerRunning()) return;
  DiverPos = 0;
  Carrying = false;
  UpdateDisplay();
  Mode = Clock;
  Timer = 1000;
}

void OceanGame::ResetPlayfieldForClock() {
  Misses = 0;
  DiverPos = 0;
  Carrying = false;
  HideTentacles();
}

// --- Starting a game -----------------------------------------------------------------------------------------

void OceanGame::ResetPlayfieldForGame() {
  GrabCooldown = 0;
  DiverPos = 0;
  // BoatTimer counts play steps. After 30 of them, a diver still in the boat is put at position 1,
  // which takes about 6.6 s at the first 220 ms delay.
  BoatTimer = 30;
  Carrying = false;
  HideTentacles();
  TentacleTurn = 0;
}

void OceanGame::LeaveGameStart() {
  Mode = Ready;
  Timer = StepDelay();
}

void OceanGame::DoReady() {
  if (TimerRunning()) return;
  // Starts the same way as ResetPlayfieldForGame, but the tentacles and TentacleTurn keep their
  // state.
  GrabCooldown = 0;
  DiverPos = 0;
  BoatTimer = 30;
  Carrying = false;
  UpdateDisplay();
  Mode = Play;
  Timer = 250;
}

// --- Play ----------------------------------------------------------------------------------------------------

void OceanGame::DoPlay() {
  bool pressed = HandleMove(LeftKey);
  if (!pressed) pressed = HandleMove(RightKey);
  if (pressed) UpdateDisplay();
  // A move that began a grab or deposit leaves Play, so Timer is cleared and no step runs on this
  // call.
  if (Mode != Play) {
    Timer = 0;
    return;
  }
  if (TimerRunning()) return;
  PlayStep();
}

void OceanGame::PlayStep() {
  if (BoatTimer > 0) {
    --BoatTimer;
    if (BoatTimer == 0 && DiverPos == 0) DiverPos = 1;
  }
  // After a grab sets it to 5, the diver must wait 5 steps before he can grab again.
  if (GrabCooldown > 0) --GrabCooldown;
  Timer = 0;
  if (TentaclePass(Caught1)) return;
  SoundCode = SoundStep;
  UpdateDisplay();
  Timer = StepDelay();
}

void OceanGame::Move(int key) {
  if (key == LeftKey) {
    MoveLeft();
  } else {
    MoveRight();
  }
}

void OceanGame::MoveLeft() {
  // Without gold the diver has no reason to board.
  if (DiverPos == 1 && Carrying) {
    DiverPos = 0;
    Mode = Deposit1;
  } else if (DiverPos > 1) {
    --DiverPos;
  }
}

void OceanGame::MoveRight() {
  // At position 5 a right press grabs once the cooldown is over; Carrying is not checked.
  if (DiverPos == Positions && GrabCooldown == 0) {
    Mode = Grab1;
  } else if (DiverPos < Positions) {
    ++DiverPos;
  }
}

void OceanGame::DoGrab() {
  if (TimerRunning()) return;
  if (Mode == Grab1) {
    UpdateDisplay();
    SoundCode = SoundGold;
    Mode = Grab2;
  } else {
    AddScore(1);
    GrabCooldown = 5;
    UpdateDisplay();
    SoundCode = SoundStep;
    Carrying = true;
    // A grab adds 1 point, so only a score of exactly 200 or 500 brings the bonus.
    Mode = BonusDue(0, 0) ? Bonus1 : Play;
  }
  Timer = StepDelay();
}

void OceanGame::DoDeposit() {
  if (TimerRunning()) return;
  if (Mode != Deposit3) {
    UpdateDisplay();
    SoundCode = SoundGold;
    ++Mode;
    Timer = 250;
    return;
  }
  SoundCode = SoundGold;
  AddScore(3);
  Carrying = false;
  BoatTimer = 30;
  UpdateDisplay();
  // A deposit adds 3 points and can jump past a mark, so the window is 200 to 202 (and 500 to
  // 502): 198 + 3 = 201 still counts.
  Mode = BonusDue(0, 2) ? Bonus1 : Play;
  Timer = StepDelay();
}

// The bonus clears the misses when the score lands in 200 + first..last or 500 + first..last.
bool OceanGame::BonusDue(int32_t first, int32_t last) const {
  if (Misses <= 0) return false;
  for (int32_t mark : {200, 500}) {
    if (Score >= mark + first && Score <= mark + last) return true;
  }
  return false;
}

void OceanGame::DoCaught() {
  if (TimerRunning()) return;
  // Beat 1 plays the catch sound for 760 ms, and beats 2 to 8 last 350 ms each.
  if (Mode == Caught1) {
    SoundCode = SoundCaught;
    UpdateDisplay();
    Mode = Caught2;
    Timer = 760;
    return;
  }
  SoundCode = SoundBeat;
  UpdateDisplay();
  if (Mode != Caught9) {
    ++Mode;
    Timer = 350;
    return;
  }
  // The miss counts only after Caught9. The third miss shows the final picture for 300000 ms,
  // which is five minutes.
  ++Misses;
  if (Misses < 3) {
    Mode = Ready;
    Timer = 410;
    return;
  }
  RecordHighScore();
  Mode = GameOver;
  Timer = 300000;
  UpdateDisplay();
}

void OceanGame::DoBonus() {
  if (TimerRunning()) return;
  // Bonus1 to Bonus5 last 500 ms each, and the misses are cleared only on the last beat.
  if (Mode == Bonus5) Misses = 0;
  UpdateDisplay();
  SoundCode = SoundBeat;
  Mode = Mode == Bonus5 ? Play : Mode + 1;
  Timer = 500;
}

void OceanGame::DoGameOver() {
  if (HandleModeButtons()) return;
  // The final picture blinks once a second, the first time at once.
  if (Timer % 1000 == 0) {
    GameOverBlink = !GameOverBlink;
    UpdateDisplay();
  }
  if (TimerRunning()) return;
  Mode = ClockReturn;
  Timer = 0;
}

// --- Tentacles -----------------------------------------------------------------------------------------------

int32_t OceanGame::Cycle(int32_t index) { return index == 0 || index == 4 ? 5 : 7; }

void OceanGame::HideTentacles() { Tentacles.fill(0); }

bool OceanGame::MoveTentacle(int32_t index, bool move) {
  int32_t& length = Tentacles[static_cast<size_t>(index)];
  const bool reach = DiverPos == index + 1;
  const int32_t full = FullLength(index);
  // Tentacle i guards position i + 1. A tentacle already at full length catches a diver who steps
  // there, even on a pass where it does not move.
  if (length == full && reach) return true;
  if (!move) return false;
  // The counter grows unless Random(5) gives 0 and wraps to 0 after Cycle. With Cycle 5 it runs 0
  // to 5, is at full length at 3, then retracts.
  if (Random(5) != 0) ++length;
  if (length > Cycle(index)) length = 0;
  return length == full && reach;
}

bool OceanGame::TentaclePass(int32_t caughtMode) {
  // Tentacles 1 and 2 share their root: only one of them is out at a time.
  const bool firstOut = Tentacles[0] != 0;
  const bool secondOut = Tentacles[1] != 0;
  int32_t rooted = 0;
  // When exactly one of tentacles 1 and 2 is out, it keeps the root. Otherwise the choice is
  // random.
  if (firstOut && !secondOut) {
    rooted = 0;
  } else if (!firstOut && secondOut) {
    rooted = 1;
  } else {
    rooted = Random(2);
  }
  bool caught = MoveTentacle(rooted, TentacleTurn == rooted);
  // Only the tentacle whose index equals TentacleTurn grows in a pass, so when the turn is 1 while
  // tentacle 0 holds the root, neither of the pair grows. Checking stops at the first catch.
  for (int32_t index = 2; index < TentacleCount && !caught; ++index) caught = MoveTentacle(index, TentacleTurn == index);
  if (caught) {
    UpdateDisplay();
    Mode = caughtMode;
    return true;
  }
  // The turn advances only when nobody was caught.
  TentacleTurn = (TentacleTurn + 1) % TentacleCount;
  return false;
}

// --- Saved state ----------------------------------------------------------------------------------------------

void OceanGame::SaveState(StateWriter& out) const {
  // This field order must match LoadState exactly, after the shell's fields.
  DeviceShell::SaveState(out);
  out.Int(DiverPos);
  out.Int(BoatTimer);
  out.Flag(Carrying);
  for (int32_t t : Tentacles) out.Int(t);
  out.Flag(GameOverBlink);
  out.Int(TentacleTurn);
  out.Int(GrabCooldown);
}

void OceanGame::LoadState(StateReader& in) {
  DeviceShell::LoadState(in);
  // DiverPos must be 0 to 5, each counter 0 to its Cycle, and TentacleTurn 0 to 4. BoatTimer and
  // GrabCooldown accept any value.
  in.Int(DiverPos, 0, Positions);
  in.Int(BoatTimer, INT32_MIN, INT32_MAX);
  in.Flag(Carrying);
  for (size_t i = 0; i < Tentacles.size(); ++i) in.Int(Tentacles[i], 0, Cycle(static_cast<int32_t>(i)));
  in.Flag(GameOverBlink);
  in.Int(TentacleTurn, 0, TentacleCount - 1);
  in.Int(GrabCooldown, INT32_MIN, INT32_MAX);
}

}  // namespace lk
