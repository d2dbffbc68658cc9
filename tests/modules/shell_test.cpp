// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The device shell, driven through fire_game: setting the clock and the alarm, the clock with its
// demonstration, the alarm, SetTime, ZeroMiss, the Reset button, Iterate's buffer rules and the digits.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/modules/fire_face.h"
#include "tests/support/module_harness.h"

namespace lk::test::fire {
namespace {

constexpr int Blank = 10;
constexpr int AlarmSound = 5;

class DeviceShell : public ::testing::Test {
 protected:
  int Tick(uint32_t buttons = 0) {
    ++call;
    return game.Tick(buttons);
  }
  void Hold(uint32_t buttons, int calls) {
    for (int i = 0; i < calls; ++i) Tick(buttons);
  }
  // Runs until `last`; answers the calls that reported `sound`.
  std::vector<int> CallsWithSound(int last, int sound, uint32_t buttons = 0) {
    std::vector<int> calls;
    while (call < last) {
      if (Tick(buttons) == sound) calls.push_back(call);
    }
    return calls;
  }
  int Shown() const { return ReadNumber(game, Digits); }
  bool Am() const { return game.Lit(SegAm); }
  bool Pm() const { return game.Lit(SegPm); }
  bool AlarmSymbol() const { return game.Lit(SegAlarm) && game.Lit(SegBell1); }

  // Time from power-on: TimeSet -> TimeKey -> ClockReturn -> Clock; the demonstration steps every 100 calls
  // from the third call on.
  void EnterClock() {
    Tick(Time);
    Tick();
    Tick();
  }

