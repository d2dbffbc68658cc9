/*
 * Runs the fire-rescue catching game on the device shell: firemen at three places must be under
 * each jumper when it reaches one of three bounce points on a 23-position path. The shell calls
 * RunGameMode, which dispatches on Mode. Each handler waits until TimerRunning is false, acts,
 * then sets the next Mode and Timer, so modes chain through timed steps. The jumper slots,
 * CurrentJumper, FiremenPosition, FallenAt and Flicker are shared with the shell's Score, Misses
 * and SoundCode, and UpdateDisplay turns them into segments for the current Mode.
 */
#include "modules/fire/fire_rescue.h"

namespace lk {

namespace {

// Segment numbers of the device's face.
constexpr int32_t SegGameA = 0;
constexpr int32_t SegGameB = 1;
constexpr int32_t SegAm = 2;
constexpr int32_t SegPm = 3;
constexpr int32_t SegLead = 4;
constexpr int32_t SegColon = 5;
constexpr int32_t SegMissLabel = 6;
constexpr int32_t SegAlarm = 7;
constexpr int32_t SegBell1 = 8;
constexpr int32_t SegBell2 = 9;
constexpr int32_t SegMiss1 = 10;
// The miss marks are out of order: the third mark is segment 11 and the second is segment 12.
constexpr int32_t SegMiss3 = 11;
constexpr int32_t SegMiss2 = 12;
constexpr int32_t SegD1 = 13;
constexpr int32_t SegD2 = 20;
constexpr int32_t SegD3 = 27;
constexpr int32_t SegFlicker = 34;     // 34..37
constexpr int32_t SegFallen = 38;      // 38..40: left, middle, right bounce point
constexpr int32_t SegFiremen = 41;     // 41..43: left, middle, right
constexpr int32_t SegJumperAt2 = 44;
constexpr int32_t SegJumperAt1 = 45;
// JumperSegment adds this to positions 3 and up, so 3 gives 46 and 23 gives 66.
constexpr int32_t JumperSegmentOffset = 43;  // positions 3..23 are segments 46..66

// The path.
constexpr int32_t FarStart = 1;
// Far start 1 jumps straight to 4, while near start 2 walks on to 3; the jumper leaves after
// LastPosition.
constexpr int32_t NearStart = 2;
constexpr int32_t LastPosition = 23;
constexpr int32_t LeftBounce = 6;
constexpr int32_t MiddleBounce = 14;
constexpr int32_t RightBounce = 20;

constexpr int32_t FiremenLeft = 0;
constexpr int32_t FiremenMiddle = 1;
constexpr int32_t FiremenRight = 2;

// Sound codes.
constexpr int32_t SoundStep = 1;
constexpr int32_t SoundCatch = 2;
constexpr int32_t SoundBeat = 3;
constexpr int32_t SoundStart = 4;

constexpr int32_t KeyLeft = 0;
constexpr int32_t KeyRight = 1;

constexpr int32_t GameOverTimeout = 300000;

std::array<int32_t, 7> DigitSegments(int32_t first) {
  return {first, first + 1, first + 2, first + 3, first + 4, first + 5, first + 6};
}

std::vector<int32_t> GameSegmentList() {
  std::vector<int32_t> list;
  for (int32_t s = 0; s < TFIRERESCUE::SegmentCount; ++s) {
    // Leaves out the clock group (2 to 5 and 13 to 33), so 42 segments remain. TimeSet lights all
    // of them, and the other full redraws clear them.
    const bool digitGroup = (s >= SegAm && s <= SegColon) || (s >= SegD1 && s < SegFlicker);
    if (!digitGroup) list.push_back(s);
  }
  return list;
}

const ShellLayout& FireLayout() {
  using M = TFIRERESCUE;
  // Built once on first call and shared by reference. The alarm rows are indexed by alarm state,
  // with ringing alternating the two bells.
  static const ShellLayout layout{
      .segmentCount = M::SegmentCount,
      .clockReturnMode = M::ClockReturn,
      .idleModes = Modes({TimeSet, Clock, AlarmSet, M::ClockReturn, M::GameOver}),
      .playModes = Modes({M::Ready, M::Play}),
      .movementModes = Modes({M::Play, M::GameOver}),
      .digits = {SegAm, SegPm, SegLead, SegColon, DigitSegments(SegD1), DigitSegments(SegD2), DigitSegments(SegD3)},
      .alarm = {{SegAlarm, SegBell1, SegBell2},
                {{{}, {SegAlarm, SegBell1}, {SegAlarm, SegBell1}, {SegAlarm, SegBell2}, {SegAlarm, SegBell1}}}},
      .gameSegments = GameSegmentList(),
  };
  return layout;
}

int32_t JumperSegment(int32_t position) {
  if (position == NearStart) return SegJumperAt2;
  if (position == FarStart) return SegJumperAt1;
  return position + JumperSegmentOffset;
}

}  // namespace

// Left is movement key 0 and Right is key 1, the indexes Move and HandleMove use as KeyLeft and
// KeyRight.
TFIRERESCUE::TFIRERESCUE(std::span<uint8_t> segments)
    : TDeviceShell(FireLayout(),
                   {MovementKey{LUMATIK_BUTTON_LEFT, ClockSetting::Hours},
                    MovementKey{LUMATIK_BUTTON_RIGHT, ClockSetting::Minutes}},
                   segments) {}

void TFIRERESCUE::Reset() {
  TDeviceShell::Reset();
  FiremenPosition = FiremenLeft;
  ClearJumpers();
  FallenAt = 0;
  CurrentJumper = 0;
  Flicker.fill(false);
}

// --- Shell hooks ----------------------------------------------------------------------------------------------

void TFIRERESCUE::Move(int key) {
  if (key == KeyLeft && FiremenPosition > FiremenLeft) --FiremenPosition;
  if (key == KeyRight && FiremenPosition < FiremenRight) ++FiremenPosition;
}

void TFIRERESCUE::RunGameMode() {
  switch (Mode) {
    case Ready: DoReady(); return;
    case Play: DoPlay(); return;
    case Bounce: DoBounce(); return;
    // A miss blinks the fallen figure: shown 500 ms, hidden 250, shown 250, hidden 250. This works
    // because each DoFallen draws its own mode's picture before moving on; the miss is counted
    // afterwards.
    case Fallen1: DoFallen(Fallen2, 500); return;
    case Fallen2: DoFallen(Fallen3, 250); return;
    case Fallen3: DoFallen(Fallen4, 250); return;
    case Fallen4: DoFallen(MissCount, 250); return;
    case MissCount: DoMissCount(); return;
    // The bonus blinks the miss marks off and on in 500 ms steps, and Bonus5 also clears Misses
    // before play resumes.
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
void TFIRERESCUE::DemoStep() {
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

void TFIRERESCUE::ClearPlayfieldForClock() {
  ClearJumpers();
  FallenAt = 0;
  FiremenPosition = FiremenMiddle;
}

void TFIRERESCUE::StartPlayfield() {
  FiremenPosition = FiremenLeft;
  ClearJumpers();
  FallenAt = 0;
}

void TFIRERESCUE::LeaveGameStart() {
  Mode = Ready;
  Timer = 250;
}

// --- Game modes -----------------------------------------------------------------------------------------------

void TFIRERESCUE::DoReady() {
  if (TimerRunning()) return;
  UpdateDisplay();
  SoundCode = SoundStart;
  Mode = Play;
  Timer = StepDelay();
}

void TFIRERESCUE::DoPlay() {
  // The || stops at the first key that moves, so at most one move is taken per call. Moves are
  // taken on every call, and the jumpers advance only when the timer runs out.
  const bool moved = HandleMove(KeyLeft) || HandleMove(KeyRight);
  if (moved) UpdateDisplay();
  if (TimerRunning()) return;
  PlayStep();
}

void TFIRERESCUE::PlayStep() {
  DrawFlicker();
  // A caught jumper takes priority: the step switches to Bounce before any jumper advances, so
  // nobody falls in this step.
  for (int32_t position : Jumpers) {
    if (position != 0 && IsCaughtAt(position)) {
      UpdateDisplay();
      SoundCode = SoundCatch;
      Mode = Bounce;
      Timer = StepDelay();
      return;
    }
  }
  // Only the jumper whose turn it is moves. If it falls, Mode becomes Fallen1 with Timer 0, and
  // the check at the end leaves that timer alone.
  for (int32_t slot = 0; slot < JumperSlots; ++slot) AdvanceJumper(slot, slot == CurrentJumper);
  NextJumper();
  // Launching after the advance lets a jumper leaving 1 to 3 free the start. Once a slot gets 1 or
  // 2, CanLaunch blocks the rest, so at most one jumper launches per step.
  for (int32_t slot = 0; slot < JumperSlots; ++slot) Launch(slot);
  UpdateDisplay();
  SoundCode = SoundStep;
  if (Mode == Play) Timer = StepDelay();
}

// One point per bounce step, however many jumpers bounce in it.
void TFIRERESCUE::DoBounce() {
  if (TimerRunning()) return;
  // Each caught jumper steps one past its bounce point (14 goes to 15), so it is off the bounce
  // point in the next Play step.
  for (int32_t slot = 0; slot < JumperSlots; ++slot) BounceIfCaught(slot);
  AddScore(1);
  UpdateDisplay();
  const bool bonusScore = Score == 200 || Score == 500;
  // Landing exactly on 200 or 500 with at least one miss starts the bonus; otherwise play resumes.
  Mode = bonusScore && Misses > 0 ? Bonus1 : Play;
  Timer = StepDelay();
}

void TFIRERESCUE::DoFallen(int32_t next, int32_t wait) {
  if (TimerRunning()) return;
  SoundCode = SoundBeat;
  UpdateDisplay();
  Mode = next;
  Timer = wait;
}

void TFIRERESCUE::DoMissCount() {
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

void TFIRERESCUE::DoBonus(int32_t next) {
  if (TimerRunning()) return;
  if (Mode == Bonus5) Misses = 0;
  UpdateDisplay();
  SoundCode = SoundBeat;
  Mode = next;
  Timer = 500;
}

void TFIRERESCUE::DoGameOver() {
  if (HandleModeButtons()) return;
  const bool moved = HandleMove(KeyLeft) || HandleMove(KeyRight);
  if (moved) UpdateDisplay();
  if (TimerRunning()) return;
  Mode = ClockReturn;
  Timer = 0;
}

// --- Game routines --------------------------------------------------------------------------------------------

bool TFIRERESCUE::IsMissAt(int32_t position) const {
  // True only on a bounce point the firemen are not under; other positions, 0 included, are
  // neither a miss nor a catch.
  return (position == LeftBounce && FiremenPosition != FiremenLeft) ||
         (position == MiddleBounce && FiremenPosition != FiremenMiddle) ||
         (position == RightBounce && FiremenPosition != FiremenRight);
}

bool TFIRERESCUE::IsCaughtAt(int32_t position) const {
  return (position == LeftBounce && FiremenPosition == FiremenLeft) ||
         (position == MiddleBounce && FiremenPosition == FiremenMiddle) ||
         (position == RightBounce && FiremenPosition == FiremenRight);
}

void TFIRERESCUE::BounceIfCaught(int32_t slot) {
  int32_t& position = Jumpers[static_cast<size_t>(slot)];
  if (IsCaughtAt(position)) ++position;
}

int32_t TFIRERESCUE::CountJumpers() const {
  int32_t count = 0;
  for (int32_t position : Jumpers) count += position != 0 ? 1 : 0;
  return count;
}

bool TFIRERESCUE::AnyJumperBetween(int32_t first, int32_t last) const {
  for (int32_t position : Jumpers) {
    if (position >= first && position <= last) return true;
  }
  return false;
}

// The demonstration has no score limit: a free slot and no jumper at 1 to 3 are enough.
bool TFIRERESCUE::CanLaunchDemo() const { return CountJumpers() < JumperSlots && !AnyJumperBetween(1, 3); }

// As many jumpers as the tens digit of the score plus one, at most nine.
bool TFIRERESCUE::CanLaunch() const {
  // At score 37 the tens digit is 3, so up to four jumpers are allowed. At score 123, 12 % 10 + 1
  // = 3. The tens digit alone allows up to ten, so JumperSlots holds it to nine.
  return CountJumpers() < (Score / 10) % 10 + 1 && CountJumpers() < JumperSlots && !AnyJumperBetween(1, 3);
}

// A far jumper lands on 4 next, so positions 4 and 5 must also be clear.
bool TFIRERESCUE::CanLaunchFar() const { return CanLaunch() && !AnyJumperBetween(1, 5); }

void TFIRERESCUE::Launch(int32_t slot) {
  int32_t& position = Jumpers[static_cast<size_t>(slot)];
  if (position != 0 || !CanLaunch()) return;
  // Game 0 always starts near; otherwise a coin flip decides, and a blocked far start leaves this
  // slot empty.
  if (Game == 0 || Random(2) == 0) {
    position = NearStart;
  } else if (CanLaunchFar()) {
    position = FarStart;
  }
}

void TFIRERESCUE::LaunchDemo(int32_t slot) {
  int32_t& position = Jumpers[static_cast<size_t>(slot)];
  if (position == 0 && CanLaunchDemo()) position = NearStart;
}

void TFIRERESCUE::AdvanceJumper(int32_t slot, bool turn) {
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

void TFIRERESCUE::AdvanceDemoJumper(int32_t slot, bool turn) {
  if (!turn) return;
  int32_t& position = Jumpers[static_cast<size_t>(slot)];
  if (IsMissAt(position)) {
    Fall(position);
    return;
  }
  MoveAlongPath(position);
}

void TFIRERESCUE::Fall(int32_t& position) {
  // Only called after IsMissAt, so position is a bounce point: 6 gives 1, 14 gives 2 and 20 gives
  // 3.
  FallenAt = position == LeftBounce ? 1 : (position == MiddleBounce ? 2 : 3);
  position = 0;
}

// From the second start position straight to 4; after the last position the jumper leaves the screen.
void TFIRERESCUE::MoveAlongPath(int32_t& position) {
  if (position == FarStart) {
    position = 4;
  } else if (position != 0) {
    // 22 goes to 23, and 23 goes to 24 % 24 = 0, which frees the slot. Near start 2 goes to 3.
    position = (position + 1) % (LastPosition + 1);
  }
}

void TFIRERESCUE::NextJumper() {
  const int32_t start = CurrentJumper;
  do {
    // Skips empty slots and stops back at the start slot when all others are empty. From 8 with
    // only slot 2 filled it visits 0, 1 and 2.
    CurrentJumper = (CurrentJumper + 1) % JumperSlots;
  } while (Jumpers[static_cast<size_t>(CurrentJumper)] == 0 && CurrentJumper != start);
}

void TFIRERESCUE::ClearJumpers() { Jumpers.fill(0); }

void TFIRERESCUE::DrawFlicker() {
  for (bool& on : Flicker) on = Random(2) == 0;
}

// 10 ms faster per ten points within each hundred and per hundred, down to 20 ms from 900 on.
int32_t TFIRERESCUE::StepDelay() const {
  if (Score >= 900) return 20;
  // Score 345 gives 200 - 40 - 30 = 130 ms; score 899 gives 30 ms, the last value before the 20 ms
  // floor.
  return 200 - ((Score % 100) / 10) * 10 - (Score / 100) * 10;
}

// --- Display --------------------------------------------------------------------------------------------------

void TFIRERESCUE::UpdateDisplay() {
  switch (Mode) {
    case TimeSet:
      // The clock-setting picture lights every playfield segment under the time.
      SetGameSegments(true);
      ShowTime(Hours, Minutes);
      return;
    case Clock:
    case ClockReturn:
      SetGameSegments(false);
      ShowAlarm();
      ShowTime(Hours, Minutes);
      ShowFiremen();
      ShowJumpers();
      ShowFallenJumper();
      ShowFlicker();
      return;
    case AlarmSet:
    case TimeKey:
      SetGameSegments(false);
      ShowTime(AlarmHours, AlarmMinutes);
      ShowAlarm();
      return;
    case GameStart:
      SetGameSegments(false);
      ShowAlarm();
      ShowNumber(CurrentHighScore());
      ShowFiremen();
      ShowGameMark();
      return;
    case Ready:
      SetGameSegments(false);
      ShowAlarm();
      ShowNumber(Score);
      ShowFiremen();
      ShowGameMark();
      ShowMissMarks();
      ShowFlicker();
      return;
    case Play:
    case Bounce:
    case GameOver:
      SetGameSegments(false);
      ShowAlarm();
      ShowNumber(Score);
      ShowFiremen();
      ShowGameMark();
      ShowMissMarks();
      ShowJumpers();
      ShowFlicker();
      return;
    case Fallen1:
    case Fallen3:
      // The fallen and bonus modes draw over the previous picture without clearing, so each step
      // only switches the fallen figure or the miss marks.
      ShowAlarm();
      ShowFallenJumper();
      return;
    case Fallen2:
    case Fallen4:
      ShowAlarm();
      HideFallenJumpers();
      return;
    case MissCount:
    case Bonus2:
    case Bonus4:
      ShowAlarm();
      ShowMissMarks();
      return;
    case Bonus1:
    case Bonus3:
    case Bonus5:
      ShowAlarm();
      HideMissMarks();
      return;
    default:
      return;
  }
}

void TFIRERESCUE::ShowFiremen() {
  // Exactly one of segments 41 to 43 is lit: middle (1) lights 42.
  for (int32_t p = FiremenLeft; p <= FiremenRight; ++p) Set(SegFiremen + p, p == FiremenPosition);
}

void TFIRERESCUE::ShowGameMark() {
  Set(SegGameA, Game == 0);
  Set(SegGameB, Game == 1);
}

void TFIRERESCUE::ShowMissMarks() {
  // With two misses the label, segment 10 and segment 12 are lit, and segment 11 is off.
  Set(SegMissLabel, Misses >= 1);
  Set(SegMiss1, Misses >= 1);
  Set(SegMiss2, Misses >= 2);
  Set(SegMiss3, Misses >= 3);
}

void TFIRERESCUE::HideMissMarks() {
  for (int32_t s : {SegMissLabel, SegMiss1, SegMiss2, SegMiss3}) Set(s, false);
}

// Only switches segments on: the callers have cleared the game segments first.
void TFIRERESCUE::ShowJumpers() {
  for (int32_t position : Jumpers) {
    // Empty slots (0) are skipped, and two jumpers on one position share a segment.
    if (position >= FarStart && position <= LastPosition) Set(JumperSegment(position), true);
  }
}

void TFIRERESCUE::ShowFallenJumper() {
  if (FallenAt >= 1 && FallenAt <= 3) Set(SegFallen + FallenAt - 1, true);
}

void TFIRERESCUE::HideFallenJumpers() {
  for (int32_t s = SegFallen; s < SegFallen + 3; ++s) Set(s, false);
}

void TFIRERESCUE::ShowFlicker() {
  for (size_t i = 0; i < Flicker.size(); ++i) Set(SegFlicker + static_cast<int32_t>(i), Flicker[i]);
}

}  // namespace lk
