// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The languages page on the headless backend over one to seven languages: the base package ("English",
// INDEX 1) and packages "Language 2", "Language 3", ... sorted after it. Flags are solid pictures given to the
// languages directly; the two fonts are code fonts, whose every glyph cell is filled with a colour naming its
// character, so the drawn texts can be read back from the frame. The last test runs the whole program to
// see Accept reload the pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "base/log.h"
#include "config/configuration.h"
#include "platform/headless/headless_platform.h"
#include "platform/keys.h"
#include "shell/app_start.h"
#include "shell/main_form.h"
#include "shell/picture_table.h"
#include "shell/simulator.h"
#include "storage/file_system.h"
#include "storage/language.h"
#include "storage/simulator_strings.h"
#include "tests/support/fixture_packages.h"
#include "tests/support/simulator_fixture.h"
#include "ui/languages_page.h"
#include "ui/page_factory.h"

namespace lk {
namespace {

// Each fixture test builds a temporary program folder with Open, shows the languages page through
// the page manager fixture and drives it by keys, clicks or SelectLanguage. It then checks the
// page's fields, the sounds played, the configuration, the settings file and the drawn frame.
// Every drawn pixel names its source: FlagColour gives each language's two flags their own
// colours, and CodeFont tags each glyph cell with its character so TextAt can read texts back.
// Open fills global singletons that TearDown releases, so tests that loop over cases call TearDown
// before the next Open. The last test runs the full application on the headless platform.
constexpr uint32_t kCaptionColour = 0x101010;
// Code fonts: the glyph of character c is a cell of the colour tag | c.
constexpr uint32_t kNormalTag = 0x2A0000;
constexpr uint32_t kHighlightedTag = 0x550000;

// The first or the second flag of a language.
uint32_t FlagColour(int32_t language, int32_t which) {
  // Worked example: language 2's first flag is 0x800000 + 0x3000 + 0x40 = 0x803040 and its second
  // is 0x8030C0, so each language and flag gets its own colour, and all of them differ from the
  // two font tags.
  return 0x800000u + 0x1000u * static_cast<uint32_t>(language + 1) + (which == 2 ? 0x80u : 0x40u);
}

// Builds a 160 x 336 font of 16 x 14 cells of 10 x 24 pixels; the cell at column x / 10 and row y
// / 24 holds character 32 + row * 16 + column, covering 32 to 255. Example: pixel (25, 30) lies in
// row 1, column 2, so its value is tag | 50. Every pixel of a cell has the same value, so any
// pixel copied from a cell names its character.
Bitmap CodeFont(uint32_t tag) {
  Bitmap font(160, 336);
  for (int32_t y = 0; y < 336; ++y) {
    for (int32_t x = 0; x < 160; ++x) font.Set(x, y, tag | static_cast<uint32_t>(32 + (y / 24) * 16 + x / 10));
  }
  return font;
}

class StandInPage : public TSimulatorPage {
 public:
  void Activate() override { ++activations; }
  int activations = 0;
};

// The top-left corner of a flag button, compared as a pair in the layout test.
struct Place {
  int32_t left;
  int32_t top;
  bool operator==(const Place&) const = default;
};
// gtest finds this overload by argument-dependent lookup in the same namespace and uses it to
// print a Place in failure messages.
void PrintTo(const Place& place, std::ostream* out) { *out << "(" << place.left << ", " << place.top << ")"; }

class LanguagesPageTest : public ::testing::Test {
 protected:
  // Releases the fixture first, then the globals Open set up, then deletes the folder. Tests that
  // loop call it by hand before the next Open; gtest then calls it once more, and on null pointers
  // and a missing folder reset and remove_all do nothing.
  void TearDown() override {
    sim_.reset();
    SimulatorStrings.reset();
    FileSystem.reset();
    Log.reset();
    std::filesystem::remove_all(root_);
  }