  LoadedModule game{"fire_game", SegmentCount};
  int call = 0;
};

TEST_F(DeviceShell, PowerOnShowsEveryGameSegmentAndMidnight) {
  Tick();
  for (int s = 0; s < SegmentCount; ++s) {
    const bool digitGroup = (s >= SegAm && s <= SegColon) || (s >= 13 && s <= 33);
    if (!digitGroup) {
      EXPECT_TRUE(game.Lit(s)) << "segment " << s;
    }
  }
  EXPECT_EQ(Shown(), 1200);
  EXPECT_TRUE(Am());
  EXPECT_TRUE(game.Lit(SegColon));
  // The clock stands still until it is set.
  Hold(0, 7000);
  EXPECT_EQ(Shown(), 1200);
}

TEST_F(DeviceShell, SettingRepeatsEvery250ms) {
  struct Case {
    const char* name;
    uint32_t enter;  // 0 stays in TimeSet, Alarm goes to AlarmSet
    uint32_t button;
    int calls;
    int shown;
    bool pm;
  };
  const Case cases[] = {
      {"hour once", 0, Left, 1, 100, false},
      {"hour held 250 ms", 0, Left, 25, 100, false},
      {"hour repeats", 0, Left, 26, 200, false},
      {"thirteen hours", 0, Left, 1 + 12 * 25, 100, true},
      {"minute once", 0, Right, 1, 1201, false},
      {"sixty-one minutes carry into the hour", 0, Right, 1 + 60 * 25, 101, false},
      {"alarm hours", Alarm, Left, 26, 200, true},
      {"alarm minute", Alarm, Right, 1, 1201, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game.Reinitialize();
    if (c.enter != 0) Tick(c.enter);
    Hold(c.button, c.calls);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(Pm(), c.pm);
    if (c.enter == Alarm) {
      EXPECT_TRUE(AlarmSymbol());  // TimeSet lights every game segment, AlarmSet only the armed symbol
    }
  }
}

TEST_F(DeviceShell, TimeShowsTheAlarmTimeThenTheClockWithItsDemonstration) {
  Tick(Time);
  Tick();  // TimeKey: the alarm time (12:00 PM)
  EXPECT_EQ(Shown(), 1200);
  EXPECT_TRUE(Pm());
  Tick();  // ClockReturn: the clock with the firemen in the middle
  EXPECT_EQ(Shown(), 1200);
  EXPECT_TRUE(Am());
  EXPECT_EQ(FiremenShown(game), 1);
  EXPECT_EQ(JumpersShown(game), 0);
  EXPECT_FALSE(game.Lit(SegGameA));

  std::vector<uint8_t> picture = game.segments;
  int fallenSteps = 0;
  int previousFiremen = 1;
  for (int second = 1; second <= 400; ++second) {
    SCOPED_TRACE("second " + std::to_string(second));
    for (int i = 1; i < 100; ++i) {
      Tick();
      ASSERT_EQ(game.segments, picture) << "the demonstration moves once a second";
    }
    const std::vector<uint8_t> before = picture;
    const auto LitBefore = [&](int segment) { return before.at(static_cast<size_t>(segment)) != 0; };
    Tick();
    picture = game.segments;
    if (second == 1) {
      EXPECT_TRUE(JumperAt(game, 2));
    }
    const int firemen = FiremenShown(game);
    ASSERT_GE(firemen, 0);
    EXPECT_EQ(firemen == 1, previousFiremen != 1) << "the firemen alternate between the middle and a side";
    EXPECT_LE(JumpersShown(game), 9);
    // A jumper falls where it stood on a bounce point with the firemen (before this second's move) elsewhere.
    for (int point = 0; point < 3; ++point) {
      if (!game.Lit(SegFallenLeft + point)) continue;
      ++fallenSteps;
      EXPECT_TRUE(LitBefore(JumperSegment(BouncePoints[point]))) << "fallen at point " << point;
      EXPECT_NE(previousFiremen, point);
    }
    previousFiremen = firemen;
    // The clock runs from the second call on: 12:01 from call 6001.
    if (call == 5903) {
      EXPECT_EQ(Shown(), 1200);
    }
    if (call == 6003) {
      EXPECT_EQ(Shown(), 1201);
    }
  }
  EXPECT_GT(fallenSteps, 0);
}

TEST_F(DeviceShell, AlarmTogglesOnEveryCallItIsHeld) {
  for (int held = 1; held <= 4; ++held) {
    SCOPED_TRACE("held for " + std::to_string(held) + " calls");
    game.Reinitialize();
    EnterClock();
    Hold(Alarm, held);
    Tick();
    EXPECT_EQ(Shown(), 1200);
    EXPECT_TRUE(Pm()) << "AlarmSet shows the alarm time";
    EXPECT_EQ(AlarmSymbol(), held % 2 == 1);
  }
}

class AlarmMinute : public DeviceShell {
 protected:
  // Alarm armed for 12:00, clock at 11:59 and running from the second call: the minute 12:00 spans the calls
  // 6001 to 12000. The demonstration restarts its 1000 ms wait at call 4 and every 100 calls after it.
  void SetUp() override {
    game.SetTime(11, 59);
    Tick(Alarm);
    Tick(Time);
    Tick();
    Tick();
  }
};

TEST_F(AlarmMinute, RingsOnceASecondForItsMinute) {
  EXPECT_TRUE(CallsWithSound(6000, AlarmSound).empty());
  // Ringing starts at call 6001; the next call is in the first half of the cycle (Timer 30) and sounds. Then the
  // bell sounds whenever the wait passes 500 ms: call 6055 and every 100 calls to the end of the minute.
  std::vector<int> expected = {6002};
  for (int c = 6055; c <= 12000; c += 100) expected.push_back(c);
  EXPECT_EQ(CallsWithSound(12000, AlarmSound), expected);
  EXPECT_TRUE(game.Lit(SegAlarm));
  EXPECT_TRUE(game.Lit(SegBell2));
  EXPECT_FALSE(game.Lit(SegBell1));
  EXPECT_TRUE(CallsWithSound(20000, AlarmSound).empty());
  EXPECT_TRUE(AlarmSymbol()) << "armed again after the minute";
  EXPECT_FALSE(game.Lit(SegBell2));
}

TEST_F(AlarmMinute, GameAGameBOrTimeSilenceItUntilTheMinuteIsOver) {
  struct Case {
    const char* name;
    uint32_t button;
    bool keepHolding;  // Game A or B held keeps the device in GameStart, where the alarm would still ring
  };
  const Case cases[] = {{"Game A", GameA, true}, {"Game B", GameB, true}, {"Time", Time, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game.Reinitialize();
    call = 0;
    SetUp();
    ASSERT_FALSE(CallsWithSound(6100, AlarmSound).empty());
    Tick(c.button);
    const uint32_t held = c.keepHolding ? c.button : 0;
    EXPECT_TRUE(CallsWithSound(12100, AlarmSound, held).empty());
    // Armed again: at the alarm time once more, it rings.
    game.SetTime(12, 0);
    EXPECT_FALSE(CallsWithSound(12300, AlarmSound, held).empty());
  }
}

TEST_F(DeviceShell, SetTimeClampsAndShowsTwelveHourTime) {
  struct Case {
    int hours, minutes;
    int shown;
    bool pm;
  };
  const Case cases[] = {
      {25, 70, 1159, true}, {-1, -1, 1200, false}, {0, 5, 1205, false}, {12, 0, 1200, true}, {13, 0, 100, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hours) + ":" + std::to_string(c.minutes));
    game.Reinitialize();
    game.SetTime(c.hours, c.minutes);
    Tick();
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(Pm(), c.pm);
    EXPECT_EQ(Am(), !c.pm);
    EXPECT_EQ(game.Lit(SegLead), c.shown >= 1000);
  }
}

TEST_F(DeviceShell, ZeroMissClearsTheMisses) {
  Tick(GameA);
  Tick();
  for (int i = 0; i < 2000 && MissesShown(game) == 0; ++i) Tick();  // unattended: the first jumper falls
  ASSERT_EQ(MissesShown(game), 1);
  game.ZeroMiss();
  for (int i = 0; i < 100 && Tick() != 4; ++i) {
  }
  EXPECT_TRUE(MissMarksOff(game)) << "the Ready picture shows no miss";
}

TEST_F(DeviceShell, ResetReportsNoSoundKeepsThePictureThenRestartsTheDevice) {
  game.SetTime(9, 30);
  Tick(Alarm);  // alarm armed
  Tick(GameA);
  Tick(GameA);
  Tick();
  Hold(0, 24);  // the Ready call, which would sound, is next
  const std::vector<uint8_t> before = game.segments;
  EXPECT_EQ(Tick(Reset), -1);
  EXPECT_EQ(game.segments, before);
  Tick();
  EXPECT_EQ(Shown(), 1200);
  EXPECT_TRUE(Am());
  EXPECT_TRUE(game.Lit(SegFiremenLeft + 2)) << "TimeSet lights every game segment";
  Tick(Alarm);
  Tick();
  EXPECT_TRUE(AlarmSymbol()) << "Reset switched the alarm off, so Alarm arms it again";
}

TEST_F(DeviceShell, ResetClearsTheHighScores) {
  Tick(GameA);
  Tick();
  for (int i = 0; i < 5000 && MissesShown(game) < 3; ++i) Tick();  // unattended game A ends with 3 points
  Tick(GameA);
  Tick(GameA);
  ASSERT_EQ(Shown(), 3);
  Tick(Reset);
  Tick(GameA);
  Tick(GameA);
  EXPECT_EQ(Shown(), 0);
}

TEST_F(DeviceShell, IterateCopiesAtMostTheModulesSegments) {
  constexpr uint8_t Untouched = 0xAA;
  Tick(GameA);
  Tick();
  Hold(0, 24);
  // Count 0: nothing copied, but the step runs and reports its sound (play starts).
  std::vector<uint8_t> buffer(100, Untouched);
  int32_t sound = -2;
  game.IterateRaw(0, 0, buffer.data(), &sound);
  EXPECT_EQ(sound, 4);
  EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](uint8_t b) { return b == Untouched; }));
  game.IterateRaw(0, -5, buffer.data(), &sound);
  EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](uint8_t b) { return b == Untouched; }));
  // The first game step falls 200 ms after the start: 18 more calls, then Count 100.
  Hold(0, 18);
  game.IterateRaw(0, 100, buffer.data(), &sound);
  EXPECT_EQ(sound, 1);
  for (size_t i = 0; i < buffer.size(); ++i) {
    if (i < static_cast<size_t>(SegmentCount)) {
      EXPECT_LE(buffer[i], 1) << "byte " << i;
    } else {
      EXPECT_EQ(buffer[i], Untouched) << "byte " << i;
    }
  }
  EXPECT_EQ(buffer[static_cast<size_t>(JumperSegment(2))], 1);
  EXPECT_EQ(buffer[SegGameA], 1);
}

