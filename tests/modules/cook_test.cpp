// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The cook game driven through its exports, as the host drives it: 10 ms ticks with button masks, the picture
// read back from the segments and the digits.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "tests/support/module_harness.h"

namespace lk::test {
namespace {

constexpr int SegmentCount = 73;

// Segments of the device.
constexpr int HoldResting = 0;
constexpr int HoldGrabbing = 1;
constexpr int AmMark = 2;
constexpr int PmMark = 3;
constexpr int GameAMark = 4;
constexpr int GameBMark = 5;
constexpr int AlarmSymbol = 6;
constexpr int AlarmBell = 7;
constexpr int Colon = 9;
constexpr int Track0 = 10;
constexpr int ThirdMissMark = 16;
constexpr int SecondMissMark = 17;
constexpr int FirstMissMark = 18;
constexpr int Cook0 = 19;
constexpr int ArmTossing0 = 23;
constexpr int ArmResting0 = 27;
constexpr int MissLabel = 72;
constexpr int FoodSegment(int food, int height) { return 52 + 5 * (food - 1) + height; }

const DigitSegments Digits{8,
                           {31, 32, 33, 34, 35, 36, 37},
                           {38, 39, 40, 41, 42, 43, 44},
                           {45, 46, 47, 48, 49, 50, 51}};

// Buttons.
constexpr uint32_t GameA = 0x1;
constexpr uint32_t GameB = 0x2;
constexpr uint32_t TimeButton = 0x4;
constexpr uint32_t AlarmButton = 0x8;
constexpr uint32_t ResetButton = 0x10;
constexpr uint32_t Left = 0x20;
constexpr uint32_t Right = 0x40;

// Sounds.
constexpr int32_t NoSound = -1;
constexpr int32_t StepSound = 1;
constexpr int32_t CatchSound = 2;
constexpr int32_t TickSound = 3;
constexpr int32_t ServeSound = 4;

// Every segment outside the digit group.
std::vector<int> FigureSegments() {
  std::vector<int> s{0, 1};
  for (int i = 4; i <= 7; ++i) s.push_back(i);
  for (int i = 10; i <= 30; ++i) s.push_back(i);
  for (int i = 52; i <= 72; ++i) s.push_back(i);
  return s;
}

// The height of food k shown (0..4), -1 when none is lit, -2 when several are.
int FoodHeight(const LoadedModule& m, int k) {
  int height = -1;
  for (int h = 0; h < 5; ++h) {
    if (!m.Lit(FoodSegment(k, h))) continue;
    if (height != -1) return -2;
    height = h;
  }
  return height;
}

// The one column whose cook is lit, or -1.
int CookColumn(const LoadedModule& m) {
  int column = -1;
  for (int c = 0; c < 4; ++c) {
    if (!m.Lit(Cook0 + c)) continue;
    if (column != -1) return -1;
    column = c;
  }
  return column;
}

// The one lit track position, -1 when none is lit, -2 when several are.
int TrackPosition(const LoadedModule& m) {
  int position = -1;
  for (int p = 0; p < 6; ++p) {
    if (!m.Lit(Track0 + p)) continue;
    if (position != -1) return -2;
    position = p;
  }
  return position;
}

int Number(const LoadedModule& m) { return ReadNumber(m, Digits); }

// From the power-on state: holds the game button for two calls (the second draws the high score), releases it
// and ticks until the foods are served 250 ms later, which must come with sound 4.
void StartGame(LoadedModule& m, uint32_t gameButton) {
  m.Tick(gameButton);
  m.Tick(gameButton);
  ASSERT_TRUE(m.Run(25, 0).empty());
  ASSERT_EQ(m.Tick(), ServeSound);
}

// One press of a movement button: held for one call, released for the next.
void Press(LoadedModule& m, uint32_t button) {
  m.Tick(button);
  m.Tick();
}

// Game A has no food in column 3, so a cook standing there catches nothing. Right after a serve all cooks are
// drawn; the first press draws the one that plays.
void ParkAtEmptyColumn(LoadedModule& m) {
  for (int i = 0; i < 8; ++i) {
    Press(m, Right);
    if (CookColumn(m) == 3) return;
  }
  FAIL() << "the cook did not reach column 3";
}

// ---------------------------------------------------------------------------------------------------------------

struct GameCase {
  uint32_t button;
  int mark;
  int otherMark;
  int columns;
};

class CookGameStart : public ::testing::TestWithParam<GameCase> {};

TEST_P(CookGameStart, ShowsHighScoreWhileHeldAndServesAfterRelease) {
  const GameCase& c = GetParam();
  LoadedModule m("cook_game", SegmentCount);
  m.Tick(c.button);  // TimeSet hands over to GameStart
  for (int i = 0; i < 60; ++i) ASSERT_EQ(m.Tick(c.button), NoSound);
  EXPECT_EQ(Number(m), 0);
  EXPECT_FALSE(m.Lit(Colon));
  EXPECT_TRUE(m.Lit(c.mark));
  EXPECT_FALSE(m.Lit(c.otherMark));
  EXPECT_TRUE(m.Lit(HoldResting));
  EXPECT_TRUE(m.Lit(Track0));
  for (int col = 0; col < 4; ++col) {
    const bool used = col < c.columns;
    EXPECT_EQ(m.Lit(Cook0 + col), used) << col;
    EXPECT_EQ(m.Lit(ArmResting0 + col), used) << col;
    EXPECT_FALSE(m.Lit(ArmTossing0 + col)) << col;
    EXPECT_EQ(FoodHeight(m, col + 1), used ? 0 : -1) << col;
  }

  // Released: the foods are served in the 25th call after (250 ms).
  for (int i = 0; i < 25; ++i) ASSERT_EQ(m.Tick(), NoSound) << i;
  EXPECT_EQ(m.Tick(), ServeSound);
  for (int col = 0; col < 4; ++col) {
    const bool used = col < c.columns;
    EXPECT_EQ(m.Lit(ArmTossing0 + col), used) << col;
    EXPECT_EQ(FoodHeight(m, col + 1), used ? 1 : -1) << col;
  }
  // The first step of play follows after StepDelay(0) = 250 ms.
  for (int i = 0; i < 24; ++i) ASSERT_EQ(m.Tick(), NoSound) << i;
  EXPECT_EQ(m.Tick(), StepSound);
}

INSTANTIATE_TEST_SUITE_P(Games, CookGameStart,
                         ::testing::Values(GameCase{GameA, GameAMark, GameBMark, 3},
                                           GameCase{GameB, GameBMark, GameAMark, 4}));

// ---------------------------------------------------------------------------------------------------------------

struct OrderCase {
  uint32_t button;
  std::vector<int> order;
};

class CookFoodOrder : public ::testing::TestWithParam<OrderCase> {};

// Served foods stand in state 1; the first steps move one food each from height 1 to 2, in the order of Turn.
// Neither the hold figure nor an early turn-back can change a food in state 1 or hide that move.
TEST_P(CookFoodOrder, OneFoodPerStepInTurnOrder) {
  const OrderCase& c = GetParam();
  LoadedModule m("cook_game", SegmentCount);
  StartGame(m, c.button);
  std::vector<int> heights(5, -1);
  for (int k = 1; k <= 4; ++k) heights[static_cast<size_t>(k)] = FoodHeight(m, k);
  for (int food : c.order) {
    int sound = NoSound;
    for (int i = 0; i < 30 && sound == NoSound; ++i) sound = m.Tick();
    ASSERT_EQ(sound, StepSound);
    for (int k = 1; k <= 4; ++k) {
      const int expected = k == food ? 2 : heights[static_cast<size_t>(k)];
      EXPECT_EQ(FoodHeight(m, k), expected) << "food " << k << " in the step of food " << food;
      heights[static_cast<size_t>(k)] = FoodHeight(m, k);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Games, CookFoodOrder,
                         ::testing::Values(OrderCase{GameA, {1, 3, 2}}, OrderCase{GameB, {1, 3, 2, 4}}));

TEST(CookGame, GameAKeepsTheFourthColumnEmpty) {
  LoadedModule m("cook_game", SegmentCount);
  m.Tick(TimeButton);  // the demonstration serves all four foods first
  m.Run(150);
  ASSERT_EQ(FoodHeight(m, 4), 1);
  m.Tick(GameA);
  m.Tick(GameA);
  m.Run(26);
  for (int i = 0; i < 5000; ++i) {
    m.ZeroMiss();
    m.Tick();
    ASSERT_EQ(FoodHeight(m, 4), -1) << "tick " << i;
  }
}

// ---------------------------------------------------------------------------------------------------------------

TEST(CookGame, LeftAndRightInOneTickMoveLeftThenRight) {
  LoadedModule m("cook_game", SegmentCount);
  StartGame(m, GameA);  // the cook is served in column 1
  m.Tick(Left | Right);
  EXPECT_EQ(CookColumn(m), 0);
  m.Tick(Left | Right);
  EXPECT_EQ(CookColumn(m), 1);
  m.Run(30, Left | Right);
  EXPECT_EQ(CookColumn(m), 1) << "a held press moves once";
  m.Tick();
  m.Run(40, Right);
  EXPECT_EQ(CookColumn(m), 2);
  m.Tick();
  Press(m, Right);
  EXPECT_EQ(CookColumn(m), 3);
  Press(m, Right);
  EXPECT_EQ(CookColumn(m), 3) << "column 3 is the right end";
  EXPECT_TRUE(m.Lit(ArmResting0 + 3));
  EXPECT_FALSE(m.Lit(ArmResting0 + 1));
}

struct ClockSetCase {
  uint32_t button;
  int ticks;
  int shown;  // the digits, read as a number: 12:00 is 1200
  bool pm;
};

class CookTimeSet : public ::testing::TestWithParam<ClockSetCase> {};

// The first call acts at once, then one step every 250 ms while the button stays held.
TEST_P(CookTimeSet, HeldButtonStepsEvery250ms) {
  const ClockSetCase& c = GetParam();
  LoadedModule m("cook_game", SegmentCount);
  m.Run(c.ticks, c.button);
  EXPECT_EQ(Number(m), c.shown);
  EXPECT_EQ(m.Lit(PmMark), c.pm);
  EXPECT_EQ(m.Lit(AmMark), !c.pm);
  EXPECT_TRUE(m.Lit(Colon));
}

INSTANTIATE_TEST_SUITE_P(Hours, CookTimeSet,
                         ::testing::Values(ClockSetCase{Left, 1, 100, false}, ClockSetCase{Left, 25, 100, false},
                                           ClockSetCase{Left, 26, 200, false},
                                           ClockSetCase{Left, 1 + 11 * 25, 1200, true},
                                           ClockSetCase{Left, 1 + 12 * 25, 100, true},
                                           ClockSetCase{Right, 1, 1201, false},
                                           ClockSetCase{Right, 1 + 9 * 25, 1210, false}));

// ---------------------------------------------------------------------------------------------------------------

class CookReset : public ::testing::TestWithParam<std::vector<uint32_t>> {};

// Whatever the device was doing, Reset draws the power-on picture in the same call.
TEST_P(CookReset, DrawsThePowerOnPicture) {
  LoadedModule m("cook_game", SegmentCount);
  for (uint32_t buttons : GetParam()) m.Run(40, buttons);
  EXPECT_EQ(m.Tick(ResetButton), NoSound);
  for (int s : FigureSegments()) EXPECT_TRUE(m.Lit(s)) << s;
  EXPECT_EQ(Number(m), 1200);
  EXPECT_TRUE(m.Lit(AmMark));
  EXPECT_FALSE(m.Lit(PmMark));
  EXPECT_TRUE(m.Lit(Colon));

  // The alarm is off at 12:00: one call with Alarm arms it, and the alarm setting shows 12:00 with the symbol.
  m.Tick(AlarmButton);
  m.Tick();
  EXPECT_EQ(Number(m), 1200);
  EXPECT_TRUE(m.Lit(AlarmSymbol));
  EXPECT_FALSE(m.Lit(AlarmBell));
  EXPECT_FALSE(m.Lit(Cook0 + 1));
}

INSTANTIATE_TEST_SUITE_P(Modes, CookReset,
                         ::testing::Values(std::vector<uint32_t>{Left, Right},        // setting the clock
                                           std::vector<uint32_t>{TimeButton, 0, 0},   // demonstration
                                           std::vector<uint32_t>{GameB, 0, 0, Left},  // playing
                                           std::vector<uint32_t>{AlarmButton, Left}));

// ---------------------------------------------------------------------------------------------------------------

// A lost food: the track mark appears at k at once, stays 720 ms, moves every 180 ms to position 5, which stays
// 720 ms; then the miss is counted, 720 ms later the cook is back in column 1, 250 ms later the foods return.
TEST(CookGame, MissSequenceTimingSoundsAndPictures) {
  LoadedModule m("cook_game", SegmentCount);
  StartGame(m, GameA);
  ParkAtEmptyColumn(m);
  std::vector<int> before(4);
  int lost = 0;
  for (int i = 0; i < 20000 && lost == 0; ++i) {
    for (int k = 1; k <= 3; ++k) before[static_cast<size_t>(k)] = FoodHeight(m, k);
    const int32_t sound = m.Tick();
    for (int k = 1; k <= 3 && sound == StepSound; ++k) {
      if (before[static_cast<size_t>(k)] >= 0 && FoodHeight(m, k) == -1) lost = k;
    }
    ASSERT_NE(sound, TickSound) << "a miss sequence began without a food disappearing";
  }
  ASSERT_NE(lost, 0);
  EXPECT_EQ(before[static_cast<size_t>(lost)], 0) << "a food is lost from the bottom";
  EXPECT_EQ(TrackPosition(m), lost) << "the mark appears with the losing step";
  EXPECT_FALSE(m.Lit(FirstMissMark));

  // offset after the losing step -> sound and the one lit track position (-1 none) it comes with
  std::map<int, std::pair<int32_t, int>> events = {{1, {TickSound, lost}}};
  int next = 1 + 72;
  for (int position = lost + 1; position <= 5; ++position, next += 18) events[next] = {TickSound, position};
  const int missCounted = next - 18 + 72;
  const int restart = missCounted + 72;
  const int served = restart + 25;
  events[missCounted] = {TickSound, -1};
  events[restart] = {NoSound, 0};
  events[served] = {ServeSound, 0};

  int expectedTrack = lost;
  for (int offset = 1; offset <= served; ++offset) {
    const int32_t sound = m.Tick();
    const auto it = events.find(offset);
    if (it != events.end()) {
      EXPECT_EQ(sound, it->second.first) << "offset " << offset;
      expectedTrack = it->second.second;
    } else {
      ASSERT_EQ(sound, NoSound) << "offset " << offset;
    }
    ASSERT_EQ(TrackPosition(m), expectedTrack) << "offset " << offset;
    if (offset == missCounted) {
      EXPECT_TRUE(m.Lit(FirstMissMark));
      EXPECT_TRUE(m.Lit(MissLabel));
      EXPECT_FALSE(m.Lit(SecondMissMark));
      EXPECT_EQ(CookColumn(m), 3) << "the cook stays where it was until the restart";
    }
    if (offset == restart) {
      EXPECT_EQ(CookColumn(m), -1) << "all cooks are drawn";
      EXPECT_EQ(FoodHeight(m, 1), 0);
      EXPECT_TRUE(m.Lit(ArmResting0 + 2));
    }
    if (offset == served) {
      for (int k = 1; k <= 3; ++k) EXPECT_EQ(FoodHeight(m, k), 1) << k;
      EXPECT_EQ(FoodHeight(m, 4), -1);
      EXPECT_TRUE(m.Lit(FirstMissMark));
    }
  }
  // Play restarts with the cook in column 1.
  m.Tick(Left);
  EXPECT_EQ(CookColumn(m), 0);
}

// Runs the current game until the call that counts the third miss; answers whether it came.
bool RunToThirdMiss(LoadedModule& m, bool parkAfterServe) {
  for (int i = 0; i < 200000; ++i) {
    const int32_t sound = m.Tick();
    if (sound == TickSound && m.Lit(ThirdMissMark)) return true;
    if (sound == ServeSound && parkAfterServe) ParkAtEmptyColumn(m);
  }
  return false;
}

TEST(CookGame, GameOverKeepsTheBestScoreAndTimesOutToTheDemonstration) {
  LoadedModule m("cook_game", SegmentCount);
  StartGame(m, GameA);  // the cook stays in column 1 and catches what falls there
  ASSERT_TRUE(RunToThirdMiss(m, false));
  const int finalScore = Number(m);
  ASSERT_GT(finalScore, 0) << "the first game needs a score to keep";
  EXPECT_TRUE(m.Lit(SecondMissMark));
  EXPECT_TRUE(m.Lit(FirstMissMark));
  EXPECT_TRUE(m.Lit(MissLabel));
  EXPECT_FALSE(m.Lit(Colon));

  // Five minutes of the final score, then ClockReturn (drawn one call later) and ClockServe a second after.
  for (int i = 1; i <= 30000; ++i) {
    ASSERT_EQ(m.Tick(), NoSound) << i;
    ASSERT_FALSE(m.Lit(Colon)) << i;
  }
  m.Tick();
  EXPECT_TRUE(m.Lit(Colon));
  for (int col = 0; col < 4; ++col) {
    EXPECT_TRUE(m.Lit(Cook0 + col));
    EXPECT_TRUE(m.Lit(ArmResting0 + col));
    EXPECT_EQ(FoodHeight(m, col + 1), 0);
  }
  m.Run(99);
  EXPECT_EQ(FoodHeight(m, 1), 0);
  m.Tick();
  for (int col = 0; col < 4; ++col) {
    EXPECT_TRUE(m.Lit(ArmTossing0 + col));
    EXPECT_EQ(FoodHeight(m, col + 1), 1);
  }

  // A second game that scores nothing leaves the high score alone.
  m.Tick(GameA);
  m.Tick(GameA);
  EXPECT_EQ(Number(m), finalScore);
  m.Run(25);
  ASSERT_EQ(m.Tick(), ServeSound);
  ParkAtEmptyColumn(m);
  ASSERT_TRUE(RunToThirdMiss(m, true));
  EXPECT_EQ(Number(m), 0);
  m.Tick(GameA);
  m.Tick(GameA);
  EXPECT_EQ(Number(m), finalScore);
}

TEST(CookGame, GameOverLetsTheCookMoveAndTheKeysLeave) {
  LoadedModule m("cook_game", SegmentCount);
  StartGame(m, GameA);
  ParkAtEmptyColumn(m);
  ASSERT_TRUE(RunToThirdMiss(m, true));
  const int column = CookColumn(m);
  ASSERT_GE(column, 0);
  Press(m, column > 0 ? Left : Right);
  EXPECT_EQ(CookColumn(m), column > 0 ? column - 1 : column + 1);
  m.Tick(TimeButton);
  m.Tick(TimeButton);  // TimeKey draws the alarm time
  m.Tick();             // ClockReturn draws the clock picture
  EXPECT_TRUE(m.Lit(Colon));
  EXPECT_EQ(FoodHeight(m, 4), 0);
}

// ---------------------------------------------------------------------------------------------------------------

// The demonstration marks each lost food on the track; a second after the fourth is lost only the last track
// position is lit, and a second later ClockReturn serves again.
TEST(CookGame, DemonstrationMarksLostFoods) {
  LoadedModule m("cook_game", SegmentCount);
  m.Tick(TimeButton);
  m.Tick();
  m.Tick();
  ASSERT_TRUE(m.Lit(Colon));
  int allLostAt = -1;
  int lastPositionAt = -1;
  int catchPictures = 0;
  for (int i = 0; i < 200000; ++i) {
    ASSERT_EQ(m.Tick(), NoSound) << "the demonstration is silent";
    // ClockCatch tosses a food back up with one arm, and scores nothing.
    int tossing = 0;
    for (int c = 0; c < 4; ++c) tossing += m.Lit(ArmTossing0 + c) ? 1 : 0;
    if (tossing == 1) {
      const int column = CookColumn(m);
      ASSERT_GE(column, 0);
      ASSERT_TRUE(m.Lit(ArmTossing0 + column));
      ASSERT_EQ(FoodHeight(m, column + 1), 1);
      ASSERT_TRUE(m.Lit(Colon));
      ++catchPictures;
    }
    if (lastPositionAt >= 0) {
      if (i - lastPositionAt == 100) break;
      ASSERT_EQ(TrackPosition(m), 5) << i;
      continue;
    }
    bool anyLost = false;
    bool allLost = true;
    for (int k = 1; k <= 4; ++k) {
      const bool lost = FoodHeight(m, k) == -1;
      anyLost = anyLost || lost;
      allLost = allLost && lost;
    }
    if (TrackPosition(m) == 5) {
      ASSERT_TRUE(allLost) << i;
      ASSERT_GE(allLostAt, 0);
      EXPECT_EQ(i - allLostAt, 100);
      lastPositionAt = i;
      continue;
    }
    if (allLost && allLostAt < 0) allLostAt = i;
    ASSERT_EQ(m.Lit(Track0), !anyLost) << i;
    for (int k = 1; k <= 4; ++k) ASSERT_EQ(m.Lit(Track0 + k), FoodHeight(m, k) == -1) << i;
  }
  ASSERT_GE(lastPositionAt, 0);
  EXPECT_GT(catchPictures, 0);
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(FoodHeight(m, k), 0) << "ClockReturn draws the foods at the bottom";
  EXPECT_EQ(TrackPosition(m), 0);
}

// ---------------------------------------------------------------------------------------------------------------
// Long games played by the automatic player, as the host lets it play: its mask ORed into the buttons.

// What the picture tells of each food's flight: height 0 is state 0; height 1 reached from height 2 is state 7
// (falling); any other height is a food that is not about to land.
class FoodWatch {
 public:
  void See(const LoadedModule& m) {
    for (int k = 1; k <= 4; ++k) {
      const int h = FoodHeight(m, k);
      if (h != height_[k]) {
        // 2, 3, 2: a food that turned back early (state 3 to 5) instead of flying to the top.
        if (h == 2 && height_[k] == 3 && previous_[k] == 2) ++turnBacks_;
        previous_[k] = height_[k];
        height_[k] = h;
      }
    }
  }
  // The state the automatic player weighs a landing food by: 8 for state 0, 7 for state 7, 0 if not landing.
  int Urgency(int k) const {
    if (height_[k] == 0) return 8;
    if (height_[k] == 1 && previous_[k] == 2) return 7;
    return 0;
  }
  bool AnyUrgent() const {
    for (int k = 1; k <= 4; ++k) {
      if (Urgency(k) > 0) return true;
    }
    return false;
  }
  int TurnBacks() const { return turnBacks_; }

 private:
  int turnBacks_ = 0;
  int height_[5] = {-1, -1, -1, -1, -1};
  int previous_[5] = {-1, -1, -1, -1, -1};
};

// The key the automatic player must press for this picture and Turn: toward the landing food with the largest
// weight 4 * state + the Turn bonus (a different bonus for each food, so there are no ties), none if no food is
// landing or the cook already stands under it.
int32_t ExpectedKey(const FoodWatch& watch, int turn, int cookColumn) {
  static const int bonus[4][4] = {{3, 1, 2, 0}, {0, 2, 3, 1}, {1, 3, 0, 2}, {2, 0, 1, 3}};
  int target = 0;
  int best = -1;
  for (int k = 1; k <= 4; ++k) {
    if (watch.Urgency(k) == 0) continue;
    const int weight = 4 * watch.Urgency(k) + bonus[turn][k - 1];
    if (weight > best) {
      best = weight;
      target = k;
    }
  }
  if (target == 0 || target - 1 == cookColumn) return 0;
  return static_cast<int32_t>(target - 1 < cookColumn ? Left : Right);
}

// The calls for which a decision holds its key: those in which more than half of the period remains, with the
// period AutoDelay = 250 - 10 (tens within the hundred) - 10 (hundreds).
int HoldCalls(int score) {
  const int autoDelay = 250 - 10 * ((score % 100) / 10) - 10 * (score / 100);
  int calls = 0;
  while (autoDelay - 10 * calls > autoDelay / 2) ++calls;
  return calls;
}

// Follows the sounds to know whether the device was in Play when Automatic decided, before this call's step.
struct PlayTracker {
  int32_t lastEvent = NoSound;
  // `sound` is what this call's step reported; a catch (2) or a miss (3) right after a step of play shows that
  // the step before had left Play.
  bool WasInPlay(int32_t sound) const {
    const bool afterPlayEvent = lastEvent == StepSound || lastEvent == CatchSound || lastEvent == ServeSound;
    return afterPlayEvent && sound != CatchSound && sound != TickSound;
  }
  void Saw(int32_t sound) {
    if (sound != NoSound) lastEvent = sound;
  }
};

TEST(CookAutomaticPlay, StepTimingCatchesHoldFigureAndTheWrap) {
  LoadedModule m("cook_game", SegmentCount);
  ASSERT_TRUE(m.HasAutomatic());
  StartGame(m, GameA);

  FoodWatch watch;
  watch.See(m);
  PlayTracker play;
  play.Saw(ServeSound);
  std::map<int, int> delayAtScore;  // measured ms from an event of play to the next step
  int lastEventTick = 0;
  int lastEventScore = 0;
  int32_t lastEventSound = ServeSound;
  int score = 0;
  int32_t previousKey = 0;
  int keyChecks = 0;
  int leftPresses = 0;
  int rightPresses = 0;
  int catches = 0;
  int heldSteps = 0;
  int heldReleases = 0;
  bool stepSeen = false;
  bool lastStepGrab = false;
  int lastStepFood1 = -1;
  bool food1AtSix = false;
  bool wrapped = false;
  // Game A moves the foods in turn 0, 1, 2; every step of play but a catch passes the turn on.
  int turn = 0;
  bool stepBefore = false;
  int pressLength = 0;
  int pressScore = -1;
  bool pressAfterCatch = false;
  int32_t previousSound = NoSound;
  int holdChecks = 0;

  for (int t = 1; t < 3000000 && !wrapped; ++t) {
    const FoodWatch before = watch;
    const int cookBefore = CookColumn(m);
    m.ZeroMiss();
    const int32_t key = m.Automatic();
    const int32_t sound = m.Tick(static_cast<uint32_t>(key));
    watch.See(m);

    if (stepBefore && sound != CatchSound) turn = (turn + 1) % 3;
    stepBefore = sound == StepSound;

    // A new press is a decision taken on the picture of the previous call.
    if (key != 0 && previousKey == 0) {
      ASSERT_TRUE(play.WasInPlay(sound)) << "tick " << t;
      ASSERT_EQ(key, ExpectedKey(before, turn, cookBefore)) << "tick " << t;
      ++keyChecks;
      leftPresses += key == static_cast<int32_t>(Left);
      rightPresses += key == static_cast<int32_t>(Right);
      pressLength = 0;
      pressScore = score;
      pressAfterCatch = previousSound == CatchSound;
    }
    if (key != 0) ++pressLength;
    // A press whose period saw no catch lasts exactly its first half.
    if (key == 0 && previousKey != 0 && score == pressScore && !pressAfterCatch) {
      ASSERT_EQ(pressLength, HoldCalls(score)) << "tick " << t << " score " << score;
      ++holdChecks;
    }
    previousKey = key;
    previousSound = sound;
    play.Saw(sound);
    if (sound == NoSound) continue;

    if (sound == StepSound && (lastEventSound == StepSound || lastEventSound == CatchSound ||
                               lastEventSound == ServeSound)) {
      const int delay = (t - lastEventTick) * 10;
      const auto [it, fresh] = delayAtScore.emplace(lastEventScore, delay);
      ASSERT_EQ(it->second, delay) << "score " << lastEventScore;
      static_cast<void>(fresh);
    }

    if (sound == CatchSound) {
      const int column = CookColumn(m);
      ASSERT_GE(column, 0);
      ASSERT_EQ(Number(m), (score + 1) % 1000) << "tick " << t;
      EXPECT_EQ(FoodHeight(m, column + 1), 1);
      EXPECT_TRUE(m.Lit(ArmTossing0 + column));
      EXPECT_FALSE(m.Lit(ArmResting0 + column));
      ++catches;
      wrapped = score == 999;
    }

    // The hold figure: food 1 held at height 2 stays there while it holds, and then falls.
    if (sound == StepSound) {
      const bool grab = m.Lit(HoldGrabbing);
      const int food1 = FoodHeight(m, 1);
      EXPECT_NE(grab, m.Lit(HoldResting));
      if (food1AtSix && food1 != 2) {
        EXPECT_EQ(food1, 1) << "a held food goes on falling, tick " << t;
        ++heldReleases;
        food1AtSix = false;
      }
      if (stepSeen && lastStepGrab && lastStepFood1 == 2 && grab) {
        EXPECT_EQ(food1, 2) << "tick " << t;
        ++heldSteps;
        food1AtSix = true;
      }
      stepSeen = true;
      lastStepGrab = grab;
      lastStepFood1 = food1;
    }
    if (sound == ServeSound || sound == TickSound) {
      stepSeen = false;
      food1AtSix = false;
    }

    lastEventTick = t;
    lastEventSound = sound;
    if (sound == StepSound || sound == CatchSound || sound == ServeSound) {
      score = Number(m);
      lastEventScore = score;
    }
  }
  ASSERT_TRUE(wrapped) << "the automatic player did not reach 1000 points";
  EXPECT_EQ(Number(m), 0);
  EXPECT_GE(catches, 1000);
  EXPECT_GT(keyChecks, 100);
  EXPECT_GT(holdChecks, 100);
  EXPECT_GT(leftPresses, 0);
  EXPECT_GT(rightPresses, 0);
  EXPECT_GT(heldSteps, 0);
  EXPECT_GT(heldReleases, 0);
  EXPECT_GT(watch.TurnBacks(), 0);

  // StepDelay seen as the time from a catch to the next step.
  const std::map<int, int> expectedDelay = {{0, 250},   {9, 250},   {10, 240},  {99, 160},  {100, 240},
                                            {199, 150}, {200, 210}, {299, 120}, {300, 190}, {399, 100},
                                            {400, 210}, {455, 160}, {899, 80},  {900, 80},  {999, 80}};
  for (const auto& [atScore, delay] : expectedDelay) {
    const auto it = delayAtScore.find(atScore);
    ASSERT_NE(it, delayAtScore.end()) << "score " << atScore;
    EXPECT_EQ(it->second, delay) << "score " << atScore;
  }

  // The wrap made 999 the high score of game A; the game that goes on scores far less and cannot beat it.
  ASSERT_TRUE(RunToThirdMiss(m, false));
  EXPECT_LT(Number(m), 999);
  m.Tick(GameA);
  m.Tick(GameA);
  EXPECT_EQ(Number(m), 999);
}

// Plays with the automatic player until the catch that shows `score`; false if the game ended first.
bool AutoPlayUntilScore(LoadedModule& m, int score, bool zeroMiss) {
  for (int i = 0; i < 2000000; ++i) {
    if (zeroMiss) m.ZeroMiss();
    const int32_t sound = m.Tick(static_cast<uint32_t>(m.Automatic()));
    if (sound == CatchSound && Number(m) == score) return true;
    if (sound == TickSound && m.Lit(ThirdMissMark)) return false;
  }
  return false;
}

bool MissMarksShown(const LoadedModule& m) { return m.Lit(FirstMissMark) && m.Lit(MissLabel); }
bool MissMarksHidden(const LoadedModule& m) {
  return !m.Lit(FirstMissMark) && !m.Lit(SecondMissMark) && !m.Lit(ThirdMissMark) && !m.Lit(MissLabel);
}

// A catch reaching 200 or 500 with misses on the board: five ticks of sound 3, 500 ms apart, the marks hidden,
// shown, hidden, shown, hidden, and the misses cleared; play goes on 500 ms after the last tick.
TEST(CookAutomaticPlay, BonusAt200And500ClearsTheMisses) {
  LoadedModule m("cook_game", SegmentCount);
  StartGame(m, GameA);
  struct BonusCase {
    int score;
    int delayTicks;  // StepDelay at that score
  };
  for (const BonusCase c : {BonusCase{200, 21}, BonusCase{500, 20}}) {
    ASSERT_TRUE(AutoPlayUntilScore(m, c.score - 1, true));
    // One miss on purpose: stand where no food falls until the foods are served again.
    ParkAtEmptyColumn(m);
    int32_t sound = NoSound;
    for (int i = 0; i < 20000 && sound != ServeSound; ++i) sound = m.Tick();
    ASSERT_EQ(sound, ServeSound);
    ASSERT_TRUE(MissMarksShown(m));
    ASSERT_TRUE(AutoPlayUntilScore(m, c.score, false)) << c.score;
    ASSERT_TRUE(MissMarksShown(m));

    const std::map<int, bool> ticks = {{c.delayTicks, false},
                                       {c.delayTicks + 50, true},
                                       {c.delayTicks + 100, false},
                                       {c.delayTicks + 150, true},
                                       {c.delayTicks + 200, false}};
    const int last = c.delayTicks + 250;
    for (int offset = 1; offset <= last; ++offset) {
      sound = m.Tick();
      const auto it = ticks.find(offset);
      if (it != ticks.end()) {
        EXPECT_EQ(sound, TickSound) << c.score << " offset " << offset;
        EXPECT_TRUE(it->second ? MissMarksShown(m) : MissMarksHidden(m)) << c.score << " offset " << offset;
      } else if (offset == last) {
        EXPECT_EQ(sound, StepSound) << c.score;
        EXPECT_TRUE(MissMarksHidden(m)) << "the misses are cleared";
      } else {
        ASSERT_EQ(sound, NoSound) << c.score << " offset " << offset;
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------------------------

// Lets any press still held from an earlier use of the module run out (a period is at most 250 ms).
void SettleAutomatic(LoadedModule& m) {
  for (int i = 0; i < 25; ++i) m.Automatic();
}

TEST(CookAutomatic, PressesNothingOutsidePlay) {
  LoadedModule m("cook_game", SegmentCount);
  SettleAutomatic(m);
  const std::vector<std::pair<uint32_t, int>> phases = {
      {0, 300}, {TimeButton, 1}, {0, 1500}, {GameA, 300}};  // TimeSet, demonstration, GameStart held
  for (const auto& [buttons, ticks] : phases) {
    for (int i = 0; i < ticks; ++i) {
      ASSERT_EQ(m.Automatic(), 0) << buttons << " tick " << i;
      m.Tick(buttons);
    }
  }
}

// With the cook standing in the empty column of game A nothing is caught, so the score and with it the period
// stay at 250 ms: a decision every 25 calls, held for the 13 calls in which more than 125 ms remain. A decision
// presses Left (every food is to the left) exactly when a food in state 7 or 0 is on the picture in Play.
TEST(CookAutomatic, DecidesOncePerPeriodAndHoldsTheFirstHalf) {
  LoadedModule m("cook_game", SegmentCount);
  SettleAutomatic(m);
  StartGame(m, GameA);
  FoodWatch watch;
  watch.See(m);
  PlayTracker play;
  play.Saw(ServeSound);

  struct Call {
    int32_t key;
    int32_t decision;  // what a decision taken in this call must press
  };
  std::vector<Call> calls;
  int parkStep = 1;
  for (int t = 0; t < 40000; ++t) {
    const bool urgent = watch.AnyUrgent();
    m.ZeroMiss();
    const int32_t key = m.Automatic();
    // Park in column 3 after every serve: Right, release, Right, release (the cook is served in column 1).
    const uint32_t buttons = parkStep == 1 || parkStep == 3 ? Right : 0;
    if (parkStep > 0) parkStep = (parkStep + 1) % 5;
    const int32_t sound = m.Tick(buttons);
    if (sound == ServeSound) parkStep = 1;
    ASSERT_NE(sound, CatchSound);
    calls.push_back({key, play.WasInPlay(sound) && urgent ? static_cast<int32_t>(Left) : 0});
    play.Saw(sound);
    watch.See(m);
  }

  size_t first = 0;
  while (first < calls.size() && calls[first].key == 0) ++first;
  ASSERT_LT(first, calls.size());
  int presses = 0;
  int idleDecisions = 0;
  for (size_t i = first; i < calls.size(); ++i) {
    const size_t phase = (i - first) % 25;
    const int32_t decision = calls[i - phase].decision;
    ASSERT_EQ(calls[i].key, phase < 13 ? decision : 0) << "call " << i << " phase " << phase;
    if (phase == 0) (decision != 0 ? presses : idleDecisions) += 1;
  }
  EXPECT_GT(presses, 10);
  EXPECT_GT(idleDecisions, 10);
}

// ---------------------------------------------------------------------------------------------------------------

// The alarm rings through its minute; its sound is held back while the game runs, not its picture.
TEST(CookGame, AlarmSoundsInTheDemonstrationButNotInPlay) {
  LoadedModule m("cook_game", SegmentCount);
  m.Tick(AlarmButton);  // armed, at 12:00
  m.Tick();
  ASSERT_TRUE(m.Lit(AlarmSymbol));
  StartGame(m, GameA);
  int bellPictures = 0;
  for (int i = 0; i < 300; ++i) {
    m.SetTime(12, 0);
    m.ZeroMiss();
    ASSERT_NE(m.Tick(), 5) << i;
    bellPictures += m.Lit(AlarmBell) ? 1 : 0;
  }
  EXPECT_GT(bellPictures, 0);

  LoadedModule demo("cook_game", SegmentCount);
  demo.Tick(AlarmButton);
  demo.Tick();
  demo.Tick(TimeButton);
  std::vector<int32_t> sounds;
  for (int i = 0; i < 300; ++i) {
    demo.SetTime(12, 0);
    const int32_t sound = demo.Tick();
    if (sound != NoSound) sounds.push_back(sound);
  }
  EXPECT_GE(sounds.size(), 2u);
  EXPECT_TRUE(std::all_of(sounds.begin(), sounds.end(), [](int32_t s) { return s == 5; }));
}

TEST(CookGame, IterateCopiesAtMostItsSegments) {
  LoadedModule m("cook_game", SegmentCount);
  m.Tick();  // TimeSet draws every figure
  std::vector<uint8_t> buffer(100, 7);
  int32_t sound = -2;
  m.IterateRaw(0, static_cast<int32_t>(buffer.size()), buffer.data(), &sound);
  EXPECT_EQ(sound, NoSound);
  EXPECT_EQ(buffer[0], 1);
  EXPECT_EQ(buffer[72], 1);
  EXPECT_EQ(buffer[73], 7);
  EXPECT_EQ(buffer[99], 7);
  std::fill(buffer.begin(), buffer.end(), 7);
  m.IterateRaw(ResetButton, 0, buffer.data(), &sound);
  EXPECT_EQ(sound, NoSound);
  EXPECT_EQ(buffer[0], 7);
}

}  // namespace
}  // namespace lk::test
