// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The keyboard's focus mark on every page of the whole program over the build's packages, on a 16:10 screen of
// 1280 x 800: the amber frame lies around the focused control and the page shows whole on the 4:3 surface.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/keys.h"
#include "shell/house_style.h"
#include "shell/simulator.h"
#include "tests/support/game_page_fixture.h"

namespace lk {
namespace {

class FocusMarkProgram : public test::GamePageProgram {};

TEST_F(FocusMarkProgram, EveryPageShowsTheMarkAroundItsFocusedControlAt1280x800) {
  test::ProgramOptions options;
  options.width = 1280;
  options.height = 800;
  Start(options);
  struct Shown {
    const char* name;
    int32_t page;
  };
  const Shown pages[] = {
      {"icons", kIconsMenuPage},      {"table", kTableMenuPage},       {"information", kInformationPage},
      {"instructions", kInstructionPage}, {"exit", kExitPage},         {"credits", kCreditsPage},
      {"graphics", kGraphicsPage},    {"sound", kSoundPage},           {"controls", kControlsPage},
      {"advanced", kAdvancedPage},    {"languages", kLanguagesPage},
  };
  for (const Shown& shown : pages) {
    SCOPED_TRACE(shown.name);
    Simulator->SetPage(shown.page);
    // One Tab from the first focus, so that the mark is seen away from where a page starts it.
    Simulator->KeyDown(vk::kTab, 0);
    Run(20);
    Frame();
    const Bitmap& frame = platform_->GetHeadlessDisplay().ShownFrame();
    EXPECT_EQ(frame.width, 1066) << "the 4:3 surface of an 800-line mode";
    EXPECT_EQ(frame.height, 800);
    platform_->GetHeadlessDisplay().SaveShownFrame(::testing::TempDir() + "focus_" + std::string(shown.name) + ".png");
    TDXControl* focused = Simulator->GetPage().FocusedControl();
    ASSERT_NE(focused, nullptr);
    const Rect r = focused->ScreenRect();
    EXPECT_LE(r.right, frame.width);
    EXPECT_LE(r.bottom, frame.height);
    // Just outside each of the control's edges, or on the surface's last pixels where the control reaches them:
    // all four sides of the mark are seen.
    const int32_t midX = (r.left + r.right) / 2;
    const int32_t midY = (r.top + r.bottom) / 2;
    for (const Point side : {Point{std::max(r.left - 1, 0), midY}, Point{std::min(r.right, frame.width - 1), midY},
                             Point{midX, std::max(r.top - 1, 0)}, Point{midX, std::min(r.bottom, frame.height - 1)}}) {
      EXPECT_EQ(frame.At(side.x, side.y) & 0xFFFFFF, kHouseAmber) << side.x << "," << side.y;
    }
  }
}

}  // namespace
}  // namespace lk
