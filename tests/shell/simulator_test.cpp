// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The page manager: layout scaling, bitmap-font text, shared pictures, page switching, event routing, the
// cursor and the interface sounds.
#include "shell/simulator.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/log.h"
#include "tests/support/simulator_fixture.h"

namespace lk {
namespace {

using test::SimulatorFixture;

// A fill colour that differs from every colour these tests draw, so any pixel still equal to it
// was left untouched.
constexpr uint32_t kBackground = 0xFEFEFE;

// ---------------------------------------------------------------------------------------------------------
// Layout units

TEST(SimulatorScaling, TruncatesLayoutUnitsToSurfacePixels) {
  // One surface size, one layout value, and the ScaleX and ScaleY results expected for that value.
  struct Case {
    int32_t width, height;
    int32_t value;
    int32_t x, y;
  };
  // The layout is 640 by 480, so on a 1024 by 768 surface both factors are 1.6, and each result
  // truncates toward zero: 16 gives 25.6, which becomes 25, and -16 gives -25.6, which becomes
  // -25.
  const Case cases[] = {
      {1024, 768, 640, 1024, 1024},  // ScaleY(640) = 640 * 768 / 480
      {1024, 768, 480, 768, 768},
      {1024, 768, 16, 25, 25},  // 16 * 1.6 = 25.6
      {1024, 768, 64, 102, 102},  // 64 * 1.6 = 102.4
      {800, 600, 1, 1, 1},      // 1.25
      {320, 240, 1, 0, 0},      // 0.5
      {640, 480, 333, 333, 333},
      {1024, 768, -16, -25, -25},  // toward zero
  };
  // Each case builds its own fixture, so Simulator is scaled for that surface and lives only for
  // one pass of the loop.
  for (const Case& c : cases) {
    SimulatorFixture f(c.width, c.height);
    EXPECT_EQ(Simulator->ScaleX(c.value), c.x) << c.width << " " << c.value;
    EXPECT_EQ(Simulator->ScaleY(c.value), c.y) << c.height << " " << c.value;
  }
}

// Each edge is scaled on its own axis: 16 becomes 25, 144 becomes 230 (from 230.4) and 64 becomes
// 102 (from 102.4).
TEST(SimulatorScaling, ScreenRectOfTheBackButton) {
  SimulatorFixture f(1024, 768);
  EXPECT_EQ(Simulator->ScreenRect(Rect{16, 0, 144, 64}), (Rect{25, 0, 230, 102}));
}

// The cases show that Rect holds left, top, right, bottom, and that the right and bottom edges are
// exclusive.
TEST(SimulatorScaling, PointInRectTakesLeftAndTopEdgesOnly) {
  const Rect r{10, 20, 30, 40};
  struct Case {
    int32_t x, y;
    bool inside;
  };
  // The inside region is x from 10 to 29 and y from 20 to 39, so points on x 30 or y 40 fall
  // outside.
  const Case cases[] = {{10, 20, true},  {29, 39, true},  {30, 20, false}, {10, 40, false},
                        {9, 25, false},  {15, 19, false}, {30, 40, false}, {20, 30, true}};
  for (const Case& c : cases) EXPECT_EQ(TSimulator::PointInRect(c.x, c.y, r), c.inside) << c.x << "," << c.y;
}

// AddImage returns the new picture's index and stores its scaled rectangle at the same position in
// ImageRects. ClearImages empties both lists, so numbering starts again at 0.
TEST(SimulatorImages, AddImageKeepsScreenRectanglesInStepWithTheList) {
  SimulatorFixture f(1024, 768);
  EXPECT_EQ(Simulator->AddImage(0, 0, 640, 480), 0);
  EXPECT_EQ(Simulator->AddImage(16, 0, 128, 64), 1);
  EXPECT_EQ(f.images.Count(), 2);
  ASSERT_EQ(Simulator->ImageRects.size(), 2u);
  // The whole 640 by 480 layout maps onto the whole surface.
  EXPECT_EQ(Simulator->ImageRects[0], (Rect{0, 0, 1024, 768}));
  EXPECT_EQ(Simulator->ImageRects[1], (Rect{25, 0, 230, 102}));
  Simulator->ClearImages();
  EXPECT_EQ(f.images.Count(), 0);
  EXPECT_TRUE(Simulator->ImageRects.empty());
  EXPECT_EQ(Simulator->AddImage(0, 0, 10, 10), 0);
}

// The picture is 204 by 102, one pixel narrower than its table rectangle of 25 to 230. It is drawn
// at its own size from the rectangle's top-left corner, so x 229 stays background.
TEST(SimulatorImages, DrawImageScalesItsPositionAndDrawImageAtRectUsesTheTableRectangle) {
  SimulatorFixture f(1024, 768);
  // The layout rectangle 16, 0, 128, 64 scales to 25, 0, 230, 102 on this surface.
  const int32_t k = f.AddPicture(16, 0, 128, 64, Bitmap(204, 102, 0x00FF00));
  f.Back().Fill(kBackground);
  Simulator->DrawImageAtRect(k);
  const Bitmap& px = f.Back().Pixels();
  EXPECT_EQ(px.At(25, 0), 0x00FF00u);
  EXPECT_EQ(px.At(228, 101), 0x00FF00u);
  EXPECT_EQ(px.At(24, 0), kBackground);
  EXPECT_EQ(px.At(229, 102), kBackground);

  f.Back().Fill(kBackground);
  // Only the position is scaled: 16 becomes 25 and 64 becomes 102, which puts the picture's
  // top-left pixel at (25, 102).
  Simulator->DrawImage(16, 64, k);  // (25, 102) on the surface
  EXPECT_EQ(px.At(25, 102), 0x00FF00u);
  EXPECT_EQ(px.At(25, 101), kBackground);
  EXPECT_EQ(px.At(24, 102), kBackground);
}

// Every row of ImageInfos must name its own file and point at its own index slot. Each slot holds
// -1 until a picture is loaded into it.
TEST(PictureTable, EveryRowHasItsOwnMemberAndItsOwnSlot) {
  std::set<std::string> names;
  std::set<const int32_t*> slots;
  for (const TImageInfo& row : ImageInfos) {
    names.insert(row.FileName);
    slots.insert(row.IndexRef);
    EXPECT_EQ(*row.IndexRef, -1) << row.FileName << " before loading";
    EXPECT_GT(row.Width, 0) << row.FileName;
    EXPECT_GT(row.Height, 0) << row.FileName;
  }
  EXPECT_EQ(names.size(), kImageInfoCount);
  EXPECT_EQ(slots.size(), kImageInfoCount);
  // A null slot would also be counted once in the set, so this check rules it out separately.
  EXPECT_EQ(slots.count(nullptr), 0u);
  EXPECT_NE(SoundInfos[0].IndexRef, SoundInfos[1].IndexRef);
  // The rows the page manager itself draws from.
  EXPECT_EQ(ImageInfos[0].IndexRef, &ImageCursor);
  EXPECT_EQ(ImageInfos[1].IndexRef, &ImageFont0);
  EXPECT_EQ(ImageInfos[2].IndexRef, &ImageFont1);
  EXPECT_EQ(ImageInfos[58].IndexRef, &ImageIntro);
  EXPECT_EQ(SoundInfos[0].IndexRef, &SoundSelect);
  EXPECT_EQ(SoundInfos[1].IndexRef, &SoundClick);
}

// ---------------------------------------------------------------------------------------------------------
// Bitmap-font text

// Every pixel of the font picture tells where it came from: ((y + 1) << 8) | x. Never black.
Bitmap CoordinateFont(int32_t width, int32_t height) {
  Bitmap font(width, height);
  for (int32_t y = 0; y < height; ++y) {
    // x fits in the low byte only while the font is at most 256 pixels wide; the widest font here
    // is on the 1024 surface, where ScaleX(160) is 256.
    for (int32_t x = 0; x < width; ++x) font.Set(x, y, (static_cast<uint32_t>(y + 1) << 8) | static_cast<uint32_t>(x));
  }
  return font;
}

// Uses the same encoding as CoordinateFont, so an expected pixel value names the font pixel that
// should have been copied there.
uint32_t Source(int32_t x, int32_t y) { return (static_cast<uint32_t>(y + 1) << 8) | static_cast<uint32_t>(x); }

// A surface of that size with Font_0 (and, when asked, Font_1) loaded as the main window loads them.
class TextFixture : public SimulatorFixture {
 public:
  // The fixture sets the global ImageFont0 itself, so DrawText and the centring calls find the
  // font. It fills the back surface afterwards, so only text changes pixels.
  TextFixture(int32_t width, int32_t height) : SimulatorFixture(width, height) {
    // The 160 by 336 layout font is scaled to the surface: 160 by 336 on 640 by 480, and 256 by
    // 537 on 1024 by 768.
    ImageFont0 = AddPicture(0, 0, 160, 336, CoordinateFont(Simulator->ScaleX(160), Simulator->ScaleY(336)));
    Back().Fill(kBackground);
  }
  const Bitmap& Pixels() { return Back().Pixels(); }
};

TEST(SimulatorText, EachGlyphIsItsCellOfTheFontPicture) {
  struct Case {
    int32_t width, height;
    char c;
    int32_t srcLeft, srcTop, cellWidth, cellHeight;
  };
  // Cells: w = font width / 16, h = font height / 14 as real numbers; left = trunc(col * w), top =
  // trunc(row * h), width ceil(w), height trunc(h).
  const Case cases[] = {
      {640, 480, 'A', 10, 48, 10, 24},    // 'A' = 65: column 1, row 2; 160 x 336 -> 10 x 24
      {640, 480, ' ', 0, 0, 10, 24},
      {800, 600, 'S', 37, 90, 13, 30},    // 83: column 3, row 3; 200 x 420 -> 12.5 x 30
      {1024, 768, 'p', 0, 191, 16, 38},   // 112: column 0, row 5; 256 x 537 -> 16 x 38.357
      {1024, 768, '\xFF', 240, 498, 16, 38},  // 255: column 15, row 13
  };
  // Glyphs start at code 32, so the cell is code - 32, with column cell % 16 and row cell / 16.
  // For 'S' (83) on 800 by 600 that is cell 51, column 3, row 3; with w 12.5 and h 30 the source
  // starts at (37, 90) and is 13 by 30.
  for (const Case& c : cases) {
    TextFixture f(c.width, c.height);
    // The text is drawn away from the origin so that the pixels to the left of and above the glyph
    // can be checked.
    const int32_t x = 7, y = 5;
    Simulator->DrawText(ImageFont0, x, y, std::string(1, c.c), false);
    const Bitmap& px = f.Pixels();
    SCOPED_TRACE(testing::Message() << c.width << " char " << static_cast<int>(static_cast<unsigned char>(c.c)));
    EXPECT_EQ(px.At(x, y), Source(c.srcLeft, c.srcTop));
    EXPECT_EQ(px.At(x + c.cellWidth - 1, y + c.cellHeight - 1),
              Source(c.srcLeft + c.cellWidth - 1, c.srcTop + c.cellHeight - 1));
    // The four pixels just outside the cell must stay background, so the glyph is exactly
    // cellWidth by cellHeight.
    EXPECT_EQ(px.At(x + c.cellWidth, y), kBackground);
    EXPECT_EQ(px.At(x, y + c.cellHeight), kBackground);
    EXPECT_EQ(px.At(x - 1, y), kBackground);
    EXPECT_EQ(px.At(x, y - 1), kBackground);
  }
}

TEST(SimulatorText, TheAdvanceAccumulatesAsARealNumber) {
  // '#' is code 35, which is cell 3: column 3, row 0.
  TextFixture f(800, 600);  // w = 12.5; '#' is column 3: source columns 37 to 49
  Simulator->DrawText(ImageFont0, 3, 0, "###", false);
  // Glyphs at trunc(3 + 12.5 k) = 3, 15, 28, each 13 wide; a later glyph covers the last column of the one before.
  const Bitmap& px = f.Pixels();
  EXPECT_EQ(px.At(3, 0), Source(37, 0));
  EXPECT_EQ(px.At(14, 0), Source(48, 0));
  EXPECT_EQ(px.At(15, 0), Source(37, 0));
  EXPECT_EQ(px.At(27, 0), Source(49, 0));
  EXPECT_EQ(px.At(28, 0), Source(37, 0));
  EXPECT_EQ(px.At(40, 0), Source(49, 0));
  // The third glyph covers x 28 to 40, so nothing is drawn past it.
  EXPECT_EQ(px.At(41, 0), kBackground);
}

TEST(SimulatorText, ControlCharactersAdvanceWithoutDrawingAndEmptyTextDrawsNothing) {
  TextFixture f(640, 480);
  Simulator->DrawText(ImageFont0, 0, 0, "", false);
  // An empty string leaves every pixel as background; the ASSERT stops at the first pixel that
  // changed.
  for (uint32_t p : f.Pixels().pixels) ASSERT_EQ(p, kBackground);

  // Codes 1 and 31 lie below the first glyph, yet each still moves the pen by one cell.
  Simulator->DrawText(ImageFont0, 0, 0, std::string("#\x01\x1F#"), false);
  const Bitmap& px = f.Pixels();
  EXPECT_EQ(px.At(0, 0), Source(30, 0));
  // Pixels 10 to 29 are the two control-character cells, and they stay untouched.
  for (int32_t x = 10; x < 30; ++x) EXPECT_EQ(px.At(x, 0), kBackground) << x;
  EXPECT_EQ(px.At(30, 0), Source(30, 0));
}

// With transparent set, black font pixels are skipped. Without it, they are copied like any other
// colour.
TEST(SimulatorText, TransparentTextLeavesBlackOut) {
  TextFixture f(640, 480);
  // A second font whose cells are black except their top-left pixel.
  Bitmap blackFont(160, 336, 0x000000);
  for (int32_t row = 0; row < 14; ++row) {
    // At 640 by 480 the cells are 10 by 24, so each cell's top-left pixel is white and the rest is
    // black.
    for (int32_t col = 0; col < 16; ++col) blackFont.Set(col * 10, row * 24, 0xFFFFFF);
  }
  const int32_t font = f.AddPicture(0, 0, 160, 336, blackFont);
  // 'A' lands at x 20 and 'B' at x 30, each cell 10 wide.
  Simulator->DrawText(font, 20, 30, "AB", true);
  EXPECT_EQ(f.Pixels().At(20, 30), 0xFFFFFFu);
  EXPECT_EQ(f.Pixels().At(21, 31), kBackground);
  EXPECT_EQ(f.Pixels().At(30, 30), 0xFFFFFFu);
  Simulator->DrawText(font, 20, 30, "AB", false);
  // Drawn opaque, the black pixel now overwrites the background.
  EXPECT_EQ(f.Pixels().At(21, 31), 0x000000u);
}

TEST(SimulatorText, TextPartlyOffTheSurfaceIsClipped) {
  TextFixture f(640, 480);
  Simulator->DrawText(ImageFont0, -15, -4, "##", false);  // the second glyph covers x -5 to 4
  // The second glyph starts at x -5, so surface x 0 is its column 5, which is source x 35; y 0 is
  // row 4 of the cell.
  EXPECT_EQ(f.Pixels().At(0, 0), Source(35, 4));
  EXPECT_EQ(f.Pixels().At(5, 0), kBackground);
  // The first glyph spans 635 to 644 and is clipped at 639 (column 4, source 34). Row 479 is row 9
  // of the cell.
  Simulator->DrawText(ImageFont0, 635, 470, "####", false);
  EXPECT_EQ(f.Pixels().At(639, 479), Source(34, 9));
}

TEST(SimulatorText, CentringTruncatesTowardZeroWithTheNormalFontsCellWidth) {
  struct Case {
    int32_t width, height;
    bool onScreen;
    int32_t left, right;
    std::string text;
    int32_t probeX;           // a pixel of the row
    int32_t srcX, srcY;       // the font pixel that lands there
    bool backgroundBefore;    // the pixel left of probeX is untouched
  };
  // 'a' = 97: column 1, row 4; 'b' column 2, row 4.
  const Case cases[] = {
      {640, 480, true, 0, 0, "abcd", 300, 10, 96, true},    // x = (640 - 40) / 2 = 300
      {800, 600, true, 0, 0, "abc", 381, 12, 120, true},    // (800 - 37.5) / 2 = 381.25; 'a' at (12, 120)
      {640, 480, false, 100, 151, "ab", 115, 10, 96, true},  // (51 - 20) / 2 + 100 = 115.5
      // (11 - 40) / 2 = -14.5 -> -14 (toward zero, not down): 'b' spans -4 to 5, so x 0 is its fifth column.
      {640, 480, false, 0, 11, "abcd", 0, 24, 96, false},
  };
  for (const Case& c : cases) {
    TextFixture f(c.width, c.height);
    const int32_t y = 50;
    // onScreen centres across the whole surface width; otherwise the text is centred between left
    // and right.
    if (c.onScreen) {
      Simulator->DrawTextCenteredOnScreen(y, c.text, false, false);
    } else {
      Simulator->DrawTextCentered(c.left, c.right, y, c.text, false, false);
    }
    SCOPED_TRACE(testing::Message() << c.width << " '" << c.text << "'");
    EXPECT_EQ(f.Pixels().At(c.probeX, y), Source(c.srcX, c.srcY));
    // The last case probes x 0, so there is no pixel to its left on the surface to check.
    if (c.backgroundBefore) {
      EXPECT_EQ(f.Pixels().At(c.probeX - 1, y), kBackground);
    }
  }
}

// ImageFont1 is set here because TextFixture loads only Font_0.
TEST(SimulatorText, HighlightedTextUsesFontOneButCentresByFontZero) {
  TextFixture f(640, 480);
  // The picture is 320 by 336 in one colour, which gives cells 20 by 24 at this scale.
  Bitmap wide(320, 336, 0x800000);  // Font_1 with cells twice as wide
  ImageFont1 = f.AddPicture(0, 0, 320, 336, wide);
  Simulator->DrawTextCenteredOnScreen(10, "ab", true, false);
  // Centred by Font_0's w = 10: x = (640 - 20) / 2 = 310; drawn with Font_1's w = 20.
  EXPECT_EQ(f.Pixels().At(309, 10), kBackground);
  EXPECT_EQ(f.Pixels().At(310, 10), 0x800000u);
  EXPECT_EQ(f.Pixels().At(349, 10), 0x800000u);
  EXPECT_EQ(f.Pixels().At(350, 10), kBackground);

  // This call is not highlighted, so it draws with Font_0 from the given position.
  Simulator->DrawMenuText(0, 100, "a", false, false);
  EXPECT_EQ(f.Pixels().At(0, 100), Source(10, 96));  // 'a' = 97: column 1, row 4 of Font_0
}

// ---------------------------------------------------------------------------------------------------------
// Pages

// Writes down what the page manager asks of it.
class RecordingPage : public TSimulatorPage {
 public:
  // calls_ refers to the test's vector, so that vector must outlive the page.
  RecordingPage(int32_t number, std::vector<std::string>& calls) : number_(number), calls_(calls) {}

