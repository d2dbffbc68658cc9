#include "modules/egg/egg_game.h"

#include <algorithm>
#include <vector>

namespace lk {
namespace {

// Segment numbers of the egg device's face.
constexpr int32_t SegAm = 0;
constexpr std::array<int32_t, 4> SegArm = {3, 4, 1, 2};  // by catcher position
constexpr int32_t SegBellPose1 = 5;
constexpr int32_t SegBellPose2 = 6;
constexpr int32_t SegRing1 = 7;
constexpr int32_t SegRing2 = 8;
constexpr std::array<int32_t, 3> SegMissMark = {9, 10, 11};
constexpr int32_t SegLeftScene = 12;   // positions 1 to 4: 12 to 15
constexpr int32_t SegRightScene = 16;  // positions 1 to 4: 16 to 19
constexpr int32_t SegColon = 20;
constexpr std::array<int32_t, 4> SegChute = {31, 36, 21, 26};  // position 1 of each chute; 5 positions each
constexpr int32_t SegGameA = 41;
constexpr int32_t SegGameB = 42;
constexpr int32_t SegLead = 43;
constexpr int32_t SegPm = 44;
constexpr int32_t SegHalfMiss = 45;
constexpr int32_t SegDigit1 = 46;  // a to g: 46 to 52, then the second and third digit
constexpr int32_t SegBodyLeft = 67;
constexpr int32_t SegBodyRight = 68;
constexpr int32_t SegBrokenLeft = 69;
constexpr int32_t SegBrokenRight = 70;
constexpr int32_t SegLeftBase = 71;
constexpr int32_t SegRightBase = 72;
constexpr int32_t SegMissLabel = 73;

constexpr int32_t MaxMisses = 6;  // half-points

std::array<int32_t, 7> DigitSegments(int32_t first) {
  return {first, first + 1, first + 2, first + 3, first + 4, first + 5, first + 6};
}

// Every segment outside the digit group: what the clock-setting picture lights and the other pictures clear.
std::vector<int32_t> PlayfieldSegments() {
  std::vector<int32_t> segments;
  for (int32_t s = 1; s <= 19; ++s) segments.push_back(s);
  for (int32_t s = 21; s <= 42; ++s) segments.push_back(s);
  segments.push_back(SegHalfMiss);
  for (int32_t s = 67; s <= 73; ++s) segments.push_back(s);
  return segments;
}

ShellLayout MakeLayout() {
  using E = ZEDOVIROVODE;
  ShellLayout layout;
  layout.segmentCount = ZEDOVIROVODE::SegmentCount;
  layout.clockReturnMode = E::ClockReturn;
  layout.idleModes = Modes({TimeSet, Clock, AlarmSet, E::ClockReturn, E::GameOver});
  layout.playModes = Modes({E::Resume, E::Play});
  layout.movementModes = Modes({E::Play, E::GameOver});
  layout.digits = {SegAm, SegPm, SegLead, SegColon, DigitSegments(SegDigit1), DigitSegments(SegDigit1 + 7),
                   DigitSegments(SegDigit1 + 14)};
  layout.alarm.segments = {SegBellPose1, SegBellPose2, SegRing1, SegRing2};
  layout.alarm.lit = {{
      {},                        // AlarmOff
      {SegBellPose1},            // AlarmArmed
      {SegBellPose1, SegRing1},  // AlarmRinging1
      {SegBellPose2, SegRing2},  // AlarmRinging2
      {SegBellPose1},            // AlarmSilenced
  }};
  layout.gameSegments = PlayfieldSegments();
  return layout;
}

const ShellLayout& EggLayout() {
  static const ShellLayout layout = MakeLayout();
  return layout;
}

// Up-left and down-left set the hours, up-right and down-right the minutes; the index is the catcher position.
std::vector<MovementKey> DirectionKeys() {
  return {{MaskUpLeft, ClockSetting::Hours},
          {MaskUpRight, ClockSetting::Minutes},
          {MaskDownLeft, ClockSetting::Hours},
          {MaskDownRight, ClockSetting::Minutes}};
}

}  // namespace

ZEDOVIROVODE::ZEDOVIROVODE(std::span<uint8_t> segments) : TDeviceShell(EggLayout(), DirectionKeys(), segments) {}

void ZEDOVIROVODE::SetMisses(int32_t n) { Misses = std::clamp<int32_t>(n, 0, MaxMisses); }

void ZEDOVIROVODE::Reset() {
  TDeviceShell::Reset();
  CatcherPosition = UpLeft;
  Chutes = {};
  HalfMiss = true;
  HalfMissTimer = 5000;
  Blink = false;
  Turn = 0;
  // BreakSide and the demonstration's break scenes keep their values: ClockReturn clears the scenes.
}

// --- Modes ------------------------------------------------------------------------------------------------

void ZEDOVIROVODE::RunGameMode() {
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
void ZEDOVIROVODE::DoClock() {
  if (HandleModeButtons()) return;
  if (HalfMissTimer > 0) HalfMissTimer -= 10;
  if (TimerRunning()) return;
  DemoStep();
}

void ZEDOVIROVODE::DemoStep() {
  ToggleHalfMissWhenDue();
  for (int32_t* scene : {&LeftBreak, &RightBreak}) {
    if (*scene > 0 && ++*scene > 5) *scene = 0;
  }
  CatcherPosition = Random(4);
  for (int32_t c = 0; c < 4; ++c) StepChuteDemo(c);
  Turn = (Turn + 1) % 4;
  UpdateDisplay();
  Timer = 1000;
}

void ZEDOVIROVODE::ClearPlayfieldForClock() {
  CatcherPosition = UpRight;
  HalfMiss = true;
  HalfMissTimer = 5000;
  Chutes = {};
  LeftBreak = 0;
  RightBreak = 0;
}

void ZEDOVIROVODE::StartPlayfield() {
  CatcherPosition = UpRight;
  HalfMiss = true;
  HalfMissTimer = 5000;
  Blink = false;
  Chutes = {};
}

void ZEDOVIROVODE::LeaveGameStart() {
  Mode = Play;
  Timer = 250;
}

void ZEDOVIROVODE::DoResume() {
  if (TimerRunning()) return;
  UpdateDisplay();
  Mode = Play;
  Timer = StepDelay();
}

void ZEDOVIROVODE::DoPlay() {
  if (HalfMissTimer > 0) HalfMissTimer -= 10;
  if (HandleDirectionKeys()) UpdateDisplay();
  if (TimerRunning()) return;
  Blink = !Blink;
  Timer = 0;
  ToggleHalfMissWhenDue();
  for (int32_t c = 0; c < 4; ++c) {
    if (CatchCheck(c)) return;
  }
  for (int32_t c = 0; c < 4; ++c) {
    if (StepChute(c)) return;
  }
  Turn = (Turn + 1) % 4;
  UpdateDisplay();
  SoundCode = 1;
  Timer = StepDelay();
}

void ZEDOVIROVODE::DoCatch() {
  if (TimerRunning()) return;
  SoundCode = 2;
  AddScore(1);
  UpdateDisplay();
  Mode = (Score == 200 || Score == 500) && Misses > 0 ? Bonus1 : Play;
  Timer = StepDelay();
}

void ZEDOVIROVODE::DoEggBreak() {
  if (TimerRunning()) return;
  SoundCode = 3;
  UpdateDisplay();
  if (HalfMiss) {
    Mode = BreakStep1;
    Timer = 500;
  } else {
    Mode = MissCount;
    Timer = 1000;
  }
}

void ZEDOVIROVODE::DoBreakStep() {
  if (TimerRunning()) return;
  SoundCode = 3;
  UpdateDisplay();
  Mode = Mode == BreakStep4 ? MissCount : Mode + 1;
  Timer = 250;
}

void ZEDOVIROVODE::DoMissCount() {
  if (TimerRunning()) return;
  SoundCode = 3;
  Misses = std::min(Misses + (HalfMiss ? 1 : 2), MaxMisses);
  UpdateDisplay();
  if (Misses < MaxMisses) {
    Mode = Resume;
    Timer = 500;
    return;
  }
  RecordHighScore();
  Mode = GameOver;
  Timer = 300000;
  UpdateDisplay();
}

void ZEDOVIROVODE::DoBonus() {
  if (TimerRunning()) return;
  const bool last = Mode == Bonus5;
  if (last) Misses = 0;
  UpdateDisplay();
  SoundCode = 3;
  Mode = last ? Play : Mode + 1;
  Timer = 500;
}

void ZEDOVIROVODE::DoGameOver() {
  if (HandleModeButtons()) return;
  if (HandleDirectionKeys()) UpdateDisplay();
  if (TimerRunning()) return;
  Mode = ClockReturn;
  Timer = 0;
}

bool ZEDOVIROVODE::HandleDirectionKeys() {
  for (int key = UpLeft; key <= DownRight; ++key) {
    if (HandleMove(key)) return true;
  }
  return false;
}

void ZEDOVIROVODE::Move(int key) { CatcherPosition = key; }

void ZEDOVIROVODE::ToggleHalfMissWhenDue() {
  if (HalfMissTimer > 0) return;
  HalfMiss = !HalfMiss;
  HalfMissTimer = 5000;
}

// --- Chutes -----------------------------------------------------------------------------------------------

// Eggs on one chute keep at least one empty position between them.
void ZEDOVIROVODE::KeepGap(TChute& chute) {
  if (chute.FrontEgg - chute.RearEgg < 2) chute.RearEgg = std::max(chute.FrontEgg - 2, 0);
}

void ZEDOVIROVODE::RollEggs(TChute& chute) {
  if (chute.FrontEgg > 0) ++chute.FrontEgg;
  if (chute.RearEgg > 0) {
    ++chute.RearEgg;
    KeepGap(chute);
  }
}

void ZEDOVIROVODE::EnterEgg(TChute& chute) {
  if (chute.FrontEgg == 0) {
    chute.FrontEgg = 1;
  } else if (chute.RearEgg == 0) {
    chute.RearEgg = 1;
    KeepGap(chute);
  }
}

void ZEDOVIROVODE::DropFrontEgg(TChute& chute) {
  chute.FrontEgg = chute.RearEgg;
  chute.RearEgg = 0;
}

bool ZEDOVIROVODE::CatchCheck(int32_t c) {
  TChute& chute = Chutes[static_cast<size_t>(c)];
  if (CatcherPosition != c || chute.FrontEgg < 5) return false;
  Mode = Catch;
  DropFrontEgg(chute);
  if (Turn == c) Turn = (Turn + 1) % 4;
  return true;
}

bool ZEDOVIROVODE::StepChute(int32_t c) {
  TChute& chute = Chutes[static_cast<size_t>(c)];
  const bool itsTurn = Turn == c;
  if (itsTurn) {
    RollEggs(chute);
    if (MaxEggs() > CountEggs()) {
      const TChute before = chute;
      EnterEgg(chute);
      // Game A never has eggs in all four chutes.
      if (Game == 0 && CountActiveChutes() > 3) chute = before;
    }
  }
  if (CatcherPosition == c || chute.FrontEgg <= 5 || !itsTurn) return false;
  Mode = EggBreak;
  BreakSide = OnLeft(c);
  DropFrontEgg(chute);
  Turn = (Turn + 1) % 4;
  return true;
}

void ZEDOVIROVODE::StepChuteDemo(int32_t c) {
  TChute& chute = Chutes[static_cast<size_t>(c)];
  const bool atCatcher = CatcherPosition == c;
  const bool itsTurn = Turn == c;
  if (atCatcher && itsTurn && chute.FrontEgg >= 5) {
    DropFrontEgg(chute);
    return;
  }
  if (itsTurn) {
    RollEggs(chute);
    if (CountEggs() < 5) EnterEgg(chute);
  }
  if (atCatcher || chute.FrontEgg <= 5 || !itsTurn) return;
  DropFrontEgg(chute);
  int32_t& scene = OnLeft(c) ? LeftBreak : RightBreak;
  if (scene == 0) scene = 1;
}

int32_t ZEDOVIROVODE::CountEggs() const {
  int32_t n = 0;
  for (const TChute& chute : Chutes) n += (chute.FrontEgg > 0) + (chute.RearEgg > 0);
  return n;
}

int32_t ZEDOVIROVODE::CountActiveChutes() const {
  return static_cast<int32_t>(
      std::count_if(Chutes.begin(), Chutes.end(), [](const TChute& ch) { return ch.FrontEgg > 0 || ch.RearEgg > 0; }));
}

// Each hundred starts with one egg and allows one more every five points, up to six.
int32_t ZEDOVIROVODE::MaxEggs() const { return std::min(1 + (Score % 100) / 5, 6); }

int32_t ZEDOVIROVODE::StepDelay() const { return 250 - 10 * ((Score % 100) / 10) - 2 * (Score / 100); }

// --- Pictures ---------------------------------------------------------------------------------------------

void ZEDOVIROVODE::UpdateDisplay() {
  switch (Mode) {
    case TimeSet:
      SetGameSegments(true);
      ShowTime(Hours, Minutes);
      break;
    case Clock:
      ClearPlayfield();
      ShowAlarm();
      ShowTime(Hours, Minutes);
      ShowHalfMissFigure();
      ShowCatcher();
      ShowEggs();
      ShowBreakScene(true, LeftBreak);
      ShowBreakScene(false, RightBreak);
      break;
    case AlarmSet:
    case TimeKey:
      ClearPlayfield();
      ShowTime(AlarmHours, AlarmMinutes);
      ShowAlarm();
      break;
    case GameStart:
      ClearPlayfield();
      ShowAlarm();
      ShowNumber(CurrentHighScore());
      ShowGameMark();
      break;
    case Resume:
    case Play:
      ClearPlayfield();
      ShowNumber(Score);
      ShowHalfMissFigure();
      ShowCatcher();
      ShowMissMarks(true);
      ShowGameMark();
      ShowEggs();
      break;
    case ClockReturn:
      ClearPlayfield();
      ShowAlarm();
      ShowTime(Hours, Minutes);
      ShowCatcher();
      break;
    case Catch:
      ShowAlarm();
      ShowEggs();
      ShowNumber(Score);
      break;
    case EggBreak:
      ShowAlarm();
      ShowEggs();
      ShowBreakScene(BreakSide, 1);
      break;
    case BreakStep1:
    case BreakStep2:
    case BreakStep3:
    case BreakStep4:
      ShowAlarm();
      ShowBreakScene(BreakSide, Mode - BreakStep1 + 2);
      break;
    case MissCount:
      ShowAlarm();
      ShowBreakScene(BreakSide, 0);
      ShowMissMarks(true);
      break;
    case Bonus1:
    case Bonus3:
    case Bonus5:
      ShowAlarm();
      ShowMissMarks(false);
      break;
    case Bonus2:
    case Bonus4:
      ShowAlarm();
      ShowMissMarks(true);
      break;
    case GameOver:
      ClearPlayfield();
      ShowNumber(Score);
      ShowCatcher();
      ShowHalfMissFigure();
      ShowGameMark();
      ShowMissMarks(true);
      ShowEggs();
      break;
    default:
      break;
  }
}

void ZEDOVIROVODE::ClearPlayfield() { SetGameSegments(false); }

void ZEDOVIROVODE::ShowCatcher() {
  const bool facesLeft = CatcherPosition == UpLeft || CatcherPosition == DownLeft;
  Set(SegBodyLeft, facesLeft);
  Set(SegBodyRight, !facesLeft);
  for (int32_t p = UpLeft; p <= DownRight; ++p) Set(SegArm[static_cast<size_t>(p)], p == CatcherPosition);
}

void ZEDOVIROVODE::ShowEggs() {
  for (size_t c = 0; c < Chutes.size(); ++c) {
    for (int32_t p = 1; p <= 5; ++p) {
      Set(SegChute[c] + p - 1, Chutes[c].FrontEgg == p || Chutes[c].RearEgg == p);
    }
  }
}

// The figure also flashes while the alarm rings.
void ZEDOVIROVODE::ShowHalfMissFigure() {
  Set(SegHalfMiss, HalfMiss || AlarmState == AlarmRinging1 || AlarmState == AlarmRinging2);
}

void ZEDOVIROVODE::ShowGameMark() {
  Set(SegGameA, Game == 0);
  Set(SegGameB, Game == 1);
}

// One mark per whole miss; an odd half-point makes the highest lit mark blink.
void ZEDOVIROVODE::ShowMissMarks(bool shown) {
  std::array<bool, 3> lit = {Misses > 0, Misses > 2, Misses > 4};
  if (Misses % 2 == 1 && !Blink) lit[static_cast<size_t>(Misses / 2)] = false;
  for (size_t i = 0; i < lit.size(); ++i) Set(SegMissMark[i], shown && lit[i]);
  Set(SegMissLabel, shown && lit[0]);
}

// Step 1: the broken egg; steps 2 to 5: the scene's positions 1 to 4; any other step: nothing.
void ZEDOVIROVODE::ShowBreakScene(bool left, int32_t step) {
  const bool showing = step >= 1 && step <= 5;
  Set(left ? SegLeftBase : SegRightBase, showing);
  Set(left ? SegBrokenLeft : SegBrokenRight, step == 1);
  const int32_t first = left ? SegLeftScene : SegRightScene;
  for (int32_t p = 1; p <= 4; ++p) Set(first + p - 1, step == p + 1);
}

}  // namespace lk
