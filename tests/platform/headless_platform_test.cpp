// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "platform/headless/headless_platform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lk {
namespace {

// Writes every event as text.
class Recorder : public EventHandler {
 public:
  // Each event is logged with its code or position, and Add writes the shift state as a number
  // after a slash so the tests can read its bits.
  void KeyDown(int32_t key, ShiftState shift) override { Add("down " + std::to_string(key), shift); }
  void KeyUp(int32_t key, ShiftState shift) override { Add("up " + std::to_string(key), shift); }
  // The mouse button itself is not logged, so a held button shows only through the shift bits.
  void MouseDown(MouseButton, ShiftState shift, int32_t x, int32_t y) override { Add(At("press", x, y), shift); }
  void MouseUp(MouseButton, ShiftState shift, int32_t x, int32_t y) override { Add(At("release", x, y), shift); }
  void MouseMove(ShiftState shift, int32_t x, int32_t y) override { Add(At("move", x, y), shift); }
  void Activated() override { log.push_back("activated"); }
  void Deactivated() override { log.push_back("deactivated"); }
  void CloseRequested() override { log.push_back("close?"); }

  std::vector<std::string> log;

 private:
  static std::string At(const char* what, int32_t x, int32_t y) {
    return std::string(what) + " " + std::to_string(x) + "," + std::to_string(y);
  }
  // ShiftState is written with std::to_string, so the expected strings below spell the bits as
  // plain numbers.
  void Add(std::string text, ShiftState shift) { log.push_back(text + " /" + std::to_string(shift)); }
};

TEST(HeadlessInput, EventsArriveInOrderWithTheStateOfTheirMoment) {
  HeadlessPlatform platform;
  Recorder recorder;
  // Input is only queued here: neither the handler nor the input state sees anything until
  // ProcessEvents.
  platform.PressKey(16);
  platform.PressKey(37);
  platform.PressMouse(MouseButton::Left, 3, 4);
  platform.MoveMouse(5, 6);
  platform.ReleaseMouse(MouseButton::Left, 5, 6);
  platform.ReleaseKey(16);
  EXPECT_FALSE(platform.GetInput().IsKeyDown(37)) << "nothing happens before the events are handed over";
  ASSERT_TRUE(platform.ProcessEvents(recorder));
  // Each event carries the state after it took effect. Pressing 16 already shows 1, the left mouse
  // button adds 8 for 9, its release drops back to 1 in the release event itself, and releasing 16
  // gives 0.
  const std::vector<std::string> expected{
      "down 16 /1", "down 37 /1", "press 3,4 /9", "move 5,6 /9", "release 5,6 /1", "up 16 /0"};
  EXPECT_EQ(recorder.log, expected);
  // Key 37 was never released, so it stays down after the queue drains, and the mouse position is
  // the last one queued.
  EXPECT_TRUE(platform.GetInput().IsKeyDown(37));
  EXPECT_FALSE(platform.GetInput().IsKeyDown(16));
  EXPECT_EQ(platform.GetInput().MousePosition(), (Point{5, 6}));
}

TEST(HeadlessInput, LosingTheFocusReleasesTheKeys) {
  HeadlessPlatform platform;
  Recorder recorder;
  // Focus changes are queued like input, so "activated" arrives before the key pressed after it.
  platform.SetFocus(true);
  platform.PressKey(65);
  platform.SetFocus(false);
  // Setting the focus it already has queues nothing, so only one "deactivated" appears.
  platform.SetFocus(false);  // no second notice
  platform.ProcessEvents(recorder);
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"activated", "down 65 /0", "deactivated"}));
  // Losing the focus clears key 65 without an "up 65" reaching the handler.
  EXPECT_FALSE(platform.GetInput().IsKeyDown(65));
  EXPECT_FALSE(platform.GetWindow().Active());
}

TEST(HeadlessWindow, OpeningTheDisplayTakesTheFocusAndCloseEndsTheLoop) {
  HeadlessPlatform platform;
  Recorder recorder;
  // Opening the display queues the focus, so the window is active after one ProcessEvents.
  platform.GetDisplay().Open(DisplaySettings{{320, 240, 32}, true, true});
  platform.ProcessEvents(recorder);
  EXPECT_TRUE(platform.GetWindow().Active());
  EXPECT_EQ(platform.GetDisplay().BackSurface().Width(), 320);

  // RequestClose only delivers CloseRequested and ProcessEvents still returns true. Only Close on
  // the window makes it return false.
  platform.RequestClose();
  EXPECT_TRUE(platform.ProcessEvents(recorder)) << "a request only asks";
  EXPECT_EQ(recorder.log.back(), "close?");
  platform.GetWindow().Close();
  EXPECT_FALSE(platform.ProcessEvents(recorder));
}

TEST(HeadlessWindow, MessagesAreRecordedAndDoNotBlock) {
  HeadlessPlatform platform;
  platform.ShowMessage(MessageKind::Error, "Lumatik", "Error: Cannot create game");
  ASSERT_EQ(platform.Messages().size(), 1u);
  EXPECT_EQ(platform.Messages()[0].text, "Error: Cannot create game");
  EXPECT_EQ(platform.Messages()[0].kind, MessageKind::Error);
}

