// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Pages and controls: clicking on the press, the select sound once per entry, invisible controls, the edges of
// a control, the highlight after a page switch and after a click; and the intro page.
#include "shell/simulator_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"
#include "tests/support/simulator_fixture.h"
#include "ui/intro_page.h"

namespace lk {
namespace {

using test::SimulatorFixture;

// A control that notes what reaches it; clicks are counted through OnClick.
class NotingControl : public TDXControl {
 public:
  // Every draw, click, key down and key up is appended to one shared list, tagged with the
  // control's name. This lets tests check the order of events across controls.
  NotingControl(TSimulatorPage& page, int32_t left, int32_t top, int32_t width, int32_t height,
                std::vector<std::string>& notes, std::string name)
      : TDXControl(page, left, top, width, height), notes_(notes), name_(std::move(name)) {
    OnClick = [this](TDXControl& sender) {
      // The handler must be given the control it belongs to.
      EXPECT_EQ(&sender, this);
      notes_.push_back(name_ + " click");
    };
  }
  void Draw() override { notes_.push_back(name_ + " draw"); }
  void KeyDown(uint16_t& key, ShiftState) override { notes_.push_back(name_ + " key " + std::to_string(key)); }
  void KeyUp(uint16_t& key, ShiftState) override { notes_.push_back(name_ + " keyup " + std::to_string(key)); }

 private:
  std::vector<std::string>& notes_;
  std::string name_;
};

// Two pages of controls on a 1024 x 768 surface (layout x 1.6). Page 2 is the one under test, page 3 another.
class PageFrameworkTest : public ::testing::Test {
 protected:
  // Pages 0, 2 and 3 exist, and page 2 is shown. The page reference is taken from Simulator, so it
  // can only be bound after f has been built.
  PageFrameworkTest()
      : f(1024, 768, [](int32_t index) -> std::unique_ptr<TSimulatorPage> {
          if (index == 0 || index == 2 || index == 3) return std::make_unique<TSimulatorPage>();
          return nullptr;
        }),
        page(*Simulator->Page(2)) {
    Simulator->SetPage(2);
  }

  // Coordinates are in layout units and scaled by 1.6. For example, 16, 0, 128, 64 covers 25.6 to
  // 230.4 across and 0 to 102.4 down. The tests show this becomes x 25 to 229 and y 0 to 101 on
  // the surface.
  NotingControl& Add(int32_t left, int32_t top, int32_t width, int32_t height, const std::string& name) {
    return page.AddControl<NotingControl>(left, top, width, height, notes, name);
  }
  size_t Selects() {
    size_t n = 0;
    for (const std::string& label : f.PlayedLabels()) n += label == "Sounds/Select.wav";
    return n;
  }
  size_t Clicks(const std::string& name) {
    size_t n = 0;
    for (const std::string& note : notes) n += note == name + " click";
    return n;
  }