  // The call is recorded before the hook runs, so a page switch made inside Activate is logged
  // after this page's own entry.
  void Activate() override {
    Record("Activate");
    if (onActivate) onActivate();
  }
  void Draw() override {
    Record("Draw");
    // Filling the surface blue lets the cursor test tell page pixels from cursor pixels.
    // BackSurface is checked for null before it is used.
    if (Surface* back = Simulator->BackSurface()) back->Fill(0x0000FF);
  }
  void KeyDown(uint16_t& key, ShiftState shift) override {
    Record("KeyDown " + std::to_string(key) + " " + std::to_string(shift));
    // The key is recorded first and then cleared through the reference, so the caller sees 0
    // afterwards.
    key = 0;
  }
  void KeyUp(uint16_t& key, ShiftState shift) override {
    Record("KeyUp " + std::to_string(key) + " " + std::to_string(shift));
  }
  // The button is not recorded; the entry keeps only the shift state and the position.
  void MouseDown(MouseButton, ShiftState shift, int32_t x, int32_t y) override {
    Record("MouseDown " + Where(shift, x, y));
    if (onMouseDown) onMouseDown();
  }
  void MouseUp(MouseButton, ShiftState shift, int32_t x, int32_t y) override {
    Record("MouseUp " + Where(shift, x, y));
  }
  void MouseMove(ShiftState shift, int32_t x, int32_t y) override { Record("MouseMove " + Where(shift, x, y)); }