TEST_F(DeviceShell, NumbersShowWithoutLeadingZeros) {
  const auto digit = [&](const int(&seg)[7]) { return ReadDigit(game, seg); };
  Tick(GameB);
  Tick(GameB);  // high score of game B: 0
  EXPECT_EQ(digit(Digits.d1), Blank);
  EXPECT_EQ(digit(Digits.d2), Blank);
  EXPECT_EQ(digit(Digits.d3), 0);
  EXPECT_FALSE(game.Lit(SegColon));
  EXPECT_FALSE(Am());
  EXPECT_FALSE(Pm());

  Tick();
  AutoPlayer player;
  struct Case {
    int score;
    int d1, d2, d3;
  };
  const Case cases[] = {{7, Blank, Blank, 7}, {10, Blank, 1, 0}, {100, 1, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("score " + std::to_string(c.score));
    for (int i = 0; i < 200000 && Shown() != c.score; ++i) {
      game.ZeroMiss();
      Tick(player.Buttons(game, AutoPlayer::Aim::Catch));
    }
    ASSERT_EQ(Shown(), c.score);
    EXPECT_EQ(digit(Digits.d1), c.d1);
    EXPECT_EQ(digit(Digits.d2), c.d2);
    EXPECT_EQ(digit(Digits.d3), c.d3);
    EXPECT_FALSE(game.Lit(SegLead));
  }
}

}  // namespace
}  // namespace lk::test::fire
