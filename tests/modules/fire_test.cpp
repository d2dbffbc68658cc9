// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// fire_game through its binary interface: start and high score, step timing, catching and scoring, the miss and
// bonus sequences, game over, the wrap at 999, jumpers by the tens digit and game B's second start position.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "tests/modules/fire_face.h"
#include "tests/support/module_harness.h"

namespace lk::test::fire {
namespace {

struct Event {
  int call;
  int sound;
  bool operator==(const Event&) const = default;
};

void PrintTo(const Event& e, std::ostream* os) { *os << "{call " << e.call << ", sound " << e.sound << "}"; }

// Expected sound events, each given by its distance from the previous one in milliseconds.
class Timeline {
 public:
  Timeline& Then(int ms, int sound) {
    at_ += ms / 10;
    events.push_back({at_, sound});
    return *this;
  }
  Timeline& Repeat(int times, int ms, int sound) {
    for (int i = 0; i < times; ++i) Then(ms, sound);
    return *this;
  }
  Timeline& Silent(int ms) {
    at_ += ms / 10;
    return *this;
  }
  // Fallen1 at the next call, then Fallen2 to Fallen4 and MissCount.
  Timeline& MissBeats() { return Then(10, 3).Then(500, 3).Then(250, 3).Then(250, 3).Then(250, 3); }

  std::vector<Event> events;

 private:
  int at_ = 0;
};

class FireGame : public ::testing::Test {
 protected:
  int Tick(uint32_t buttons = 0) {
    ++call;
    return game.Tick(buttons);
  }

  // Presses the game button for one call; the game starts 250 ms after the release that follows.
  void StartGame(uint32_t button) {
    Tick(button);
    Tick(0);
    call = 0;
  }

  int Score() const { return ReadNumber(game, Digits); }

  // Runs without buttons until `last`, noting every sound with the picture it came with.
  std::vector<Event> RecordUntil(int last, std::vector<std::vector<uint8_t>>* pictures) {
    std::vector<Event> events;
    while (call < last) {
      const int s = Tick();
      if (s == -1) continue;
      events.push_back({call, s});
      pictures->push_back(game.segments);
    }
    return events;
  }

  LoadedModule game{"fire_game", SegmentCount};
  int call = 0;
};

bool LitIn(const std::vector<uint8_t>& picture, int segment) { return picture.at(static_cast<size_t>(segment)) != 0; }

TEST_F(FireGame, HoldingGameShowsItsHighScoreAndPlayStartsAfterRelease) {
  for (int i = 0; i < 30; ++i) ASSERT_EQ(Tick(GameA), -1);
  EXPECT_EQ(Score(), 0);
  EXPECT_TRUE(game.Lit(SegGameA));
  EXPECT_FALSE(game.Lit(SegGameB));
  EXPECT_FALSE(game.Lit(SegColon));
  EXPECT_EQ(FiremenShown(game), 0);
  EXPECT_EQ(JumpersShown(game), 0);

  Tick(0);  // released: Ready with its 250 ms wait
  for (int i = 1; i < 25; ++i) ASSERT_EQ(Tick(), -1) << "call " << i << " after the release";
  EXPECT_EQ(Tick(), 4);
}

// Game A with nobody at the buttons: the firemen stay left, so every jumper bounces once at the left point
// and falls at the middle one. Everything here follows from the rules' timings.
TEST_F(FireGame, UnattendedGameMissesThreeTimesAndEnds) {
  StartGame(GameA);
  Timeline expected;
  expected.Then(250, 4).Repeat(5, 200, 1);                      // launch at 2, then 3, 4, 5, 6
  expected.Then(200, 2).Silent(200).Repeat(8, 200, 1);          // caught at 6; 7 to 14; falls at 14
  expected.MissBeats().Then(500, 4);                            // misses 1; play resumes
  for (int cycle = 2; cycle <= 3; ++cycle) {
    expected.Repeat(4, 200, 1);                                 // the jumper launched in the fall: 3 to 6
    expected.Then(200, 2).Silent(200).Repeat(8, 200, 1).MissBeats();
    if (cycle == 2) expected.Then(500, 4);
  }
  std::vector<std::vector<uint8_t>> pictures;
  const int missCount = expected.events.back().call;
  const std::vector<Event> events = RecordUntil(missCount + 100, &pictures);
  ASSERT_EQ(events, expected.events);

  // First cycle: 0 Ready, 1..5 steps, 6 catch, 7..14 steps (14 the fall), 15..19 the beats, 20 Ready.
  EXPECT_TRUE(LitIn(pictures[1], JumperSegment(2)));
  EXPECT_TRUE(LitIn(pictures[6], JumperSegment(6)));
  EXPECT_TRUE(LitIn(pictures[7], JumperSegment(8)));
  EXPECT_FALSE(LitIn(pictures[14], JumperSegment(14)));
  const int fallenMiddle = SegFallenLeft + 1;
  const bool fallenShown[] = {true, true, false, true, false};  // the fall step, then Fallen1 to Fallen4
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(LitIn(pictures[static_cast<size_t>(14 + i)], fallenMiddle), fallenShown[i]) << "beat " << i;
    EXPECT_FALSE(LitIn(pictures[static_cast<size_t>(14 + i)], SegFallenLeft));
  }
  EXPECT_TRUE(LitIn(pictures[19], SegMissLabel));
  EXPECT_TRUE(LitIn(pictures[19], SegMiss1));
  EXPECT_FALSE(LitIn(pictures[19], SegMiss2));
  EXPECT_FALSE(LitIn(pictures[20], fallenMiddle));
  EXPECT_EQ(JumpersShown(game), 1);  // the game-over picture still shows the jumper launched in the last fall