  // Hooks that a test sets so the page acts in the middle of a call it receives.
  std::function<void()> onActivate;
  std::function<void()> onMouseDown;

 private:
  // Formats an entry as "shift x,y", for example "0 10,20".
  static std::string Where(ShiftState shift, int32_t x, int32_t y) {
    return std::to_string(shift) + " " + std::to_string(x) + "," + std::to_string(y);
  }
  // Each entry starts with the page number, so the log shows which page received the call.
  void Record(const std::string& what) { calls_.push_back(std::to_string(number_) + " " + what); }

  int32_t number_;
  std::vector<std::string>& calls_;
};

class PageManagerTest : public ::testing::Test {
 protected:
  // The fixture calls this factory once for each page index. It logs the index and returns null
  // for indices not in built, which leaves that page missing. f is declared last, so built,
  // created and calls already exist when the factory runs.
  PageManagerTest()
      : f(640, 480, [this](int32_t index) -> std::unique_ptr<TSimulatorPage> {
          created.push_back(index);
          if (!built.count(index)) return nullptr;
          return std::make_unique<RecordingPage>(index, calls);
        }) {}

  // The index must be one in built; other indices have no page to cast.
  RecordingPage& PageAt(int32_t index) { return static_cast<RecordingPage&>(*Simulator->Page(index)); }

