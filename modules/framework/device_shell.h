// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The device shell shared by every game: setting the clock and the alarm, the clock display with its
// demonstration, ringing the alarm, choosing game A or B, and showing time and numbers on the digits.
// A game supplies its layout (mode numbers, mode sets, segment numbers) as data and its playfield through
// the virtual hooks; it never copies the shell. The shell draws its own part of every picture (the time, the
// alarm, the high score) and then asks the game to draw the playfield: DrawPlayfield.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <span>
#include <vector>

#include "lcd_game.h"
#include "modules/contract/module_contract.h"
#include "random.h"
#include "state_codec.h"

namespace lk {

// Mode numbers every game shares.
enum ShellMode : int32_t {
  TimeSet = 0,
  Clock = 1,
  AlarmSet = 2,
  TimeKey = 3,
  GameStart = 4,
};

using ModeSet = std::bitset<64>;
ModeSet Modes(std::initializer_list<int32_t> modes);

// Segment numbers of the shared digit group.
struct DigitLayout {
  int32_t am, pm, lead, colon;
  std::array<int32_t, 7> d1, d2, d3;  // segments a to g of each digit
};

// The seven segments a to g of a digit whose segments are numbered in a row from `first`.
std::array<int32_t, 7> DigitSegmentsFrom(int32_t first);

// The alarm segments, and those lit in each AlarmState.
struct AlarmLayout {
  std::vector<int32_t> segments;
  std::array<std::vector<int32_t>, 5> lit;
};

// What the clock-setting modes do with a movement button.
enum class ClockSetting { Hours, Minutes };

struct MovementKey {
  uint32_t mask;
  ClockSetting sets;
  bool held = false;
  bool latch = false;
};

struct ShellLayout {
  int32_t segmentCount;       // N
  int32_t clockReturnMode;    // numbered per game
  ModeSet idleModes;          // the four mode buttons act here
  ModeSet playModes;          // the alarm does not sound here
  ModeSet movementModes;      // movement buttons move the player here
  ModeSet clockPictureModes;  // the game's own modes that show the clock as Clock and ClockReturn do
  DigitLayout digits;
  AlarmLayout alarm;
  int32_t gameAMark, gameBMark;
  std::vector<int32_t> gameSegments;  // every segment but the digit group: the playfield
  int32_t gameOverMode = -1;          // the mode that shows a finished game
};

// What the device plays, as ReportPlay answers it.
struct PlayReport {
  int32_t game = LUMATIK_PLAY_NONE;
  int32_t score = 0;
  bool ended = false;
};

// Seven-segment rows for digits 0 to 9 and a blank (row 10); columns a to g.
extern const std::array<std::array<uint8_t, 7>, 11> DigitTable;
inline constexpr int32_t BlankDigit = 10;

class DeviceShell : public TSCOREGAME {
 public:
  DeviceShell(const ShellLayout& layout, std::vector<MovementKey> keys, std::span<uint8_t> segments);

  void Reset() override;

  // One 10 ms step with the buttons of this call; answers the sound code (LUMATIK_NO_SOUND for none).
  int32_t Iterate(uint32_t buttons);

  // Everything that decides the next tick, field by field. LoadState reads what SaveState wrote, checking each
  // value's range so that no restored value can index outside a table; on a failed read the object is half
  // loaded, so a caller loads into a spare object first. A game adds its own fields after the shell's.
  virtual void SaveState(StateWriter& out) const;
  virtual void LoadState(StateReader& in);

  PlayReport Report() const;

  int32_t SoundCode = LUMATIK_NO_SOUND;
  bool ButtonGameA = false;
  bool ButtonGameB = false;
  bool ButtonTime = false;
  bool ButtonAlarm = false;
  bool ButtonReset = false;

 protected:
  // --- What a game supplies -------------------------------------------------------------------------------
  // The game's part of the picture of the current mode. In Clock, ClockReturn and the clock picture modes the
  // shell has cleared the playfield and shown the alarm and the time; in GameStart it has cleared the
  // playfield and shown the alarm, the high score and the game mark; in the game's other modes the game draws
  // it all. Never called in TimeSet, AlarmSet or TimeKey, whose pictures are the shell's alone.
  virtual void DrawPlayfield() = 0;
  // A movement button pressed in one of the movement modes (index into the keys of the constructor).
  virtual void Move(int key) = 0;
  // The handler of a mode that is not one of the shell's.
  virtual void RunGameMode() = 0;
  // Clock: one step of the demonstration, after the mode buttons and the wait.
  virtual void DemoStep() = 0;
  // ClockReturn: the playfield's state back to its clock picture.
  virtual void ResetPlayfieldForClock() = 0;
  // GameStart: the playfield's state to its start position, then (when released) the first play mode and its
  // wait.
  virtual void ResetPlayfieldForGame() = 0;
  virtual void LeaveGameStart() = 0;
  // The Reset button was pressed and the power-on state restored.
  virtual void AfterResetButton() {}

  // --- The shell's mode handlers; a game may replace one where its rules differ -----------------------------
  virtual void RunMode();
  virtual void DoTimeSet();
  virtual void DoAlarmSet();
  virtual void DoTimeKey();
  virtual void DoClock();
  virtual void DoClockReturn();
  virtual void DoGameStart();

  // --- Shell routines ------------------------------------------------------------------------------------
  bool HandleModeButtons();  // Game A, Game B, Time, Alarm in order; true at the first whose button is held
  bool HandleGameA();
  bool HandleGameB();
  bool HandleTime();
  bool HandleAlarm();
  void SilenceAlarm();
  bool HandleMove(int key);  // the latched movement routine of one key
  void HandleAllMoves();     // every movement routine, in order (the clock-setting modes)

  // Redraws the picture of the current mode: the shell's part, then DrawPlayfield.
  void UpdateDisplay();
  void ShowDigit(const std::array<int32_t, 7>& digit, int32_t value);
  void ShowTime(int32_t h, int32_t m);
  void ShowNumber(int32_t v);
  void ShowAlarm();
  void ShowGameMark();
  void ClearPlayfield() { SetPlayfield(false); }
  void LightPlayfield() { SetPlayfield(true); }

  void Set(int32_t segment, bool on) { segments_[static_cast<size_t>(segment)] = on ? 1 : 0; }
  bool Lit(int32_t segment) const { return segments_[static_cast<size_t>(segment)] != 0; }
  int32_t Random(int32_t n) { return random_.Next(n); }
  MovementKey& Key(int key) { return keys_[static_cast<size_t>(key)]; }

  bool IsIdle() const { return layout_.idleModes.test(ModeBit()); }
  bool InPlayMode() const { return layout_.playModes.test(ModeBit()); }
  bool InMovementMode() const { return layout_.movementModes.test(ModeBit()); }

  // Score + points mod 1000, with the high score of the selected game set to 999 when the score wrapped.
  void AddScore(int32_t points);
  // Raises the selected game's high score to the final score.
  void RecordHighScore();

  const ShellLayout& layout_;

 private:
  void Step();
  void AdvanceClock();
  void ProcessAlarm();
  void SetFromButtons(uint32_t buttons);
  void SetPlayfield(bool on);
  bool ShowsClock() const;
  size_t ModeBit() const { return Mode >= 0 && Mode < 64 ? static_cast<size_t>(Mode) : 63; }

  std::vector<MovementKey> keys_;
  std::span<uint8_t> segments_;
  FixedSeedRandom random_;
};

}  // namespace lk