  // Game over with the final score and three misses.
  EXPECT_EQ(Score(), 3);
  EXPECT_EQ(MissesShown(game), 3);
  EXPECT_TRUE(game.Lit(SegMissLabel));
  EXPECT_FALSE(game.Lit(SegColon));

  // Left and Right still move the firemen; the five-minute wait runs on.
  call -= missCount;
  Tick(Right);
  Tick();
  Tick(Right);
  EXPECT_EQ(FiremenShown(game), 2);
  while (call < 30000) Tick();
  EXPECT_FALSE(game.Lit(SegColon)) << "the clock returns only after 300000 ms";
  Tick();
  EXPECT_TRUE(game.Lit(SegColon));
  EXPECT_EQ(FiremenShown(game), 1);
  EXPECT_EQ(JumpersShown(game), 0);
  EXPECT_TRUE(MissMarksOff(game));
  EXPECT_FALSE(game.Lit(SegGameA));

  // The score became game A's high score; game B's is untouched.
  Tick(GameB);
  Tick(GameB);
  EXPECT_EQ(Score(), 0);
  EXPECT_TRUE(game.Lit(SegGameB));
  for (int i = 0; i < 20000 && MissesShown(game) < 3; ++i) Tick();  // game B, unattended, to its end
  ASSERT_EQ(MissesShown(game), 3);
  Tick(GameA);
  Tick(GameA);
  EXPECT_EQ(Score(), 3);
  EXPECT_TRUE(game.Lit(SegGameA));
}

TEST_F(FireGame, ZeroMissKeepsTheUnattendedGameGoing) {
  StartGame(GameA);
  int readies = 0;
  for (int i = 0; i < 3000; ++i) {
    game.ZeroMiss();
    readies += Tick() == 4 ? 1 : 0;
    ASSERT_LT(MissesShown(game), 2);
  }
  // A fall every 4.8 s or so, each followed by a Ready: well over three misses and no game over.
  EXPECT_GE(readies, 5);
  EXPECT_FALSE(game.Lit(SegMiss2));
}

// Plays to `target` - 1 under ZeroMiss, then makes sure that a miss is on the board when the point is scored:
// the player avoids the jumpers until one falls, then catches again. Answers the call of the point, or -1.
int PlayToPointWithAMiss(LoadedModule& game, AutoPlayer& player, int target, int& call) {
  for (int i = 0; i < 500000; ++i) {
    const bool lastPoint = ReadNumber(game, Digits) == target - 1;
    const int misses = MissesShown(game);
    if (!lastPoint || misses >= 2) game.ZeroMiss();
    const auto aim = lastPoint && misses == 0 ? AutoPlayer::Aim::Avoid : AutoPlayer::Aim::Catch;
    game.Tick(player.Buttons(game, aim));
    ++call;
    if (ReadNumber(game, Digits) == target) return call;
  }
  return -1;
}

TEST_F(FireGame, BonusAt200And500ClearsTheMisses) {
  struct Case {
    int score;
    int stepMs;  // the step delay at that score
  };
  const Case cases[] = {{200, 180}, {500, 150}};
  StartGame(GameA);
  AutoPlayer player;
  for (const Case& c : cases) {
    SCOPED_TRACE("score " + std::to_string(c.score));
    const int point = PlayToPointWithAMiss(game, player, c.score, call);
    ASSERT_GT(point, 0);
    ASSERT_GE(MissesShown(game), 1);
    Timeline expected;
    expected.Then(c.stepMs, 3).Repeat(4, 500, 3);  // Bonus1 to Bonus5
    std::vector<std::vector<uint8_t>> pictures;
    const std::vector<Event> events = RecordUntil(point + expected.events.back().call + 50, &pictures);
    ASSERT_GE(events.size(), 6u);
    for (size_t i = 0; i < 5; ++i) {
      EXPECT_EQ(events[i].sound, 3);
      EXPECT_EQ(events[i].call - point, expected.events[i].call) << "beat " << i;
      const bool marksShown = LitIn(pictures[i], SegMissLabel) && LitIn(pictures[i], SegMiss1);
      const bool marksOff = !LitIn(pictures[i], SegMissLabel) && !LitIn(pictures[i], SegMiss1) &&
                            !LitIn(pictures[i], SegMiss2) && !LitIn(pictures[i], SegMiss3);
      EXPECT_TRUE(i % 2 == 0 ? marksOff : marksShown) << "beat " << i;  // off, on, off, on, off
    }
    // Play goes on 500 ms after the last beat, with every miss cleared.
    EXPECT_EQ(events[5].call - events[4].call, 50);
    EXPECT_TRUE(events[5].sound == 1 || events[5].sound == 2) << events[5].sound;
    EXPECT_TRUE(MissMarksOff(game));
    EXPECT_EQ(Score(), c.score);
  }
}

TEST_F(FireGame, GameBAlsoStartsJumpersAtTheSecondPosition) {
  StartGame(GameB);
  AutoPlayer player;
  std::vector<uint8_t> previous(SegmentCount, 0);
  int farLaunches = 0;
  int nearLaunches = 0;
  int score = 0;
  while (call < 200000 && score < 150) {
    game.ZeroMiss();
    const int sound = Tick(player.Buttons(game, AutoPlayer::Aim::Catch));
    // Jumpers from both start positions can meet and bounce together: still one point per bounce.
    if (Score() != score) {
      ASSERT_EQ(Score(), score + 1);
      score = Score();
    }
    if (sound != 1 && sound != 2) continue;
    if (sound == 1 && JumperAt(game, 1) && !LitIn(previous, JumperSegment(1))) {
      ++farLaunches;
      for (int p = 2; p <= 5; ++p) EXPECT_FALSE(JumperAt(game, p)) << "far launch beside a jumper at " << p;
    }
    if (sound == 1 && JumperAt(game, 2) && !LitIn(previous, JumperSegment(2))) ++nearLaunches;
    if (sound == 1 && LitIn(previous, JumperSegment(1)) && !JumperAt(game, 1)) {
      EXPECT_TRUE(JumperAt(game, 4)) << "from the second start position a jumper goes straight to 4";
    }
    previous = game.segments;
  }
  EXPECT_GE(Score(), 150);
  EXPECT_GT(farLaunches, 0);
  EXPECT_GT(nearLaunches, 0);
}

// One long game A played by the automatic player with ZeroMiss before every call, up to the wrap from 999 to 0,
// then left alone until it ends. Recorded once for the tests below.
struct LongGame {
  std::map<int, std::set<int>> stepIntervals;    // ms between two plain steps at the same score
  std::map<int, std::set<int>> catchToPoint;     // ms from the catch (sound 2) to the point shown
  std::map<int, int> mostJumpersAtLaunch;        // per tens band of the score (0 = 0..9, 10 = 100..109)
  std::vector<std::string> launchFaults;
  std::vector<std::string> scoreFaults;
  bool farStartUsed = false;
  bool wrapped = false;
  int highScoreAfterWrap = -1;
  int callsPlayed = 0;
  int lateSaves = 0;                             // catches of a jumper that waited two steps unguarded
  std::vector<int> soundsAfter200;               // the first sound after reaching 200 (no misses)
  std::vector<int> soundsAfter500;
};

const LongGame& PlayedLongGame() {
  static const LongGame record = [] {
    LongGame r;
    LoadedModule game("fire_game", SegmentCount);
    game.Tick(GameA);
    game.Tick(0);
    AutoPlayer player;
    int call = 0;
    int lastScore = 0;
    std::optional<Event> lastStep;
    int lastStepScore = -1;
    int lastJumpers = 0;
    std::optional<Event> lastCatch;
    int lastCatchScore = -1;
    int reached200 = -1;
    int reached500 = -1;
    std::vector<std::vector<uint8_t>> stepPictures;  // the last plain steps in a row, at most two
    while (call < 3'000'000 && !r.wrapped) {
      game.ZeroMiss();
      const int sound = game.Tick(player.Buttons(game, AutoPlayer::Aim::Catch));
      ++call;
      const int score = ReadNumber(game, Digits);
      if (score != lastScore) {
        if (score == 0 && lastScore == 999) {
          r.wrapped = true;
        } else if (score != lastScore + 1) {
          r.scoreFaults.push_back("score " + std::to_string(lastScore) + " -> " + std::to_string(score));
        }
        if (lastCatch && lastCatchScore == lastScore) r.catchToPoint[lastScore].insert((call - lastCatch->call) * 10);
        lastCatch.reset();
        if (score == 200) reached200 = call;
        if (score == 500) reached500 = call;
        lastScore = score;
      }
      if (sound == -1) continue;
      if (reached200 > 0 && r.soundsAfter200.empty()) r.soundsAfter200 = {sound, call - reached200};
      if (reached500 > 0 && r.soundsAfter500.empty()) r.soundsAfter500 = {sound, call - reached500};
      if (sound == 2) {
        lastCatch = Event{call, sound};
        lastCatchScore = score;
        const int point = FiremenShown(game);
        const auto waitedUnguarded = [&](const std::vector<uint8_t>& picture) {
          return LitIn(picture, JumperSegment(BouncePoints[point])) && !LitIn(picture, SegFiremenLeft + point);
        };
        if (point >= 0 && stepPictures.size() == 2 && std::all_of(stepPictures.begin(), stepPictures.end(),
                                                                   waitedUnguarded)) {
          ++r.lateSaves;
        }
      }
      if (sound == 1) {
        stepPictures.push_back(game.segments);
        if (stepPictures.size() > 2) stepPictures.erase(stepPictures.begin());
      } else {
        stepPictures.clear();
      }
      if (sound == 1) {
        if (lastStep && lastStepScore == score) r.stepIntervals[score].insert((call - lastStep->call) * 10);
        const int jumpers = JumpersShown(game);
        if (jumpers > lastJumpers) {
          const int allowed = std::min((score / 10) % 10 + 1, 9);
          int& most = r.mostJumpersAtLaunch[score / 10];
          most = std::max(most, jumpers);
          if (jumpers > allowed) {
            r.launchFaults.push_back(std::to_string(jumpers) + " jumpers at score " + std::to_string(score));
          }
        }
        r.farStartUsed = r.farStartUsed || JumperAt(game, 1);
        lastJumpers = jumpers;
      }
      lastStep = sound == 1 ? std::optional<Event>(Event{call, sound}) : std::nullopt;
      lastStepScore = score;
    }
    r.callsPlayed = call;
    // Left alone, the game ends; then holding Game A shows its high score.
    for (int i = 0; i < 50000 && MissesShown(game) < 3; ++i) game.Tick(0);
    game.Tick(GameA);
    game.Tick(GameA);
    r.highScoreAfterWrap = ReadNumber(game, Digits);
    return r;
  }();
  return record;
}

TEST(FireLongGame, StepDelayFollowsTheScore) {
  const LongGame& g = PlayedLongGame();
  ASSERT_TRUE(g.wrapped) << "the automatic player did not reach 999 in " << g.callsPlayed << " calls";
  struct Case {
    int score;
    int delayMs;
  };
  const Case cases[] = {{0, 200}, {5, 200}, {90, 110}, {100, 190}, {250, 130}, {890, 30}, {900, 20}, {999, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE("score " + std::to_string(c.score));
    const auto steps = g.stepIntervals.find(c.score);
    const auto catches = g.catchToPoint.find(c.score);
    ASSERT_TRUE(steps != g.stepIntervals.end() || catches != g.catchToPoint.end()) << "no step seen";
    if (steps != g.stepIntervals.end()) {
      EXPECT_EQ(steps->second, std::set<int>{c.delayMs});
    }
    if (catches != g.catchToPoint.end()) {
      EXPECT_EQ(catches->second, std::set<int>{c.delayMs});
    }
  }
}

TEST(FireLongGame, EveryCatchScoresOnePoint) {
  const LongGame& g = PlayedLongGame();
  ASSERT_TRUE(g.wrapped);
  EXPECT_TRUE(g.scoreFaults.empty()) << g.scoreFaults.front();
  // Between a catch and its point the game waits one step of the score before it.
  for (const auto& [score, delays] : g.catchToPoint) EXPECT_EQ(delays.size(), 1u) << "score " << score;
}

TEST(FireLongGame, AWaitingJumperIsSavedWhenTheFiremenArriveBeforeItsTurn) {
  const LongGame& g = PlayedLongGame();
  ASSERT_TRUE(g.wrapped);
  EXPECT_GT(g.lateSaves, 0);
}

TEST(FireLongGame, JumpersOnScreenFollowTheTensDigit) {
  const LongGame& g = PlayedLongGame();
  ASSERT_TRUE(g.wrapped);
  EXPECT_TRUE(g.launchFaults.empty()) << g.launchFaults.front();
  EXPECT_EQ(g.mostJumpersAtLaunch.at(0), 1);
  EXPECT_EQ(g.mostJumpersAtLaunch.at(1), 2);
  EXPECT_EQ(g.mostJumpersAtLaunch.at(9), 9);  // ten allowed from 90, but only nine slots
  // From 100 the limit is one again: the jumpers left from the nineties finish, and none is added.
  if (g.mostJumpersAtLaunch.contains(10)) {
    EXPECT_EQ(g.mostJumpersAtLaunch.at(10), 1);  // back to one at 100
  }
  EXPECT_FALSE(g.farStartUsed) << "game A only starts jumpers at position 2";
}

TEST(FireLongGame, NoBonusAtTwoHundredAndFiveHundredWithoutMisses) {
  const LongGame& g = PlayedLongGame();
  ASSERT_TRUE(g.wrapped);
  // Play goes straight on: the next sound is a step or a catch, one step (180 ms, 150 ms) after the point.
  EXPECT_EQ(g.soundsAfter200.size(), 2u);
  EXPECT_NE(g.soundsAfter200.at(0), 3);
  EXPECT_EQ(g.soundsAfter200.at(1), 18);
  EXPECT_NE(g.soundsAfter500.at(0), 3);
  EXPECT_EQ(g.soundsAfter500.at(1), 15);
}

TEST(FireLongGame, WrapFrom999SetsTheHighScoreTo999) {
  const LongGame& g = PlayedLongGame();
  ASSERT_TRUE(g.wrapped);
  EXPECT_EQ(g.highScoreAfterWrap, 999);
}

}  // namespace
}  // namespace lk::test::fire