TEST(HeadlessWindow, QuestionsAreRecordedAndAnsweredNoUnlessScripted) {
  HeadlessPlatform platform;
  // With no scripted answer the reply is no. Each question is kept in Messages with its caption
  // and text, after any earlier entries.
  EXPECT_FALSE(platform.AskYesNo("Trust", "first"));
  platform.SetYesNoAnswer(true);
  EXPECT_TRUE(platform.AskYesNo("Trust", "second"));
  ASSERT_EQ(platform.Messages().size(), 2u);
  EXPECT_EQ(platform.Messages()[1].caption, "Trust");
  EXPECT_EQ(platform.Messages()[1].text, "second");
}

TEST(HeadlessDisplayModes, EachResolutionAtThreeDepthsSmallestFirst) {
  HeadlessOptions options;
  // The duplicate 800 x 600 is listed once, sizes come smallest first, and each has depths 8, 16
  // and 32.
  options.resolutions = {{800, 600}, {640, 480}, {800, 600}};
  HeadlessPlatform platform(options);
  const std::vector<DisplayMode> expected{{640, 480, 8}, {640, 480, 16}, {640, 480, 32},
                                          {800, 600, 8}, {800, 600, 16}, {800, 600, 32}};
  EXPECT_EQ(platform.GetDisplay().Modes(), expected);
}

TEST(ScaledPicture, FitsKeepingItsAspectAndMapsPointsBack) {
  // The Rect holds left, top, right, bottom. 640 x 400 widened to 1024 is 640 tall, leaving (768 -
  // 640) / 2 = 64 above, so 0,64 to 1024,704. 800 x 600 in 1080 rows is 1440 wide, with 240 on
  // each side. A picture of zero width gives an empty Rect.
  EXPECT_EQ(FitKeepingAspect({640, 400}, {1024, 768}), (Rect{0, 64, 1024, 704}));
  EXPECT_EQ(FitKeepingAspect({800, 600}, {1920, 1080}), (Rect{240, 0, 1680, 1080}));
  EXPECT_EQ(FitKeepingAspect({1024, 768}, {1024, 768}), (Rect{0, 0, 1024, 768}));
  EXPECT_EQ(FitKeepingAspect({0, 768}, {1024, 768}), Rect{});

  const Rect shown{0, 64, 1024, 704};
  // Points scale by picture over shown size: (384 - 64) * 400 / 640 = 200. The division rounds
  // down, so 1023,703 gives 639,399 and a point one row above the area gives -1 rather than 0.
  EXPECT_EQ(ScreenToPicture({0, 64}, shown, {640, 400}), (Point{0, 0}));
  EXPECT_EQ(ScreenToPicture({1023, 703}, shown, {640, 400}), (Point{639, 399}));
  EXPECT_EQ(ScreenToPicture({512, 384}, shown, {640, 400}), (Point{320, 200}));
  EXPECT_EQ(ScreenToPicture({0, 63}, shown, {640, 400}), (Point{0, -1})) << "the bar above is outside";
}

TEST(HeadlessDisplayFrames, FlipShowsTheBackSurfaceReducedToTheDepth) {
  HeadlessPlatform platform;
  Display& display = platform.GetDisplay();
  display.Open(DisplaySettings{{4, 4, 16}, true, true});
  display.BackSurface().Fill(Rgb(0x12, 0x34, 0x56));
  display.Flip();
  // At 16 bits red and blue keep their top five bits and green six, with the low bits refilled
  // from the top ones. So 0x56 keeps 01010 and shows as 0x52, and 0x12 shows as 0x10.
  EXPECT_EQ(platform.GetHeadlessDisplay().ShownFrame().At(0, 0), Rgb(0x10, 0x34, 0x52));
  EXPECT_EQ(display.PrimarySurface().Pixels().At(0, 0), Rgb(0x12, 0x34, 0x56)) << "surfaces stay 32-bit";

  // Drawing straight onto the primary surface shows without a flip.
  display.PrimarySurface().FillRect(Rect{0, 0, 1, 1}, Rgb(255, 255, 255));
  // ShowPrimary presents the primary surface without counting as a flip, so FlipCount stays 1.
  display.ShowPrimary();
  EXPECT_EQ(platform.GetHeadlessDisplay().ShownFrame().At(0, 0), Rgb(255, 255, 255));
  EXPECT_EQ(platform.GetHeadlessDisplay().FlipCount(), 1);
}

TEST(HeadlessText, BoxesCoverTheMeasuredArea) {
  HeadlessPlatform platform;
  Surface target(100, 40, Rgb(9, 9, 9));
  const TextStyle style{12, true, Rgb(255, 255, 255), Rgb(0, 0, 0)};
  const Size size = platform.GetText().Measure("ab c", style);
  // 12 points at 96 dpi are 12 * 96 / 72 = 16 pixels tall. Four cells of 8 give 32 wide.
  EXPECT_EQ(size, (Size{32, 16}));  // 12 points at 96 dpi are 16 pixels; cells half as wide
  platform.GetText().Draw(target, 2, 3, "ab c", style);
  // Each character fills its cell box, so a space is all background. Pixels from x = 2 + 32 = 34
  // on are left as they were.
  EXPECT_EQ(target.Pixels().At(2, 3), Rgb(0, 0, 0));      // background at the corner
  EXPECT_EQ(target.Pixels().At(5, 10), Rgb(255, 255, 255));  // inside the 'a'
  EXPECT_EQ(target.Pixels().At(21, 10), Rgb(0, 0, 0));     // the space
  EXPECT_EQ(target.Pixels().At(34, 10), Rgb(9, 9, 9));     // beyond the text
}

}  // namespace
}  // namespace lk
