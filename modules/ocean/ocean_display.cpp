// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// What the ocean game's LCD shows in each mode, over the shell's part of the picture.
#include "modules/ocean/ocean_game.h"

namespace lk {

using namespace ocean;

namespace {

// Each list starts at the root and has as many segments as the tentacle's FullLength: 3 for the
// first and fifth (Cycle 5) and 4 for the others (Cycle 7). The first two lists share SharedRoot.
constexpr std::array<int32_t, 3> FirstTentacleSegments = {SharedRoot, Tentacle1, Tentacle1 + 1};
constexpr std::array<int32_t, 4> SecondTentacleSegments = {SharedRoot, Tentacle2, Tentacle2 + 1, Tentacle2 + 2};
constexpr std::array<int32_t, 4> ThirdTentacleSegments = {Tentacle3, Tentacle3 + 1, Tentacle3 + 2, Tentacle3 + 3};
constexpr std::array<int32_t, 4> FourthTentacleSegments = {Tentacle4, Tentacle4 + 1, Tentacle4 + 2, Tentacle4 + 3};
constexpr std::array<int32_t, 3> FifthTentacleSegments = {Tentacle5, Tentacle5 + 1, Tentacle5 + 2};
// Tentacles 3 and 4 as they hold the lost diver.
constexpr std::array<int32_t, 5> HoldingTentacleSegments = {Tentacle3, Tentacle3 + 1, Tentacle3 + 2, Tentacle4,
                                                            Tentacle4 + 1};

}  // namespace

void OceanGame::DrawPlayfield() {
  // Caught1 to DemoCaught9 form one block of modes (20 to 37), so a single range test covers
  // losses in play and in the demonstration.
  if (Mode >= Caught1 && Mode <= DemoCaught9) {
    ShowCaughtPicture(Mode >= DemoCaught1);
    return;
  }
  if (Mode >= Bonus1 && Mode <= Bonus5) {
    ShowAlarm();
    // The reserves flash on the odd beats.
    if ((Mode - Bonus1) % 2 == 0) {
      HideReserves();
    } else {
      ShowReserves();
    }
    return;
  }
  // Only Play, Ready and GameOver clear the playfield first. The other cases set just the segments
  // they name and clear nothing.
  switch (Mode) {
    case Clock:
    case ClockReturn:
    case DemoNewDiver:
      ShowDiver();
      ShowBag();
      ShowTentacles();
      ShowReserves();
      ShowScenery();
      return;
    case GameStart:
      ShowDiver();
      ShowBag();
      ShowTentacles();
      ShowScenery();
      return;
    case Play:
      ClearPlayfield();
      ShowAlarm();
      ShowScore();
      ShowDiver();
      ShowBag();
      ShowReserves();
      ShowGameMark();
      ShowTentacles();
      ShowScenery();
      return;
    case Ready:
      ClearPlayfield();
      ShowAlarm();
      ShowScore();
      ShowGameMark();
      ShowDiver();
      ShowBag();
      ShowReserves();
      ShowTentacles();
      ShowScenery();
      return;
    case Grab1:
    case DemoGrab1:
      ShowAlarm();
      ShowDiver();
      ShowTentacles();
      ShowScoreOrTime(Mode != Grab1);
      ShowScenery();
      return;
    case Grab2:
    case DemoGrab2:
      ShowDiver();
      ShowScoreOrTime(Mode != Grab2);
      return;
    case DemoGrab3:
      ShowDiver();
      ShowBag();
      ShowClockTime();
      return;
    case Deposit1:
    case DemoDeposit1:
      ShowBag();
      ShowDiver();
      ShowBoardingFrame(true);
      ShowScoreOrTime(Mode != Deposit1);
      return;
    case Deposit2:
    case DemoDeposit2:
      ShowDiver();
      ShowBoardingFrame(false);
      ShowScoreOrTime(Mode != Deposit2);
      return;
    case Deposit3:
    case DemoDeposit3:
      ShowDiver();
      ShowBoardingFrame(true);
      ShowScoreOrTime(Mode != Deposit3);
      return;
    case GameOver:
      ClearPlayfield();
      ShowAlarm();
      ShowScore();
      ShowReserves();
      ShowGameMark();
      ShowTentacles();
      ShowScenery();
      ShowLostDiverPose();
      ShowLostDiverFrame(GameOverBlink);
      return;
    default:
      return;
  }
}

// Caught1 to Caught9 and their demonstration twins: the play version shows the score, the demonstration the time.
void OceanGame::ShowCaughtPicture(bool demo) {
  // Mode 20 (Caught1) gives beat 1, and mode 37 (DemoCaught9) gives beat 9.
  const int32_t beat = Mode - (demo ? DemoCaught1 : Caught1) + 1;  // 1 to 9
  if (beat <= 2) {
    ClearPlayfield();
    ShowAlarm();
    if (beat == 1) {
      ShowDiver();
      ShowBag();
    }
    ShowReserves();
    ShowTentacles();
    ShowScenery();
    if (beat == 2) {
      ShowLostDiverPose();
      ShowLostDiverFrame(false);
    }
    if (!demo) ShowGameMark();
  } else {
    // From beat 3 the lost diver alternates frames: odd beats show the second frame and even beats
    // the first.
    ShowLostDiverFrame(beat % 2 == 1);
    if (beat == 9) ShowReserves();
  }
  ShowScoreOrTime(demo);
}

void OceanGame::ShowDiver() {
  // DiverAtBoat also serves as the third reserve, and ShowReserves sets it again by its own rule.
  // In modes that call both, whichever runs later decides it.
  Set(DiverAtBoat, DiverPos == 0);
  Set(DiverBoarding, DiverPos == 0);
  for (int32_t position = 1; position <= Positions; ++position) Set(DiverSegment(position), DiverPos == position);
  Set(DiverReach, false);
  Set(GrabFrame1, false);
  Set(GrabFrame2, false);
  // The grab frames replace the reaching arm. Outside a grab, the arm shows whenever the diver
  // stands at position 5.
  if (Mode == Grab1 || Mode == DemoGrab1) {
    Set(GrabFrame1, true);
  } else if (Mode == Grab2 || Mode == DemoGrab2) {
    Set(GrabFrame2, true);
  } else {
    Set(DiverReach, DiverPos == Positions);
  }
}

void OceanGame::ShowBag() {
  for (int32_t position = 1; position <= Positions; ++position) {
    Set(BagSegment(position), DiverPos == position && Carrying);
  }
}

void OceanGame::ShowReserves() {
  Set(FirstReserve, Misses == 0);
  Set(SecondReserve, Misses <= 1);
  // Reserves go out one by one: 0 misses lights all three, 1 lights two, 2 lights only the boat
  // one and 3 lights none. The boat one also needs DiverPos 0.
  Set(DiverAtBoat, Misses <= 2 && DiverPos == 0);
}

void OceanGame::HideReserves() {
  Set(FirstReserve, false);
  Set(SecondReserve, false);
  Set(DiverAtBoat, false);
}

void OceanGame::ShowTentacles() {
  // Tentacles 1 and 2 share the root segment, so only one of them is drawn: the first when its
  // counter is nonzero, otherwise the second.
  if (Tentacles[0] != 0) {
    ShowTentacle(0, FirstTentacleSegments);
  } else {
    ShowTentacle(1, SecondTentacleSegments);
  }
  ShowTentacle(2, ThirdTentacleSegments);
  ShowTentacle(3, FourthTentacleSegments);
  ShowTentacle(4, FifthTentacleSegments);
}

// Segment i (0 = root) of a tentacle is out while i < L < M + 1 - i: the tentacle grows to its tip and back.
void OceanGame::ShowTentacle(int32_t index, std::span<const int32_t> segments) {
  const int32_t length = Tentacles[static_cast<size_t>(index)];
  const int32_t cycle = Cycle(index);
  for (size_t i = 0; i < segments.size(); ++i) {
    const auto reach = static_cast<int32_t>(i);
    // With Cycle 7 the counter runs from 1 to 7. At 4 all four segments are out, at 5 segments 0
    // to 2, at 7 only the root, and at 0 none.
    Set(segments[i], reach < length && length < cycle + 1 - reach);
  }
}

void OceanGame::ShowScenery() { Set(Scenery, true); }

void OceanGame::ShowScore() { ShowNumber(Score); }

void OceanGame::ShowClockTime() { ShowTime(Hours, Minutes); }

void OceanGame::ShowScoreOrTime(bool demo) {
  if (demo) {
    ShowClockTime();
  } else {
    ShowScore();
  }
}

void OceanGame::ShowBoardingFrame(bool emptying) {
  Set(DiverBoarding, !emptying);
  Set(DiverEmptyingBag, emptying);
}

// The lost diver with the tentacles that hold him.
void OceanGame::ShowLostDiverPose() {
  // Lights tentacle 3's first three segments and tentacle 4's first two. It then turns off
  // tentacle 3's tip, which ShowTentacles lights just before it in GameOver.
  for (int32_t segment : HoldingTentacleSegments) Set(segment, true);
  Set(Tentacle3 + 3, false);
  Set(LostDiver, true);
}

void OceanGame::ShowLostDiverFrame(bool second) {
  // Exactly one of the two frames is lit.
  Set(LostDiverFrame1, !second);
  Set(LostDiverFrame2, second);
}

}  // namespace lk