  std::vector<std::string> notes;
  // Must stay declared before page, because members are built in declaration order and page's
  // initializer needs the Simulator that f creates.
  SimulatorFixture f;
  TSimulatorPage& page;
};

// A click happens on the press, inside the control, and the release point does not matter. A press
// outside does not click even if the release lands inside, and every mouse button clicks.
TEST_F(PageFrameworkTest, APressInsideClicksWhereverTheReleaseIs) {
  Add(16, 0, 128, 64, "back");  // (25, 0) to (230, 102) on the surface
  Simulator->MouseDown(MouseButton::Left, kLeftButtonHeld, 100, 50);
  EXPECT_EQ(Clicks("back"), 1u);
  Simulator->MouseUp(MouseButton::Left, 0, 500, 500);
  EXPECT_EQ(Clicks("back"), 1u);

  Simulator->MouseDown(MouseButton::Middle, kMiddleButtonHeld, 500, 500);
  Simulator->MouseUp(MouseButton::Middle, 0, 100, 50);
  EXPECT_EQ(Clicks("back"), 1u) << "a press outside and a release inside";
  Simulator->MouseDown(MouseButton::Right, kRightButtonHeld, 100, 50);
  EXPECT_EQ(Clicks("back"), 2u) << "any button clicks";
}

TEST_F(PageFrameworkTest, TheScreenRectangleTakesItsLeftAndTopEdgesOnly) {
  Add(16, 0, 128, 64, "back");
  struct Case {
    int32_t x, y;
    bool clicks;
  };
  // Checks the first inside pixel (25, 0) and the last (229, 101). The pixels just past the right
  // edge (x 230), the bottom edge (y 102) and the left edge (x 24) must not click. The control's
  // Hot flag follows the press point too.
  const Case cases[] = {{25, 0, true}, {229, 101, true}, {230, 50, false}, {100, 102, false}, {24, 50, false}};
  for (const Case& c : cases) {
    notes.clear();
    Simulator->MouseDown(MouseButton::Left, kLeftButtonHeld, c.x, c.y);
    EXPECT_EQ(Clicks("back"), c.clicks ? 1u : 0u) << c.x << "," << c.y;
    EXPECT_EQ(page.Controls(0).Hot, c.clicks) << c.x << "," << c.y;
  }
}

// Moving within a control plays no sound again. Leaving it and coming back plays the sound once
// more. Moving straight from one control into another counts as an entry into the second.
TEST_F(PageFrameworkTest, TheSelectSoundPlaysOncePerEntry) {
  NotingControl& a = Add(0, 0, 100, 100, "a");  // (0, 0) to (160, 160)
  Add(200, 0, 100, 100, "b");                   // (320, 0) to (480, 160)
  Simulator->MouseMove(0, 500, 500);
  EXPECT_EQ(Selects(), 0u);
  EXPECT_EQ(page.ActiveControl(), nullptr);

  Simulator->MouseMove(0, 10, 10);
  Simulator->MouseMove(0, 50, 50);
  Simulator->MouseMove(0, 159, 159);
  EXPECT_EQ(Selects(), 1u);
  EXPECT_TRUE(a.Hot);
  EXPECT_EQ(page.ActiveControl(), nullptr) << "cleared by every move and set again only on entry";

  Simulator->MouseMove(0, 160, 10);  // out of a
  EXPECT_FALSE(a.Hot);
  Simulator->MouseMove(0, 10, 10);   // and in again
  EXPECT_EQ(Selects(), 2u);
  EXPECT_EQ(page.ActiveControl(), &a);

  Simulator->MouseMove(0, 330, 10);  // straight into b
  EXPECT_EQ(Selects(), 3u);
  EXPECT_EQ(page.ActiveControl(), &page.Controls(1));
  EXPECT_FALSE(a.Hot);
}

// Hiding a control drops its highlight on the next move, and drawing and clicking skip it. Both
// controls still get each key event, in list order: both key downs come before both key ups.
TEST_F(PageFrameworkTest, InvisibleControlsAreNotDrawnHotOrClickedButStillSeeKeys) {
  NotingControl& shown = Add(0, 0, 100, 100, "shown");
  NotingControl& hidden = Add(0, 0, 100, 100, "hidden");
  Simulator->MouseMove(0, 10, 10);
  EXPECT_TRUE(hidden.Hot);
  hidden.Visible = false;
  notes.clear();
  Simulator->MouseMove(0, 20, 20);
  EXPECT_FALSE(hidden.Hot) << "an invisible control loses its highlight";
  Simulator->Draw();
  Simulator->MouseDown(MouseButton::Left, kLeftButtonHeld, 20, 20);
  Simulator->KeyDown(vk::kEnter, 0);
  Simulator->KeyUp(vk::kEnter, 0);
  EXPECT_EQ(notes, (std::vector<std::string>{"shown draw", "shown click", "shown key 13", "hidden key 13",
                                             "shown keyup 13", "hidden keyup 13"}));
  EXPECT_TRUE(shown.Hot);
  EXPECT_FALSE(hidden.Hot);
}

TEST_F(PageFrameworkTest, OverlappingControlsBothClickInListOrder) {
  Add(0, 0, 100, 100, "first");
  Add(50, 50, 100, 100, "second");
  // (100, 100) is inside both controls, so each clicks, in the order they were added.
  Simulator->MouseDown(MouseButton::Left, kLeftButtonHeld, 100, 100);  // (80, 80) to (160, 160) is shared
  EXPECT_EQ(notes, (std::vector<std::string>{"first click", "second click"}));
}

// The mouse is placed while page 3 is shown, so page 2 takes the position only when it is switched
// in. It must then highlight the control and play the select sound. Switching away and back to a
// control that is still hot plays no second sound.
TEST_F(PageFrameworkTest, TheControlUnderTheMouseIsHotAsSoonAsThePageIsShown) {
  NotingControl& c = Add(0, 0, 100, 100, "c");
  Simulator->SetPage(3);
  f.PlaceMouse(50, 50);
  Simulator->SetPage(2);
  EXPECT_TRUE(c.Hot);
  EXPECT_EQ(page.ActiveControl(), &c);
  EXPECT_EQ(Selects(), 1u);

  // Away and back with the mouse still there: the control stayed hot, so no second sound.
  Simulator->SetPage(3);
  Simulator->SetPage(2);
  EXPECT_EQ(Selects(), 1u);
  EXPECT_TRUE(c.Hot);
}

// The click handler swaps which of the two stacked controls is visible. The highlight must move to
// the newly visible one at once, without another mouse move.
TEST_F(PageFrameworkTest, AClickIsFollowedByAFreshHighlight) {
  NotingControl& hides = Add(0, 0, 100, 100, "hides");
  NotingControl& below = Add(0, 0, 100, 100, "below");
  below.Visible = false;
  hides.OnClick = [&](TDXControl&) {
    hides.Visible = false;
    below.Visible = true;
  };
  Simulator->MouseMove(0, 10, 10);
  ASSERT_TRUE(hides.Hot);
  Simulator->MouseDown(MouseButton::Left, kLeftButtonHeld, 10, 10);
  EXPECT_FALSE(hides.Hot);
  EXPECT_TRUE(below.Hot);
  EXPECT_EQ(page.ActiveControl(), &below);
}

// The key is passed by reference through the controls in list order. Setting it to 0 changes what
// the later controls see, but does not skip them: "after" still gets key 0.
TEST_F(PageFrameworkTest, AControlMayConsumeAKeyForTheControlsAfterIt) {
  class Consumer : public TDXControl {
   public:
    using TDXControl::TDXControl;
    void KeyDown(uint16_t& key, ShiftState) override { key = 0; }
  };
  page.AddControl<Consumer>(0, 0, 10, 10);
  Add(0, 0, 10, 10, "after");
  Simulator->KeyDown(vk::kEscape, 0);
  EXPECT_EQ(notes, (std::vector<std::string>{"after key 0"}));
}

// Removing the active control must clear ActiveControl. A later press at the same point then
// reaches no control.
TEST_F(PageFrameworkTest, RemovingAControlTakesItOutOfTheListAndOutOfActiveControl) {
  NotingControl& a = Add(0, 0, 100, 100, "a");
  Add(200, 0, 100, 100, "b");
  Simulator->MouseMove(0, 10, 10);
  ASSERT_EQ(page.ActiveControl(), &a);
  page.RemoveControl(a);
  EXPECT_EQ(page.ControlCount(), 1);
  EXPECT_EQ(page.ActiveControl(), nullptr);
  Simulator->MouseDown(MouseButton::Left, kLeftButtonHeld, 10, 10);
  EXPECT_TRUE(notes.empty());
}

// A control removed by an earlier handler during the same click is not clicked. The controls after
// it still are.
TEST_F(PageFrameworkTest, AClickHandlerMayRemoveControlsWhileTheClickIsHandedOut) {
  NotingControl& a = Add(0, 0, 100, 100, "a");
  NotingControl& b = Add(0, 0, 100, 100, "b");
  Add(0, 0, 100, 100, "c");
  a.OnClick = [&](TDXControl&) {
    page.RemoveControl(b);
    notes.push_back("a click");
  };
  Simulator->MouseDown(MouseButton::Left, kLeftButtonHeld, 10, 10);
  EXPECT_EQ(notes, (std::vector<std::string>{"a click", "c click"}));
  EXPECT_EQ(page.ControlCount(), 2);
}

TEST(PageFrameworkLifetime, APageDestroysItsControls) {
  // Static, so the local class can count without capturing. It reaches 0 only if the page destroys
  // both controls when it goes out of scope.
  static int alive = 0;
  class Counted : public TDXControl {
   public:
    explicit Counted(TSimulatorPage& page) : TDXControl(page, 0, 0, 1, 1) { ++alive; }
    ~Counted() override { --alive; }
  };
  {
    TSimulatorPage page;
    page.AddControl<Counted>();
    page.AddControl<Counted>();
    EXPECT_EQ(alive, 2);
    EXPECT_EQ(page.ControlCount(), 2);
  }
  EXPECT_EQ(alive, 0);
}

// ---------------------------------------------------------------------------------------------------------
// The intro page

class IntroPageTest : public ::testing::Test {
 protected:
  // An 800 x 600 surface with the intro page and both menu pages. The picture in the first test is
  // registered at 640 x 480 and must still cover the whole surface.
  IntroPageTest()
      : f(800, 600, [](int32_t index) -> std::unique_ptr<TSimulatorPage> {
          if (index == kIntroPage) return std::make_unique<TIntroPage>();
          if (index == kIconsMenuPage || index == kTableMenuPage) return std::make_unique<TSimulatorPage>();
          return nullptr;
        }) {}