  // A program folder with `count` languages (names[k] replaces the name of language k + 2), the file system
  // over it, then the page manager with the languages page and stand-ins, with `current` as the interface's
  // language. Every language but those in `withoutFlags` gets its two flag pictures.
  void Open(int32_t count, int32_t current = 0, const std::vector<std::string>& names = {},
            const std::vector<int32_t>& withoutFlags = {}) {
    // Each test gets a folder named after itself under the gtest temporary directory, emptied
    // first in case an earlier run left files there.
    root_ = std::filesystem::path(::testing::TempDir()) /
            ("languages_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(root_);
    test::FixtureOptions options;
    options.games = 1;
    test::WriteFixturePackages(root_, options);
    // Languages 2 to count go in as packages LangN.lkp, each with a NAME, INDEX N and one SHello
    // string. Example: count 3 with names {"X"} writes X with INDEX 2 and "Language 3" with INDEX
    // 3.
    for (int32_t number = 2; number <= count; ++number) {
      const size_t k = static_cast<size_t>(number - 2);
      const std::string name = k < names.size() ? names[k] : "Language " + std::to_string(number);
      const std::string strings = "NAME = \"" + name + "\"\r\nINDEX = " + std::to_string(number) +
                                  "\r\n[STRINGS]\r\nSHello = \"" + name + " hello\"\r\n";
      test::WriteZip(root_ / "Base" / ("Lang" + std::to_string(number) + ".lkp"), {{"Strings.txt", strings}}, 1);
    }
    Log = std::make_unique<TVemloLog>((root_ / "Debug.log").string());
    FileSystem = std::make_unique<TSimulatorFileSystem>(root_.string() + "/");
    // The base package plus the written ones must give exactly count languages, which the layout
    // expectations depend on.
    EXPECT_EQ(FileSystem->LanguageCount(), count);
    // The page factory builds the real languages page for its index and records every other page
    // it builds in standIns_ for Activations.
    sim_ = std::make_unique<test::SimulatorFixture>(640, 480, [this](int32_t index) -> std::unique_ptr<TSimulatorPage> {
      if (index == kLanguagesPage) return std::make_unique<TLanguagesPage>();
      auto page = std::make_unique<StandInPage>();
      standIns_[static_cast<size_t>(index)] = page.get();
      return page;
    });
    // The configuration uses the settings file under Base; the tests expect SavedLanguage to stay
    // -1 there until a language is accepted.
    Configuration = std::make_unique<TSimulatorConfiguration>(SettingsFile().string());
    SimulatorStrings = std::make_unique<TSimulatorStrings>();
    // current defaults to 0, the base package, and the page highlights the current language when
    // shown.
    FileSystem->SetLanguage(current);

    // Normal and highlighted texts come from these two fonts, which TextAt tells apart by their
    // tags.
    ImageFont0 = sim_->AddPicture(0, 0, 160, 336, CodeFont(kNormalTag));
    ImageFont1 = sim_->AddPicture(0, 0, 160, 336, CodeFont(kHighlightedTag));
    ImageCaptionSelectLanguage = sim_->AddPicture(0, 0, 640, 64, Bitmap(640, 64, kCaptionColour));
    // Languages listed in withoutFlags get no pictures, which lets a test check that an empty flag
    // place stays black.
    for (int32_t i = 0; i < count; ++i) {
      if (std::find(withoutFlags.begin(), withoutFlags.end(), i) != withoutFlags.end()) continue;
      TLanguage& language = FileSystem->Languages(i);
      language.FlagImage1 = sim_->AddPicture(0, 0, 144, 96, Bitmap(144, 96, FlagColour(i, 1)));
      language.FlagImage2 = sim_->AddPicture(0, 0, 144, 96, Bitmap(144, 96, FlagColour(i, 2)));
    }
  }

  // From a settings page, as the languages tab leads there.
  TLanguagesPage& Show() {
    Simulator->SetPage(kGraphicsPage);
    Simulator->SetPage(kLanguagesPage);
    return Page();
  }
  // The cast holds because the factory builds a TLanguagesPage for kLanguagesPage.
  TLanguagesPage& Page() { return static_cast<TLanguagesPage&>(*Simulator->Page(kLanguagesPage)); }
  // Draws the current page and returns the fixture's back buffer, which TextAt later reads without
  // drawing again.
  const Bitmap& Frame() {
    Simulator->Draw();
    return sim_->Back().Pixels();
  }

  void Key(uint16_t key) { Simulator->KeyDown(key, 0); }
  // A full left click: the press carries the held-button flag, the release carries none, and both
  // happen at the same point.
  void Click(int32_t x, int32_t y) {
    Simulator->MouseDown(MouseButton::Left, kLeftButtonHeld, x, y);
    Simulator->MouseUp(MouseButton::Left, 0, x, y);
  }
  size_t Played(const std::string& label) {
    const std::vector<std::string> labels = sim_->PlayedLabels();
    return static_cast<size_t>(std::count(labels.begin(), labels.end(), label));
  }
  size_t Clicks() { return Played("Sounds/Click.wav"); }
  int Activations(int32_t page) { return standIns_[static_cast<size_t>(page)]->activations; }

  // The flag marked as selected, -1 for none.
  int32_t MarkedFlag() {
    int32_t marked = -1;
    for (const TDXLanguageButton* flag : Page().FlagButtons) {
      if (flag->Selected) {
        EXPECT_EQ(marked, -1) << "two flags marked";
        // Index is the button's place among the six visible buttons, not the language number, so
        // tests compare it with SelectedLanguage minus FirstVisible.
        marked = flag->Index;
      }
    }
    return marked;
  }
  // One entry per flag button, in button order.
  std::vector<bool> FlagsVisible() {
    std::vector<bool> visible;
    for (const TDXLanguageButton* flag : Page().FlagButtons) visible.push_back(flag->Visible);
    return visible;
  }

  // The text whose first glyph cell has its top-left corner exactly at (x, y) of the last frame, in the
  // normal or the highlighted code font; "<shifted>" when a glyph of that font lies just left of it.
  std::string TextAt(int32_t x, int32_t y, bool highlighted) {
    const Bitmap& frame = sim_->Back().Pixels();
    const uint32_t tag = highlighted ? kHighlightedTag : kNormalTag;
    const auto glyph = [tag](uint32_t pixel) {
      return (pixel & 0xFFFF00u) == tag ? static_cast<int>(pixel & 0xFF) : -1;
    };
    // A glyph pixel of the same font at mid-height just left of x means the text starts further
    // left than expected, which would otherwise read back as a shorter or wrong string.
    if (x > 0 && glyph(frame.At(x - 1, y + 12)) >= 0) return "<shifted>";
    std::string text;
    // Reads one 10-pixel cell at a time while a whole cell fits in the frame; a cell counts only
    // if its top-left and bottom-right pixels name the same character, so a partly covered cell
    // ends the text. Example: "English" centred in 144 pixels starts at 34 + (144 - 70) / 2 = 71,
    // and reading stops at 141.
    for (int32_t at = x; at + 9 < frame.width; at += 10) {
      const int c = glyph(frame.At(at, y));
      if (c < 0 || glyph(frame.At(at + 9, y + 23)) != c) break;
      text += static_cast<char>(c);
    }
    return text;
  }

  std::filesystem::path SettingsFile() const { return root_ / "Base" / "LKConfig.cfg"; }
  // The language the settings file holds; -1 when there is no file.
  int32_t SavedLanguage() const {
    // No file at all means nothing was ever saved.
    if (!std::filesystem::exists(SettingsFile())) return -1;
    TSimulatorConfiguration saved(SettingsFile().string());
    // The index starts at -2, so a result of -2 shows that Load did not set it.
    saved.LanguageIndex = -2;
    saved.Load();
    return saved.LanguageIndex;
  }

  std::unique_ptr<test::SimulatorFixture> sim_;
  std::filesystem::path root_;

 private:
  // Filled by the page factory; entries stay null for pages that were never built, so Activations
  // only works for pages that were.
  std::array<StandInPage*, kPageCount> standIns_{};
};

// The program's own factory, which the last test passes to CreateMainForm, must build this page
// type for its number.
TEST(PageTable, BuildsThePageOfItsNumber) {
  const auto page = CreatePage(kLanguagesPage);
  EXPECT_NE(dynamic_cast<TLanguagesPage*>(page.get()), nullptr);
}

TEST_F(LanguagesPageTest, FlagPlacesFollowTheNumberOfLanguages) {
  // Expected top-left corners for each language count, in button order. Up to three languages
  // stand in one row at y 180. Larger counts use two rows at 108 and 252 and fill each column top
  // to bottom, and an odd count puts its first flag alone in the left column. Seven languages show
  // the same six places, because the seventh language goes to the next page.
  const std::vector<std::vector<Place>> places{
      {{248, 180}},
      {{117, 180}, {379, 180}},
      {{34, 180}, {248, 180}, {461, 180}},
      {{117, 108}, {117, 252}, {379, 108}, {379, 252}},
      {{34, 180}, {248, 108}, {248, 252}, {461, 108}, {461, 252}},
      {{34, 108}, {34, 252}, {248, 108}, {248, 252}, {461, 108}, {461, 252}},
      {{34, 108}, {34, 252}, {248, 108}, {248, 252}, {461, 108}, {461, 252}},
  };
  for (int32_t count = 1; count <= 7; ++count) {
    SCOPED_TRACE(testing::Message() << count << " languages");
    Open(count);
    TLanguagesPage& page = Show();
    const std::vector<Place>& expected = places[static_cast<size_t>(count - 1)];
    const Bitmap& frame = Frame();
    for (size_t i = 0; i < TLanguagesPage::kFlagCount; ++i) {
      SCOPED_TRACE(testing::Message() << "button " << i);
      const TDXLanguageButton& flag = *page.FlagButtons[i];
      EXPECT_EQ(flag.Index, static_cast<int32_t>(i));
      EXPECT_EQ(flag.Width, 144);
      EXPECT_EQ(flag.Height, 120);
      // Buttons without a language are hidden and left at (0, 0).
      if (i >= expected.size()) {
        EXPECT_FALSE(flag.Visible);
        EXPECT_EQ((Place{flag.Left, flag.Top}), (Place{0, 0}));
        continue;
      }
      const Place at = expected[i];
      ASSERT_TRUE(flag.Visible);
      EXPECT_EQ((Place{flag.Left, flag.Top}), at);
      // Language 0, the current one, shows its second flag.
      const int32_t language = static_cast<int32_t>(i);
      // The pixels checked are the first and last corners of the 144 x 96 picture; the button is
      // 120 high, which leaves rows below the picture.
      const uint32_t colour = FlagColour(language, language == 0 ? 2 : 1);
      EXPECT_EQ(frame.At(at.left, at.top), colour);
      EXPECT_EQ(frame.At(at.left + 143, at.top + 95), colour);
    }
    EXPECT_FALSE(page.PageLeftButton.Visible);
    EXPECT_EQ(page.PageRightButton.Visible, count == 7);
    EXPECT_FALSE(page.AcceptButton.Visible) << "the current language is highlighted";
    // Called by hand so the next count starts from a fresh folder and fresh globals.
    TearDown();
  }
}

TEST_F(LanguagesPageTest, TheArrowsPageSixFlagsAtATimeAndKeepTheSelection) {
  Open(7);
  TLanguagesPage& page = Show();
  Click(630, 200);  // the right arrow
  // The right arrow moves the view by six; the highlight stays on language 0, which is now off the
  // visible buttons.
  EXPECT_EQ(page.FirstVisible, 6);
  EXPECT_EQ(page.SelectedLanguage, 0);
  EXPECT_EQ(FlagsVisible(), (std::vector<bool>{true, false, false, false, false, false}));
  EXPECT_EQ(MarkedFlag(), -1) << "the selection is on the other page";
  EXPECT_TRUE(page.PageLeftButton.Visible);
  EXPECT_FALSE(page.PageRightButton.Visible);
  EXPECT_EQ(Clicks(), 1u);
  const Bitmap& frame = Frame();
  EXPECT_EQ(frame.At(34, 108), FlagColour(6, 1)) << "language 7 alone at the first place";
  // The centre of the place where button 2 would be stays black.
  EXPECT_EQ(frame.At(248 + 72, 108 + 48), 0u);
  // "Language 7" is ten cells wide, so it starts (144 - 100) / 2 = 22 pixels into the button, just
  // below the 96-pixel flag.
  EXPECT_EQ(TextAt(34 + (144 - 100) / 2, 108 + 96, false), "Language 7");

  Click(300, 150);  // where flag 2 would be: nothing
  EXPECT_EQ(page.SelectedLanguage, 0);
  // A click on a hidden button plays no sound.
  EXPECT_EQ(Clicks(), 1u);

  Click(5, 200);  // the left arrow
  EXPECT_EQ(page.FirstVisible, 0);
  // Paging back shows language 0 on button 0, marked again.
  EXPECT_EQ(MarkedFlag(), 0);
  EXPECT_EQ(FlagsVisible(), std::vector<bool>(6, true));
  EXPECT_FALSE(page.PageLeftButton.Visible);
  EXPECT_TRUE(page.PageRightButton.Visible);
  EXPECT_EQ(Clicks(), 2u);
}

TEST_F(LanguagesPageTest, KeysMoveTheHighlightByColumnRowAndBlockAndStopAtTheEnds) {
  struct Case {
    int32_t from;
    uint16_t key;
    int32_t selected;
    int32_t firstVisible;
  };
  // Buttons fill columns of two: Left and Right move by two, Up and Down by one, PageUp and
  // PageDown by six. Every result is clamped to 0..6, and FirstVisible becomes the multiple of six
  // at or below it. Example: 5 with Right gives 7, which is clamped to 6, so the view pages to 6;
  // 3 with Left gives 1 on the first page.
  const std::vector<Case> cases{
      {0, vk::kLeft, 0, 0},     {3, vk::kLeft, 1, 0},     {6, vk::kLeft, 4, 0},     {0, vk::kRight, 2, 0},
      {5, vk::kRight, 6, 6},    {6, vk::kRight, 6, 6},    {0, vk::kUp, 0, 0},       {6, vk::kUp, 5, 0},
      {0, vk::kDown, 1, 0},     {5, vk::kDown, 6, 6},     {6, vk::kDown, 6, 6},     {3, vk::kPageUp, 0, 0},
      {6, vk::kPageUp, 0, 0},   {0, vk::kPageDown, 6, 6}, {4, vk::kPageDown, 6, 6}, {4, vk::kHome, 0, 0},
      {1, vk::kEnd, 6, 6},      {6, vk::kEnd, 6, 6},
  };
  Open(7);
  TLanguagesPage& page = Show();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.from << " key " << c.key);
    // Sets the highlight directly, so each case starts from its own language whatever the previous
    // case left.
    page.SelectLanguage(c.from);
    Key(c.key);
    EXPECT_EQ(page.SelectedLanguage, c.selected);
    EXPECT_EQ(page.FirstVisible, c.firstVisible);
    EXPECT_EQ(MarkedFlag(), c.selected - c.firstVisible);
    EXPECT_EQ(page.PageLeftButton.Visible, c.firstVisible > 0);
  }
  EXPECT_EQ(Configuration->LanguageIndex, 0) << "keys only highlight";
  EXPECT_EQ(Clicks(), 0u);
  EXPECT_EQ(Simulator->CurrentPage(), kLanguagesPage);
}

TEST_F(LanguagesPageTest, ClickingAFlagSelectsItsLanguageWithTheClickSoundOnly) {
  Open(5);  // flag 3 at (461, 108)
  TLanguagesPage& page = Show();
  // Moving over a flag without clicking plays no selection sound.
  Simulator->MouseMove(0, 470, 120);
  Simulator->MouseMove(0, 480, 130);
  EXPECT_EQ(Played("Sounds/Select.wav"), 0u);

  Click(470, 120);
  EXPECT_EQ(page.SelectedLanguage, 3);
  EXPECT_EQ(MarkedFlag(), 3);
  EXPECT_EQ(Clicks(), 1u);
  EXPECT_EQ(Played("Sounds/Select.wav"), 0u);
  EXPECT_EQ(Configuration->LanguageIndex, 0) << "a click only highlights";
  // The counter shows the highlighted language's number and the language count after a leading
  // space: language 3 of 5 reads " 4/5".
  EXPECT_EQ(page.LanguageNumberText(), " 4/5");

  Click(470, 108 + 120);  // just below flag 3, above flag 4: nothing
  EXPECT_EQ(page.SelectedLanguage, 3);
  EXPECT_EQ(Clicks(), 1u);
}

TEST_F(LanguagesPageTest, FlagsNamesAndTheCounterAreDrawn) {
  // Three flags in a row at (34, 180), (248, 180) and (461, 180); names at y 276, centred in 144 pixels by
  // 10-pixel cells. A 20-character name shows 15 characters and the ellipsis; 16 characters show whole.
  Open(3, 0, {"Abcdefghijklmnopqrst", "Sixteen chars..."}, {2});
  TLanguagesPage& page = Show();
  // Down moves the highlight from language 0 to 1, so language 1 shows its second flag and its
  // name in the highlighted font.
  Key(vk::kDown);
  const Bitmap& frame = Frame();
  EXPECT_EQ(frame.At(34 + 72, 180 + 48), FlagColour(0, 1));
  EXPECT_EQ(frame.At(248 + 72, 180 + 48), FlagColour(1, 2)) << "the highlighted language's second flag";
  EXPECT_EQ(frame.At(461 + 72, 180 + 48), 0u) << "a language without flag pictures shows none";
  EXPECT_EQ(TextAt(34 + (144 - 70) / 2, 276, false), "English");
  // Sixteen cells make 160 pixels, more than the 144-pixel button, so the name starts (144 - 160)
  // / 2 = 8 pixels left of the button.
  EXPECT_EQ(TextAt(248 - 8, 276, true), std::string("Abcdefghijklmno") + '\x85');
  EXPECT_EQ(TextAt(461 - 8, 276, false), "Sixteen chars...");
  // The counter sits at (0, 20) in the normal font.
  EXPECT_EQ(TextAt(0, 20, false), " 2/3");
  EXPECT_EQ(page.LanguageNumberText(), " 2/3");
  // The caption picture covers the top of the frame, and the area below the flags stays black.
  EXPECT_EQ(frame.At(320, 10), kCaptionColour);
  EXPECT_EQ(frame.At(320, 400), 0u);
}

TEST_F(LanguagesPageTest, TheCurrentLanguageHidesAcceptAndEnterThenOnlyClicks) {
  // Language 1 is current, so the page opens with it highlighted.
  Open(3, 1);
  TLanguagesPage& page = Show();
  EXPECT_EQ(page.SelectedLanguage, 1);
  Frame();
  EXPECT_FALSE(page.AcceptButton.Visible);

  // Enter on the current language plays the click but changes nothing; the hidden Accept button
  // takes no click and plays nothing.
  Key(vk::kEnter);
  EXPECT_EQ(Clicks(), 1u);
  Click(560, 440);  // where Accept would be
  EXPECT_EQ(Clicks(), 1u);
  EXPECT_EQ(Configuration->LanguageIndex, 1);
  EXPECT_EQ(SavedLanguage(), -1) << "nothing written";
  EXPECT_EQ(Simulator->CurrentPage(), kLanguagesPage);

  // Highlighting any other language shows Accept, and returning to the current one hides it again.
  Key(vk::kUp);
  Frame();
  EXPECT_TRUE(page.AcceptButton.Visible);
  Key(vk::kDown);
  Frame();
  EXPECT_FALSE(page.AcceptButton.Visible);
}

TEST_F(LanguagesPageTest, AcceptingAnotherLanguageSwitchesSavesAndHidesAccept) {
  for (const bool byKey : {true, false}) {
    SCOPED_TRACE(byKey ? "Enter" : "Accept button");
    Open(3);
    TLanguagesPage& page = Show();
    // End highlights language 2, the last one; before accepting, the string lookup still returns
    // the key itself.
    Key(vk::kEnd);
    Frame();
    ASSERT_TRUE(page.AcceptButton.Visible);
    EXPECT_EQ(GetString("SHello"), "SHello");

    if (byKey) {
      Key(vk::kEnter);
    } else {
      Click(560, 440);
    }
    // Enter and the Accept button both switch the language, write it to the settings file and load
    // its strings, with a single click sound and without leaving the page.
    EXPECT_EQ(Configuration->LanguageIndex, 2);
    EXPECT_EQ(SavedLanguage(), 2);
    EXPECT_EQ(GetString("SHello"), "Language 3 hello") << "the strings of the new language";
    EXPECT_EQ(Clicks(), 1u);
    EXPECT_EQ(Simulator->CurrentPage(), kLanguagesPage);
    Frame();
    EXPECT_FALSE(page.AcceptButton.Visible);
    // The accepted language is now current, so Accept hides and its flag stays marked.
    EXPECT_EQ(MarkedFlag(), 2);
    TearDown();
  }
}

TEST_F(LanguagesPageTest, EscapeAndBackLeadToTheGraphicsPageWithoutChangingTheLanguage) {
  for (const bool byKey : {true, false}) {
    SCOPED_TRACE(byKey ? "Escape" : "Back button");
    Open(3);
    TLanguagesPage& page = Show();
    // Earlier activations are counted first, since Show already passed through the graphics page
    // once.
    const int activations = Activations(kGraphicsPage);
    // A different language is highlighted first to show that leaving drops the highlight.
    Key(vk::kDown);
    if (byKey) {
      Key(vk::kEscape);
    } else {
      Click(30, 440);
    }
    EXPECT_EQ(Simulator->CurrentPage(), kGraphicsPage);
    EXPECT_EQ(Activations(kGraphicsPage), activations + 1);
    EXPECT_EQ(Clicks(), 1u);
    EXPECT_EQ(Configuration->LanguageIndex, 0);
    EXPECT_EQ(SavedLanguage(), -1);

    // Coming back highlights the current language again.
    Simulator->SetPage(kLanguagesPage);
    EXPECT_EQ(page.SelectedLanguage, 0);
    EXPECT_EQ(MarkedFlag(), 0);
    TearDown();
  }
}

// ---------------------------------------------------------------------------------------------------------
// The whole program: Accept reloads every picture through the main window.

TEST(LanguagesProgram, AcceptReloadsThePicturesFromTheNewLanguagesPackage) {
  // Colours of the bitmaps packed into the Deutsch package; after Accept the shown frame is
  // checked for them.
  constexpr uint32_t kLocalCaption = 0x30C060;
  constexpr uint32_t kLocalFlag1 = 0xE0A010;
  constexpr uint32_t kLocalFlag2 = 0x10A0E0;
  const std::filesystem::path root = std::filesystem::path(::testing::TempDir()) / "languages_program";
  std::filesystem::remove_all(root);
  test::FixtureOptions options;
  options.games = 1;
  test::WriteFixturePackages(root, options);
  // A second language with its own strings, two flags and a caption picture; its INDEX of 2 puts
  // it after English as language 1.
  test::WriteZip(root / "Base" / "Deutsch.lkp",
                 {{"Strings.txt", "NAME = \"Deutsch\"\r\nINDEX = 2\r\n[STRINGS]\r\nSHello = \"Hallo\"\r\n"},
                  {"Flag1.bmp", test::BmpBytes(Bitmap(18, 12, kLocalFlag1))},
                  {"Flag2.bmp", test::BmpBytes(Bitmap(18, 12, kLocalFlag2))},
                  {"Captions/SelectLanguage.bmp", test::BmpBytes(Bitmap(80, 8, kLocalCaption))}},
                 1);

  // A settings file for a 640 x 480 window is written first, under its own log, before the program
  // starts and reads it.
  Log = std::make_unique<TVemloLog>((root / "settings.log").string());
  TSimulatorConfiguration settings(SettingsFileName(root.string() + "/"));
  settings.ScreenWidth = 640;
  settings.ScreenHeight = 480;
  settings.Fullscreen = false;
  settings.HighQualityScaling = false;
  settings.Save();
  Log.reset();

  // The program's log for the run, marked with SetDeleteOnExit.
  Log = std::make_unique<TVemloLog>((root / "Debug.log").string());
  Log->SetDeleteOnExit(true);
  // Start-up order: file system, platform, application globals, the main form over the platform
  // and CreatePage, then the simulation. run steps the frame timer of the headless platform for
  // the given milliseconds and must report success.
  CreateFileSystem(root.string() + "/");
  auto platform = std::make_unique<HeadlessPlatform>();
  InitializeApplication();
  auto form = CreateMainForm(*platform, CreatePage);
  BeginSimulation(*form);
  platform->MoveMouse(4, 4);
  const auto run = [&](uint32_t ms) { return platform->RunFor(ms, *form, form->GetFrameTimer()); };
  ASSERT_TRUE(run(30));
  Simulator->SetPage(kLanguagesPage);
  ASSERT_TRUE(run(30));
  const Bitmap& shown = platform->GetHeadlessDisplay().ShownFrame();
  // Before Accept, the caption does not have the package's colour.
  EXPECT_NE(shown.At(320, 32), kLocalCaption);
  EXPECT_EQ(FileSystem->Languages(1).Name, "Deutsch");

  // Down highlights Deutsch and Enter accepts it; the keys reach the page during the next run.
  platform->PressKey(vk::kDown);
  platform->PressKey(vk::kEnter);
  ASSERT_TRUE(run(30));
  EXPECT_EQ(Configuration->LanguageIndex, 1);
  EXPECT_EQ(GetString("SHello"), "Hallo");
  // Accepting opened the headless display a second time.
  EXPECT_EQ(platform->GetHeadlessDisplay().OpenCount(), 2) << "the drawing area was built again";
  EXPECT_EQ(Simulator->CurrentPage(), kLanguagesPage);
  const Bitmap& after = platform->GetHeadlessDisplay().ShownFrame();
  EXPECT_EQ(after.At(320, 32), kLocalCaption) << "the caption now comes from the new language's package";
  // With two languages, Deutsch sits at (379, 180); as the current and highlighted language it
  // shows its second flag, sampled at the centre.
  EXPECT_EQ(after.At(379 + 72, 180 + 48), kLocalFlag2) << "the highlighted language's second flag";
  {
    // A fresh configuration loaded from the file shows that the choice was saved.
    TSimulatorConfiguration saved(SettingsFileName(root.string() + "/"));
    saved.Load();
    EXPECT_EQ(saved.LanguageIndex, 1);
  }

  // Tear-down runs from the form down: the form goes before the platform it was created over, and
  // the globals go before the folder is deleted.
  form.reset();
  Simulator.reset();
  Configuration.reset();
  SimulatorStrings.reset();
  ReleaseGlobals();
  platform.reset();
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace lk
