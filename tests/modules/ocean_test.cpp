// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// ocean_game through its exports: starting a game, the step timing, the diver's moves, grabs and deposits, the
// tentacles, the loss and bonus sequences, the score wrap and the end of a game.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/modules/ocean_face.h"

namespace lk::test::ocean {
namespace {

// At power-on the device sets its clock with every playfield segment lit; Iterate writes 68 bytes and no more.
TEST(OceanGame, PowerOnLightsThePlayfieldAndWritesOnlyItsSegments) {
  OceanDevice d;
  std::vector<uint8_t> buffer(100, 0xAA);
  int32_t sound = 0;
  d.module.IterateRaw(0, static_cast<int32_t>(buffer.size()), buffer.data(), &sound);
  EXPECT_EQ(sound, -1);
  for (size_t i = 25; i < 68; ++i) EXPECT_EQ(buffer[i], 1) << "segment " << i;
  for (size_t i = 68; i < buffer.size(); ++i) EXPECT_EQ(buffer[i], 0xAA) << "byte " << i;
  EXPECT_TRUE(buffer[SegColon]);
}

// The clock's demonstration: the diver fetches gold and loses divers on his own, without a sound; after the
// third loss the reserves are full again.
TEST(OceanGame, DemonstrationPlaysSilentlyAndStartsAfreshAfterThreeLosses) {
  OceanDevice d;
  d.zeroMiss = false;
  d.Tick(Time);
  d.Tick();
  int losses = 0;
  bool grabbed = false;
  bool emptied = false;
  bool wasLost = false;
  for (long i = 0; i < 300000 && losses < 4; ++i) {
    ASSERT_EQ(d.Tick(), -1) << "call " << d.calls;
    ASSERT_TRUE(d.Lit(SegColon)) << "the time shows throughout";
    grabbed = grabbed || d.Lit(SegGrab2);
    emptied = emptied || d.Lit(SegEmptyingBag);
    if (wasLost && !d.Lit(SegLostDiver)) {
      ++losses;
      const int misses = losses % 3;
      EXPECT_EQ(d.Lit(SegReserve1), misses == 0) << "after loss " << losses;
      EXPECT_EQ(d.Lit(SegReserve2), misses <= 1) << "after loss " << losses;
      EXPECT_TRUE(d.Lit(SegDiverAtBoat)) << "after loss " << losses;
      EXPECT_EQ(d.Diver(), 0);
    }
    wasLost = d.Lit(SegLostDiver);
  }
  EXPECT_EQ(losses, 4);
  EXPECT_TRUE(grabbed);
  EXPECT_TRUE(emptied);
}

struct StartCase {
  const char* name;
  uint32_t button;
  int game;
  int held;  // calls the game button stays down
};

class OceanStart : public ::testing::TestWithParam<StartCase> {};

// The high score shows while the button is held; play begins at release, first steps one StepDelay apart.
TEST_P(OceanStart, ShowsHighScoreWhileHeldThenStepsAtItsPace) {
  const StartCase& c = GetParam();
  OceanDevice d;
  for (int i = 0; i < c.held; ++i) {
    EXPECT_EQ(d.Tick(c.button), -1);
    if (i == 0) continue;  // the press itself only selects the game
    EXPECT_EQ(d.Score(), 0) << "call " << d.calls;
    EXPECT_EQ(d.Lit(SegGameA), c.game == 0);
    EXPECT_EQ(d.Lit(SegGameB), c.game == 1);
    EXPECT_FALSE(d.Lit(SegReserve1)) << "GameStart shows no reserves";
  }
  const long release = d.calls + 1;  // GameStart sees the button up and sets the Ready wait
  const long ready = release + CallsFor(StepDelay(c.game, 0));
  const long firstStep = ready + CallsFor(250);
  const long secondStep = firstStep + CallsFor(StepDelay(c.game, 0));
  while (d.calls < secondStep) {
    const int sound = d.Tick();
    const bool step = d.calls == firstStep || d.calls == secondStep;
    EXPECT_EQ(sound, step ? SoundStep : -1) << "call " << d.calls;
    EXPECT_EQ(d.Lit(SegReserve1), d.calls >= ready) << "call " << d.calls;
  }
  EXPECT_EQ(d.Diver(), 0);
  EXPECT_TRUE(d.Lit(SegBoarding));
}

INSTANTIATE_TEST_SUITE_P(Games, OceanStart,
                         ::testing::Values(StartCase{"GameA", GameA, 0, 1}, StartCase{"GameB", GameB, 1, 1},
                                           StartCase{"GameAHeld", GameA, 0, 30},
                                           StartCase{"GameBHeld", GameB, 1, 30}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(OceanGame, DiverLeftInTheBoatIsSentOutAfterThirtySteps) {
  OceanDevice d;
  const long first = d.StartGame(GameA);
  const int interval = CallsFor(StepDelay(0, 0));
  for (int n = 2; n <= 30; ++n) {
    EXPECT_EQ(d.Diver(), 0) << "after step " << n - 1;
    const long step = first + (n - 1) * interval;
    while (d.calls < step - 1) {
      ASSERT_EQ(d.Tick(), -1);
    }
    const int sound = d.Tick();
    if (n < 30) {
      EXPECT_EQ(sound, SoundStep) << "step " << n;
    }
  }
  // Step 30 puts the diver at position 1 (where a full tentacle may take him at once).
  EXPECT_EQ(d.Diver(), 1);
  EXPECT_FALSE(d.Lit(SegBoarding));
}

TEST(OceanGame, DiverBoardsOnlyWithGoldAndTheDepositScoresThree) {
  OceanDevice d;
  d.StartGame(GameA);
  d.Tick(Right);
  d.Tick();
  EXPECT_EQ(d.Diver(), 1) << "Right leaves the boat";
  d.Tick(Left);
  d.Tick();
  EXPECT_EQ(d.Diver(), 1) << "no boarding without gold";

  d.ReachCarrying(1);
  d.PlayUntil([&] { return d.Diver() == 1 && !d.Busy() && !d.Dangerous(1); },
              [&] { return d.PlayerButtons(1, false); });
  d.Tick();  // let go of any button the player held
  ASSERT_TRUE(d.Carrying());
  ASSERT_EQ(d.Score(), 1);
  d.Tick(Left);
  const long press = d.calls;
  EXPECT_EQ(d.Diver(), 0);
  EXPECT_TRUE(d.Lit(SegEmptyingBag));
  EXPECT_FALSE(d.Lit(SegBoarding));
  // Three beats of sound 2, 250 ms apart; the frames alternate and the last one adds the points.
  const long beats[3] = {press + 1, press + 1 + CallsFor(250), press + 1 + 2 * CallsFor(250)};
  for (int b = 0; b < 3; ++b) {
    while (d.calls < beats[b] - 1) {
      ASSERT_EQ(d.Tick(Left | Right), -1) << "the diver cannot move meanwhile";
    }
    EXPECT_EQ(d.Tick(), SoundGold) << "beat " << b + 1;
    EXPECT_EQ(d.Lit(SegEmptyingBag), b != 1) << "beat " << b + 1;
    EXPECT_EQ(d.Lit(SegBoarding), b == 1) << "beat " << b + 1;
    EXPECT_EQ(d.Score(), b == 2 ? 4 : 1) << "beat " << b + 1;
  }
  EXPECT_EQ(d.RunUntilSound(SoundStep), beats[2] + CallsFor(StepDelay(0, 4)));
  EXPECT_EQ(d.Diver(), 0);
  EXPECT_FALSE(d.Carrying());
}

TEST(OceanGame, GrabAtTheTreasureWaitsFiveStepsForTheNext) {
  OceanDevice d;
  d.StartGame(GameA);
  // Wait at position 4 until tentacle 5 is hidden or barely out: it then cannot reach the diver within the
  // five steps that follow one grab (it moves once in five steps).
  auto justStepped = [&] { return !d.sounds.empty() && d.sounds.back() == std::pair<long, int>{d.calls, SoundStep}; };
  d.PlayUntil([&] { return justStepped() && d.Diver() == 4 && !d.Busy() && d.TentacleLength(4) <= 1; },
              [&] { return d.PlayerButtons(4, false); });
  d.Tick(Right);
  d.Tick();
  d.Tick(Right);
  ASSERT_EQ(d.Diver(), 5);
  EXPECT_TRUE(d.Lit(SegGrab1));
  EXPECT_EQ(d.Tick(), SoundGold);
  const long grab1 = d.calls;
  EXPECT_EQ(d.RunUntilSound(SoundStep), grab1 + CallsFor(StepDelay(0, 0))) << "the grab completes";
  EXPECT_EQ(d.Score(), 1);
  EXPECT_TRUE(d.Lit(SegGrab2));
  for (int step = 1; step <= 5; ++step) {
    d.RunUntilSound(SoundStep);
    d.Tick(Right);
    const bool grabs = step == 5;
    EXPECT_EQ(d.Lit(SegGrab1), grabs) << "Right after play step " << step;
    EXPECT_EQ(d.Tick(), grabs ? SoundGold : -1) << "Right after play step " << step;
  }
  d.RunUntilSound(SoundStep);
  EXPECT_EQ(d.Score(), 2);
}

TEST(OceanGame, FullTentacleTakesTheDiverAtTheNextStepWhateverTheTurn) {
  OceanDevice d;
  d.StartGame(GameA);
  // The tentacle came out at its own turn, so the next step is another tentacle's turn.
  for (int loss = 0; loss < 5; ++loss) {
    const OceanDevice::Loss l = d.LoseDiverUnderFullTentacle();
    EXPECT_EQ(l.caughtCall - 1, l.fullStep + CallsFor(StepDelay(0, 0))) << "tentacle " << l.tentacle + 1;
  }
}

TEST(OceanGame, LossSoundsItsBeatsAndShowsTheLostDiver) {
  OceanDevice d;
  d.StartGame(GameA);
  d.zeroMiss = false;
  const OceanDevice::Loss l = d.LoseDiverUnderFullTentacle();
  EXPECT_TRUE(d.Lit(SegDiver1 + l.tentacle)) << "Caught1 still shows the diver";
  EXPECT_FALSE(d.Lit(SegLostDiver));
  // Beat b (2..9) of the loss: 760 ms after the first, then 350 ms apart; frame 1 on even beats.
  std::vector<long> beatCalls;
  for (int b = 2; b <= 9; ++b) beatCalls.push_back(l.caughtCall + CallsFor(760) + (b - 2) * CallsFor(350));
  const long ready = beatCalls.back() + CallsFor(410);
  const long firstStep = ready + CallsFor(250);
  size_t next = 0;
  while (d.calls < firstStep) {
    const int sound = d.Tick();
    if (next < beatCalls.size() && d.calls == beatCalls[next]) {
      const int beat = static_cast<int>(next) + 2;
      EXPECT_EQ(sound, SoundBeat) << "beat " << beat;
      EXPECT_TRUE(d.Lit(SegLostDiver)) << "beat " << beat;
      EXPECT_EQ(d.Lit(SegLostFrame1), beat % 2 == 0) << "beat " << beat;
      EXPECT_EQ(d.Lit(SegLostFrame2), beat % 2 == 1) << "beat " << beat;
      EXPECT_EQ(d.Diver(), 0) << "the caught diver is drawn as the lost one";
      ++next;
    } else {
      EXPECT_EQ(sound, d.calls == firstStep ? SoundStep : -1) << "call " << d.calls - l.caughtCall << " after sound 3";
    }
    if (d.calls == ready) {
      EXPECT_FALSE(d.Lit(SegLostDiver));
      EXPECT_FALSE(d.Lit(SegReserve1)) << "one miss";
      EXPECT_TRUE(d.Lit(SegReserve2));
      EXPECT_TRUE(d.Lit(SegDiverAtBoat)) << "a new diver in the boat";
    }
  }
  EXPECT_EQ(next, beatCalls.size());
}

TEST(OceanGame, ThirdLossEndsTheGameAndEachGameKeepsItsHighScore) {
  OceanDevice d;
  d.StartGame(GameA);
  d.ReachCarrying(5);
  d.Deposit();
  ASSERT_EQ(d.Score(), 8);
  const long over = d.LoseGame();
  EXPECT_EQ(d.Score(), 8) << "the final score stays on the digits";

  EXPECT_TRUE(d.Lit(SegLostDiver));
  EXPECT_FALSE(d.Lit(SegReserve1) || d.Lit(SegReserve2) || d.Lit(SegDiverAtBoat)) << "no reserves left";

  // Five minutes of GameOver: the lost diver's frames swap every second, the first time on the first call;
  // then the clock returns.
  const long minutes5 = CallsFor(300000);
  while (d.calls < over + minutes5) {
    EXPECT_EQ(d.Tick(Left | Right), -1);
    const long j = d.calls - over;
    const bool second = ((j - 1) / 100) % 2 == 0;  // the blink starts off after power-on
    ASSERT_EQ(d.Lit(SegLostFrame2), second) << "GameOver call " << j;
    ASSERT_EQ(d.Lit(SegLostFrame1), !second) << "GameOver call " << j;
    ASSERT_FALSE(d.Lit(SegColon)) << "GameOver call " << j;
  }
  d.Tick();
  EXPECT_TRUE(d.Lit(SegColon)) << "the clock is back";
  EXPECT_FALSE(d.Lit(SegLostDiver));

  // Game B has a high score of its own; game A keeps 8.
  for (int i = 0; i < 20; ++i) d.Tick(GameB);
  EXPECT_EQ(d.Score(), 0);
  EXPECT_TRUE(d.Lit(SegGameB));
  d.RunUntilSound(SoundStep);
  const long overB = d.LoseGame();
  (void)overB;
  EXPECT_EQ(d.Score(), 0);
  d.Tick(GameA);
  for (int i = 0; i < 20; ++i) {
    d.Tick(GameA);
    EXPECT_EQ(d.Score(), 8);
    EXPECT_TRUE(d.Lit(SegGameA));
    EXPECT_FALSE(d.Lit(SegGameB));
  }
  d.zeroMiss = true;
  d.RunUntilSound(SoundStep);
  EXPECT_EQ(d.Score(), 0) << "a new game after release";
}

struct BonusCase {
  const char* name;
  bool missFirst;
  int carried;  // score before the deposit
  bool bonus;
};

class OceanBonus : public ::testing::TestWithParam<BonusCase> {};

// With a miss, a deposit that lands on 200 to 202 plays the bonus and clears the misses.
TEST_P(OceanBonus, DepositLandingOnTheMark) {
  const BonusCase& c = GetParam();
  OceanDevice d;
  d.StartGame(GameA);
  if (c.missFirst) {
    d.zeroMiss = false;
    d.LoseDiverUnderFullTentacle();
  }
  d.ReachCarrying(c.carried);
  d.Deposit();
  const long deposited = d.calls;
  const int score = c.carried + 3;
  ASSERT_EQ(d.Score(), score);
  if (!c.bonus) {
    EXPECT_EQ(d.RunUntilSound(SoundStep), deposited + CallsFor(StepDelay(0, score)));
    return;
  }
  // Five beats, the reserves off on the odd ones; then play goes on with no misses.
  long beat = deposited + CallsFor(StepDelay(0, score));
  for (int b = 1; b <= 5; ++b) {
    while (d.calls < beat - 1) {
      ASSERT_EQ(d.Tick(), -1);
    }
    EXPECT_EQ(d.Tick(), SoundBeat) << "bonus beat " << b;
    EXPECT_EQ(d.Lit(SegDiverAtBoat), b % 2 == 0) << "bonus beat " << b;
    beat += CallsFor(500);
  }
  EXPECT_EQ(d.RunUntilSound(SoundStep), beat);
  EXPECT_TRUE(d.Lit(SegReserve1)) << "misses cleared";
}

INSTANTIATE_TEST_SUITE_P(Marks, OceanBonus,
                         ::testing::Values(BonusCase{"From199WithMiss", true, 199, true},
                                           BonusCase{"From197WithMiss", true, 197, true},
                                           BonusCase{"From197WithoutMiss", false, 197, false},
                                           BonusCase{"From196WithMiss", true, 196, false}),
                         [](const auto& p) { return std::string(p.param.name); });

// Reaching 200 by a grab with a miss plays the bonus at once, so the deposit from 200 to 203 that follows
// must not play it again (with the misses cleared it could not; the window ends at 202 either way).
TEST(OceanGame, GrabOnto200WithMissPlaysTheBonusAndTheDepositTo203DoesNot) {
  OceanDevice d;
  d.StartGame(GameA);
  d.zeroMiss = false;
  d.LoseDiverUnderFullTentacle();
  d.ReachCarrying(199);
  const size_t before = d.sounds.size();
  d.ReachCarrying(200);
  std::vector<int> codes;
  for (size_t i = before; i < d.sounds.size(); ++i) codes.push_back(d.sounds[i].second);
  const auto grab = std::find(codes.begin(), codes.end(), SoundGold);
  ASSERT_GE(codes.end() - grab, 7);
  EXPECT_EQ(std::vector<int>(grab, grab + 7), (std::vector<int>{SoundGold, SoundStep, 4, 4, 4, 4, 4}));
  EXPECT_TRUE(d.Lit(SegReserve1)) << "misses cleared";
  d.Deposit();
  const long deposited = d.calls;
  ASSERT_EQ(d.Score(), 203);
  EXPECT_EQ(d.RunUntilSound(SoundStep), deposited + CallsFor(StepDelay(0, 203))) << "no bonus";
}

// A long game A: every step interval follows the score, and passing 999 wraps the score and makes 999 the
// high score.
TEST(OceanGame, ScorePassing999WrapsAndSetsTheHighScore) {
  OceanDevice d;
  d.StartGame(GameA);
  d.ReachCarrying(998);
  d.Deposit();
  EXPECT_EQ(d.Score(), 1);
  int highest = 0;
  for (const auto& [interval, score] : d.stepIntervals) {
    ASSERT_EQ(interval, CallsFor(StepDelay(0, score))) << "at score " << score;
    highest = std::max(highest, score);
  }
  EXPECT_GE(highest, 990);
  EXPECT_GT(d.stepIntervals.size(), 1000u);

  d.LoseGame();
  d.Tick(GameA);
  d.Tick(GameA);
  EXPECT_EQ(d.Score(), 999) << "the wrap made 999 the high score; the final score was lower";
}

}  // namespace
}  // namespace lk::test::ocean