  std::set<int32_t> built{0, 2, 3, 4, 5, 8};
  std::vector<int32_t> created;
  std::vector<std::string> calls;
  SimulatorFixture f;
};

// Pages 1 and 14 are null, one unbuilt and one past the last index, and starting on the intro page
// calls no Activate.
TEST_F(PageManagerTest, BuildsTheFourteenPagesInOrderAndStartsOnTheIntroWithoutActivating) {
  EXPECT_EQ(created, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
  EXPECT_EQ(Simulator->CurrentPage(), kIntroPage);
  EXPECT_EQ(&Simulator->GetPage(), Simulator->Page(0));
  EXPECT_EQ(Simulator->Page(1), nullptr);
  EXPECT_EQ(Simulator->Page(14), nullptr);
  EXPECT_TRUE(calls.empty());
}

// Setting the current page again activates nothing; only a real change calls Activate.
TEST_F(PageManagerTest, SetPageActivatesOnlyAChange) {
  Simulator->SetPage(0);
  EXPECT_TRUE(calls.empty());
  Simulator->SetPage(2);
  Simulator->SetPage(2);
  Simulator->SetPage(0);
  EXPECT_EQ(calls, (std::vector<std::string>{"2 Activate", "0 Activate"}));
  EXPECT_EQ(Simulator->CurrentPage(), 0);
}

// Page 5's Activate switches to 4 before it returns. Page 4 activates inside that call, so "5 goes
// on" comes last and page 4 stays current.
TEST_F(PageManagerTest, APageMaySwitchAgainFromItsActivate) {
  PageAt(5).onActivate = [this] {
    Simulator->SetPage(4);
    calls.push_back("5 goes on");
  };
  Simulator->SetPage(5);
  EXPECT_EQ(calls, (std::vector<std::string>{"5 Activate", "4 Activate", "5 goes on"}));
  EXPECT_EQ(Simulator->CurrentPage(), 4);
}

TEST_F(PageManagerTest, ShowMenuFollowsMenuIndex) {
  struct Case {
    int32_t menuIndex;
    int32_t page;
  };
  // MenuIndex 0 selects the icons menu and 1 the table menu. Any other value, -1 included, leaves
  // the intro page, which is already current, so nothing activates.
  const Case cases[] = {{0, kIconsMenuPage}, {1, kTableMenuPage}, {2, kIntroPage}, {-1, kIntroPage}};
  for (const Case& c : cases) {
    // Each case starts from the intro page with an empty log, so only ShowMenu's own activation is
    // counted.
    Simulator->SetPage(kIntroPage);
    calls.clear();
    Configuration->MenuIndex = c.menuIndex;
    Simulator->ShowMenu();
    EXPECT_EQ(Simulator->CurrentPage(), c.page) << c.menuIndex;
    EXPECT_EQ(calls.size(), c.page == kIntroPage ? 0u : 1u) << c.menuIndex;
  }
}

TEST_F(PageManagerTest, QuitRunsTheMainWindowsHook) {
  // With OnQuit unset, Quit does nothing and does not fail.
  Simulator->Quit();  // no hook yet: nothing happens
  int closed = 0;
  Simulator->OnQuit = [&closed] { ++closed; };
  Simulator->Quit();
  EXPECT_EQ(closed, 1);
}

// Key events and moves pass through unchanged. Each MouseDown and MouseUp is followed by a
// MouseMove at the same position with shift state 0.
TEST_F(PageManagerTest, EventsGoToTheCurrentPageAndEveryClickIsFollowedByAMoveWithoutButtons) {
  Simulator->SetPage(2);
  calls.clear();
  Simulator->KeyDown(65, kShiftHeld);
  Simulator->KeyUp(65, kShiftHeld);
  Simulator->MouseMove(kLeftButtonHeld, 1, 2);
  Simulator->MouseDown(MouseButton::Right, kRightButtonHeld | kCtrlHeld, 10, 20);
  Simulator->MouseUp(MouseButton::Right, kCtrlHeld, 11, 21);
  const std::string ctrlRight = std::to_string(kRightButtonHeld | kCtrlHeld);
  EXPECT_EQ(calls, (std::vector<std::string>{
                       "2 KeyDown 65 " + std::to_string(kShiftHeld), "2 KeyUp 65 " + std::to_string(kShiftHeld),
                       "2 MouseMove " + std::to_string(kLeftButtonHeld) + " 1,2", "2 MouseDown " + ctrlRight + " 10,20",
                       "2 MouseMove 0 10,20", "2 MouseUp " + std::to_string(kCtrlHeld) + " 11,21",
                       "2 MouseMove 0 11,21"}));
}

// The follow-up move goes to whichever page is current after the click, here page 3.
TEST_F(PageManagerTest, TheMoveAfterAClickThatSwitchesPagesGoesToTheNewPage) {
  PageAt(0).onMouseDown = [] { Simulator->SetPage(3); };
  Simulator->MouseDown(MouseButton::Left, kLeftButtonHeld, 5, 6);
  EXPECT_EQ(calls, (std::vector<std::string>{"0 MouseDown " + std::to_string(kLeftButtonHeld) + " 5,6",
                                             "3 Activate", "3 MouseMove 0 5,6"}));
}

TEST_F(PageManagerTest, DrawDrawsThePageThenTheCursorExceptOnTheLoadingPage) {
  Bitmap cursor(8, 8, 0xFF00FF);
  cursor.Set(0, 0, 0xFFFFFF);
  // The picture is added with magenta as its see-through colour.
  ImageCursor = f.AddPicture(0, 0, 8, 8, cursor, true, 0xFF00FF);
  f.PlaceMouse(100, 50);
  Simulator->Draw();
  EXPECT_EQ(calls.back(), "0 Draw");
  // The cursor's top-left pixel lands exactly at the mouse position.
  EXPECT_EQ(f.Back().Pixels().At(100, 50), 0xFFFFFFu);  // the hot spot is the top-left corner
  EXPECT_EQ(f.Back().Pixels().At(101, 51), 0x0000FFu);  // magenta is see-through
  EXPECT_EQ(f.Back().Pixels().At(99, 50), 0x0000FFu);

  // On the loading page, page 4, Draw paints the page but no cursor.
  Simulator->SetPage(kGameLoadingPage);
  Simulator->Draw();
  EXPECT_EQ(calls.back(), "4 Draw");
  EXPECT_EQ(f.Back().Pixels().At(100, 50), 0x0000FFu);
}

// An unbuilt index (1) and indices out of range (14 and -1) each end the process with code 1 after
// logging the error.
TEST(PageManagerFatal, AMissingOrOutOfRangePageEndsTheProgram) {
  const std::string logFile =
      (std::filesystem::temp_directory_path() / ("simulator_test_" + std::to_string(::getpid()) + ".log")).string();
  for (int32_t index : {1, 14, -1}) {
    EXPECT_EXIT(
        {
          Log = std::make_unique<TVemloLog>(logFile);
          SimulatorFixture f(640, 480, [](int32_t i) -> std::unique_ptr<TSimulatorPage> {
            // Only page 0 exists, so index 1 is as missing as the two out-of-range indices.
            return i == 0 ? std::make_unique<TSimulatorPage>() : nullptr;
          });
          Simulator->SetPage(index);
        },
        ::testing::ExitedWithCode(1), "")
        << index;
    // The child has exited by now, so the parent reads the whole log file as text.
    std::ifstream file(logFile);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Error: Cannot find page in GetPage function"), std::string::npos) << index;
  }
  std::filesystem::remove(logFile);
}

// ---------------------------------------------------------------------------------------------------------
// Interface sounds

TEST(SimulatorSounds, SoundInMenuAndVolume) {
  struct Case {
    bool soundInMenu;
    int32_t soundVolume;
    bool plays;
    int32_t volume;
  };
  // The expected volumes fit (SoundVolume - 100) * 100: 37 gives -6300 and 0 gives -10000. With
  // SoundInMenu false, neither sound plays.
  const Case cases[] = {{true, 100, true, 0}, {true, 0, true, -10000}, {true, 37, true, -6300}, {false, 100, false, 0}};
  for (const Case& c : cases) {
    SimulatorFixture f(640, 480);
    Configuration->SoundInMenu = c.soundInMenu;
    Configuration->SoundVolume = c.soundVolume;
    Simulator->PlaySelect();
    Simulator->PlayClick();
    // The headless sound device records each play as a path and a volume.
    const std::vector<SoundPlay>& plays = f.platform.GetHeadlessSound().Plays();
    if (!c.plays) {
      EXPECT_TRUE(plays.empty()) << c.soundVolume;
      continue;
    }
    EXPECT_EQ(plays, (std::vector<SoundPlay>{{"Sounds/Select.wav", c.volume}, {"Sounds/Click.wav", c.volume}}))
        << c.soundVolume;
  }
}

// Builds its own platform with no sound device, so a sound can be added but never heard.
TEST(SimulatorSounds, WithoutASoundDeviceNothingPlays) {
  HeadlessOptions options;
  options.soundDevice = false;
  HeadlessPlatform platform(options);
  platform.GetSound().Initialize();
  WaveList sounds(platform.GetSound());
  // Configuration is set here because PlayClick reads it, and reset at the end.
  Configuration = std::make_unique<TSimulatorConfiguration>();
  TSimulator simulator;
  simulator.Sounds = &sounds;
  // Eight bytes of 8-bit mono silence at 22050 Hz are enough to give SoundClick a valid index.
  SoundClick = sounds.Add(Wave{22050, 1, 8, std::vector<uint8_t>(8, 128)}, "Sounds/Click.wav");
  simulator.PlayClick();
  EXPECT_TRUE(platform.GetHeadlessSound().Plays().empty());
  // Restores the globals, so later tests start with no click sound and no configuration.
  SoundClick = -1;
  Configuration.reset();
}

}  // namespace
}  // namespace lk