  SimulatorFixture f;
};

TEST_F(IntroPageTest, DrawsTheIntroPictureOverTheWholeScreen) {
  Bitmap intro(800, 600, 0x336699);
  intro.Set(799, 599, 0x000000);  // opaque: black is drawn too
  ImageIntro = f.AddPicture(0, 0, 640, 480, intro);
  // The back surface is filled white first, so any pixel the intro did not draw would remain
  // white.
  f.Back().Fill(0xFFFFFF);
  Simulator->GetPage().Draw();
  EXPECT_EQ(f.Back().Pixels().At(0, 0), 0x336699u);
  EXPECT_EQ(f.Back().Pixels().At(799, 598), 0x336699u);
  EXPECT_EQ(f.Back().Pixels().At(799, 599), 0x000000u);
}

// MenuIndex picks the menu page: 0 leads to the icons menu and 1 to the table menu. With 5, Enter
// stays on the intro. Letters and arrows do nothing. Each case starts again from the intro, and no
// case may play a sound.
TEST_F(IntroPageTest, SpaceEnterEscapeAndAnyMouseButtonLeadToTheMenuSilently) {
  struct Case {
    const char* what;
    int32_t menuIndex;
    int32_t key;  // 0: a mouse button instead
    MouseButton button;
    int32_t page;
  };
  const Case cases[] = {
      {"Space", 0, vk::kSpace, MouseButton::Left, kIconsMenuPage},
      {"Enter", 1, vk::kEnter, MouseButton::Left, kTableMenuPage},
      {"Escape", 0, vk::kEscape, MouseButton::Left, kIconsMenuPage},
      {"A", 0, vk::kLetterA, MouseButton::Left, kIntroPage},
      {"Left arrow", 0, vk::kLeft, MouseButton::Left, kIntroPage},
      {"left button", 0, 0, MouseButton::Left, kIconsMenuPage},
      {"right button", 1, 0, MouseButton::Right, kTableMenuPage},
      {"middle button", 0, 0, MouseButton::Middle, kIconsMenuPage},
      {"Enter with no menu view", 5, vk::kEnter, MouseButton::Left, kIntroPage},
  };
  for (const Case& c : cases) {
    Simulator->SetPage(kIntroPage);
    Configuration->MenuIndex = c.menuIndex;
    if (c.key != 0) {
      Simulator->KeyDown(static_cast<uint16_t>(c.key), 0);
    } else {
      Simulator->MouseDown(c.button, 0, 1, 1);
    }
    EXPECT_EQ(Simulator->CurrentPage(), c.page) << c.what;
  }
  EXPECT_TRUE(f.PlayedLabels().empty());
}

}  // namespace
}  // namespace lk
