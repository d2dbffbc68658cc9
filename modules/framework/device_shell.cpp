// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "device_shell.h"

namespace lk {

const std::array<std::array<uint8_t, 7>, 11> DigitTable = {{
    {1, 1, 1, 1, 1, 1, 0},  // 0
    {0, 1, 1, 0, 0, 0, 0},  // 1
    {1, 1, 0, 1, 1, 0, 1},  // 2
    {1, 1, 1, 1, 0, 0, 1},  // 3
    {0, 1, 1, 0, 0, 1, 1},  // 4
    {1, 0, 1, 1, 0, 1, 1},  // 5
    {1, 0, 1, 1, 1, 1, 1},  // 6
    {1, 1, 1, 0, 0, 0, 0},  // 7
    {1, 1, 1, 1, 1, 1, 1},  // 8
    {1, 1, 1, 1, 0, 1, 1},  // 9
    {0, 0, 0, 0, 0, 0, 0},  // blank
}};

// Numbers a digit's seven segments consecutively: first = 20 gives segments 20 to 26 for a to g.
std::array<int32_t, 7> DigitSegmentsFrom(int32_t first) {
  return {first, first + 1, first + 2, first + 3, first + 4, first + 5, first + 6};
}

// Each mode must be 0 to 63, because bitset::set throws std::out_of_range for a larger index, and
// a negative int32_t converts to a huge size_t.
ModeSet Modes(std::initializer_list<int32_t> modes) {
  ModeSet set;
  for (int32_t m : modes) set.set(static_cast<size_t>(m));
  return set;
}

// Only a reference to the layout is kept, so the layout must outlive the shell. Set and Lit index
// the segments view directly by segment number.
DeviceShell::DeviceShell(const ShellLayout& layout, std::vector<MovementKey> keys, std::span<uint8_t> segments)
    : layout_(layout), keys_(std::move(keys)), segments_(segments) {}

// Clears the button flags and each key's held and latch flags after the base chain has restored
// clock, alarm and scores. The random generator keeps its state.
void DeviceShell::Reset() {
  TSCOREGAME::Reset();
  ButtonGameA = ButtonGameB = ButtonTime = ButtonAlarm = ButtonReset = false;
  for (MovementKey& k : keys_) {
    k.held = false;
    k.latch = false;
  }
}

// The sound code is cleared before the step, so the answer carries only a sound set during this
// step, such as the alarm sound from ProcessAlarm.
int32_t DeviceShell::Iterate(uint32_t buttons) {
  SoundCode = LUMATIK_NO_SOUND;
  SetFromButtons(buttons);
  Step();
  return SoundCode;
}

// LoadState reads these values in exactly this order, so the two lists must change together.
void DeviceShell::SaveState(StateWriter& out) const {
  for (int32_t v : {Mode, Hours, Minutes, Milliseconds, Score, Misses, Timer, Game, AlarmState, AlarmHours,
                    AlarmMinutes, HighScoreA, HighScoreB})
    out.Int(v);
  for (bool b : {ButtonGameA, ButtonGameB, ButtonTime, ButtonAlarm, ButtonReset}) out.Flag(b);
  out.Word(static_cast<uint32_t>(keys_.size()));
  for (const MovementKey& k : keys_) {
    out.Flag(k.held);
    out.Flag(k.latch);
  }
  out.Word(random_.State());
}

void DeviceShell::LoadState(StateReader& in) {
  // Modes above 63 would all share the set bit 63; none of our games comes near it.
  in.Int(Mode, 0, 63);
  in.Int(Hours, 0, 23);
  in.Int(Minutes, 0, 59);
  in.Int(Milliseconds, 0, 59990);
  // The clock counts in steps of 10 ms and turns the minute at exactly 60000.
  if (Milliseconds % 10 != 0) in.Fail();
  in.Int(Score, 0, 1000);
  in.Int(Misses, 0, 6);
  in.Int(Timer, INT32_MIN, INT32_MAX);
  in.Int(Game, 0, 1);
  in.Int(AlarmState, AlarmOff, AlarmSilenced);
  in.Int(AlarmHours, 0, 23);
  in.Int(AlarmMinutes, 0, 59);
  in.Int(HighScoreA, 0, 999);
  in.Int(HighScoreB, 0, 999);
  for (bool* b : {&ButtonGameA, &ButtonGameB, &ButtonTime, &ButtonAlarm, &ButtonReset}) in.Flag(*b);
  uint32_t keyCount = 0;
  in.Word(keyCount);
  // The key count is the game's own: a state with another count is not this game's.
  if (keyCount != keys_.size()) in.Fail();
  for (MovementKey& k : keys_) {
    in.Flag(k.held);
    in.Flag(k.latch);
  }
  uint32_t random = 0;
  in.Word(random);
  if (!random_.SetState(random)) in.Fail();
}

// GameStart and the game-over mode report even though they may be idle modes. Any other idle mode,
// and TimeKey, reports no play.
PlayReport DeviceShell::Report() const {
  const bool ended = Mode == layout_.gameOverMode;
  if (!ended && (IsIdle() || Mode == TimeKey)) return {};
  // GameStart clears the last game's score only when its wait ends; the new game has none before that.
  return {.game = Game == 0 ? LUMATIK_PLAY_GAME_A : LUMATIK_PLAY_GAME_B,
          .score = Mode == GameStart ? 0 : Score,
          .ended = ended};
}

void DeviceShell::SetFromButtons(uint32_t buttons) {
  ButtonGameA = (buttons & LUMATIK_BUTTON_GAME_A) != 0;
  ButtonGameB = (buttons & LUMATIK_BUTTON_GAME_B) != 0;
  ButtonTime = (buttons & LUMATIK_BUTTON_TIME) != 0;
  ButtonAlarm = (buttons & LUMATIK_BUTTON_ALARM) != 0;
  ButtonReset = (buttons & LUMATIK_BUTTON_RESET) != 0;
  for (MovementKey& k : keys_) k.held = (buttons & k.mask) != 0;
}

// Reset wins over everything else in the step. The clock stands still while it is being set. The
// alarm is not checked while either time is being set, while the alarm time is shown, or during
// the return to the clock.
void DeviceShell::Step() {
  if (ButtonReset) {
    Reset();
    AfterResetButton();
    return;
  }
  if (Mode != TimeSet) AdvanceClock();
  if (Mode != TimeSet && Mode != AlarmSet && Mode != TimeKey && Mode != layout_.clockReturnMode) ProcessAlarm();
  if (Mode >= 0) RunMode();
}

// One step is 10 ms. For example, 59990 + 10 wraps to 0, which advances the minute; minute 59
// wraps to 0 and advances the hour; hour 23 wraps to 0.
void DeviceShell::AdvanceClock() {
  Milliseconds = (Milliseconds + 10) % 60000;
  if (Milliseconds != 0) return;
  Minutes = (Minutes + 1) % 60;
  if (Minutes != 0) return;
  Hours = (Hours + 1) % 24;
}

// Ringing1 moves to Ringing2 and sounds when the Timer cycle is in its first half; Ringing2
// returns to Ringing1 in the second half. So while the alarm minute lasts, the sound repeats once
// per 1000 of Timer. Leaving the minute re-arms from any ringing or silenced state.
void DeviceShell::ProcessAlarm() {
  const bool atAlarmTime = Hours == AlarmHours && Minutes == AlarmMinutes;
  // C++ keeps the sign of the dividend, so a negative Timer counts as the first half of the cycle.
  const bool firstHalf = Timer % 1000 <= 500;
  switch (AlarmState) {
    case AlarmArmed:
      if (atAlarmTime) AlarmState = AlarmRinging1;
      break;
    case AlarmRinging1:
      if (!atAlarmTime) {
        AlarmState = AlarmArmed;
        break;
      }
      if (firstHalf) {
        AlarmState = AlarmRinging2;
        if (!InPlayMode()) SoundCode = LUMATIK_ALARM_SOUND;
      }
      // Shown on every call of the ringing minute, so the bell swings between its two poses.
      ShowAlarm();
      break;
    case AlarmRinging2:
      if (!atAlarmTime) {
        AlarmState = AlarmArmed;
      } else if (!firstHalf) {
        AlarmState = AlarmRinging1;
      }
      break;
    case AlarmSilenced:
      if (!atAlarmTime) AlarmState = AlarmArmed;
      break;
    default:
      break;
  }
}

// Shell modes are matched first; the return-to-clock mode number differs per game, so it is
// compared afterwards. Every other mode belongs to the game.
void DeviceShell::RunMode() {
  switch (Mode) {
    case TimeSet: DoTimeSet(); return;
    case Clock: DoClock(); return;
    case AlarmSet: DoAlarmSet(); return;
    case TimeKey: DoTimeKey(); return;
    case GameStart: DoGameStart(); return;
    default: break;
  }
  if (Mode == layout_.clockReturnMode) {
    DoClockReturn();
  } else {
    RunGameMode();
  }
}

// Mode buttons come first. After the wait, every held key acts and the wait restarts at 250.
// TimerRunning then stays true for 24 calls, so a held key repeats every 25 steps, or 250 ms.
void DeviceShell::DoTimeSet() {
  if (HandleModeButtons() || TimerRunning()) return;
  HandleAllMoves();
  UpdateDisplay();
  Timer = 250;
}

// HandleMove chooses the alarm fields by Mode, so the time-setting handler serves both settings.
void DeviceShell::DoAlarmSet() { DoTimeSet(); }

// Shows the alarm time for one step, then hands over to the return-to-clock mode. That mode
// returns early while the Time button is still held, because HandleTime answers true, so the alarm
// time stays on screen until release.
void DeviceShell::DoTimeKey() {
  UpdateDisplay();
  Mode = layout_.clockReturnMode;
  Timer = 0;
}

void DeviceShell::DoClock() {
  if (HandleModeButtons() || TimerRunning()) return;
  DemoStep();
}

// A wait of 1000 comes before the first demonstration step in Clock.
void DeviceShell::DoClockReturn() {
  if (HandleModeButtons() || TimerRunning()) return;
  ResetPlayfieldForClock();
  UpdateDisplay();
  Mode = Clock;
  Timer = 1000;
}

// While Game A or Game B is still held, Timer is set to 0, so each step redraws the start picture
// with a zeroed score. The game begins only after the button is released.
void DeviceShell::DoGameStart() {
  if (TimerRunning()) return;
  Misses = 0;
  Score = 0;
  ResetPlayfieldForGame();
  UpdateDisplay();
  if (ButtonGameA || ButtonGameB) {
    Timer = 0;
    return;
  }
  LeaveGameStart();
}

// Short-circuit order: the first held button ends the check. A held button returns true even
// outside the idle modes, which makes the calling handler skip its step.
bool DeviceShell::HandleModeButtons() { return HandleGameA() || HandleGameB() || HandleTime() || HandleAlarm(); }

// A Timer of 0 makes the next TimerRunning call return false, so GameStart acts on the very next
// step.
bool DeviceShell::HandleGameA() {
  if (!ButtonGameA) return false;
  if (IsIdle()) {
    Game = 0;
    SilenceAlarm();
    Mode = GameStart;
    Timer = 0;
  }
  return true;
}

bool DeviceShell::HandleGameB() {
  if (!ButtonGameB) return false;
  if (IsIdle()) {
    Game = 1;
    SilenceAlarm();
    Mode = GameStart;
    Timer = 0;
  }
  return true;
}

bool DeviceShell::HandleTime() {
  if (!ButtonTime) return false;
  if (IsIdle()) {
    SilenceAlarm();
    Mode = TimeKey;
    Timer = 0;
  }
  return true;
}

bool DeviceShell::HandleAlarm() {
  if (!ButtonAlarm) return false;
  if (IsIdle()) {
    // From Off the alarm becomes Armed; from any other state, including ringing, it becomes Off.
    AlarmState = AlarmState == AlarmOff ? AlarmArmed : AlarmOff;
    Mode = AlarmSet;
    Timer = 0;
  }
  return true;
}

// Only a ringing alarm in Clock is silenced. Silenced stays until ProcessAlarm sees the alarm
// minute end.
void DeviceShell::SilenceAlarm() {
  if (Mode == Clock && AlarmState != AlarmOff && AlarmState != AlarmArmed) AlarmState = AlarmSilenced;
}

// In movement modes the latch allows one move per press, until the key is released. The setting
// modes never set the latch, so a held key repeats there. Advancing minutes carries into the hour,
// so 12:59 becomes 13:00, and 23:59 becomes 0:00.
bool DeviceShell::HandleMove(int key) {
  MovementKey& k = Key(key);
  if (k.latch) {
    if (!k.held) k.latch = false;
    return false;
  }
  if (!k.held) return false;
  if (Mode == TimeSet || Mode == AlarmSet) {
    int32_t& hours = Mode == TimeSet ? Hours : AlarmHours;
    int32_t& minutes = Mode == TimeSet ? Minutes : AlarmMinutes;
    if (k.sets == ClockSetting::Hours) {
      hours = (hours + 1) % 24;
    } else {
      minutes = (minutes + 1) % 60;
      if (minutes == 0) hours = (hours + 1) % 24;
    }
  } else if (InMovementMode()) {
    Move(key);
    k.latch = true;
  }
  return true;
}

void DeviceShell::HandleAllMoves() {
  for (int key = 0; key < static_cast<int>(keys_.size()); ++key) HandleMove(key);
}

bool DeviceShell::ShowsClock() const {
  return Mode == Clock || Mode == layout_.clockReturnMode || layout_.clockPictureModes.test(ModeBit());
}

// TimeSet lights the whole playfield behind the time, and like AlarmSet and TimeKey it returns
// before DrawPlayfield.
void DeviceShell::UpdateDisplay() {
  if (Mode == TimeSet) {
    LightPlayfield();
    ShowTime(Hours, Minutes);
    return;
  }
  if (Mode == AlarmSet || Mode == TimeKey) {
    ClearPlayfield();
    ShowTime(AlarmHours, AlarmMinutes);
    ShowAlarm();
    return;
  }
  if (ShowsClock()) {
    ClearPlayfield();
    ShowAlarm();
    ShowTime(Hours, Minutes);
  } else if (Mode == GameStart) {
    ClearPlayfield();
    ShowAlarm();
    ShowNumber(CurrentHighScore());
    ShowGameMark();
  }
  DrawPlayfield();
}

// The value must be 0 to 9 or BlankDigit, since it indexes DigitTable directly.
void DeviceShell::ShowDigit(const std::array<int32_t, 7>& digit, int32_t value) {
  const auto& row = DigitTable[static_cast<size_t>(value)];
  for (size_t i = 0; i < 7; ++i) Set(digit[i], row[i] != 0);
}

// Shows a 12-hour clock: h = 0 shows 12 AM, 12 shows 12 PM, 13 shows 1 PM. The lead segment stands
// for the tens digit of 10, 11 and 12.
void DeviceShell::ShowTime(int32_t h, int32_t m) {
  const DigitLayout& d = layout_.digits;
  const bool am = h >= 0 && h <= 11;
  Set(d.am, am);
  Set(d.pm, !am);
  Set(d.colon, true);
  const int32_t shown = h == 0 ? 12 : (h >= 13 ? h - 12 : h);
  Set(d.lead, shown > 9);
  ShowDigit(d.d1, shown % 10);
  ShowDigit(d.d2, m / 10);
  ShowDigit(d.d3, m % 10);
}

// Leading zeros are blanked: 7 shows as blank, blank, 7; 105 as 1, 0, 5. Above 999 the lead
// segment lights, so 1000 shows as lead 0 0 0.
void DeviceShell::ShowNumber(int32_t v) {
  const DigitLayout& d = layout_.digits;
  Set(d.am, false);
  Set(d.pm, false);
  Set(d.colon, false);
  Set(d.lead, v > 999);
  ShowDigit(d.d1, v > 99 ? (v % 1000) / 100 : BlankDigit);
  ShowDigit(d.d2, v > 9 ? (v % 100) / 10 : BlankDigit);
  ShowDigit(d.d3, v % 10);
}

// Every alarm segment is cleared first, so only the current state's pose remains. An AlarmState
// outside 0 to 4 leaves the alarm dark.
void DeviceShell::ShowAlarm() {
  for (int32_t s : layout_.alarm.segments) Set(s, false);
  if (AlarmState < AlarmOff || AlarmState > AlarmSilenced) return;
  for (int32_t s : layout_.alarm.lit[static_cast<size_t>(AlarmState)]) Set(s, true);
}

void DeviceShell::ShowGameMark() {
  Set(layout_.gameAMark, Game == 0);
  Set(layout_.gameBMark, Game == 1);
}

void DeviceShell::SetPlayfield(bool on) {
  for (int32_t s : layout_.gameSegments) Set(s, on);
}

// For example, a score of 998 plus 5 gives 3, which is below 998, so the selected game's high
// score becomes 999.
void DeviceShell::AddScore(int32_t points) {
  const int32_t before = Score;
  Score = (Score + points) % 1000;
  if (Score < before) CurrentHighScore() = 999;
}

void DeviceShell::RecordHighScore() {
  if (Score > CurrentHighScore()) CurrentHighScore() = Score;
}

}  // namespace lk
