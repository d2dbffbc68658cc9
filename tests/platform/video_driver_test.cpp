// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The video driver the program asks SDL for: Wayland first only where the compositor offers everything SDL's
// Wayland driver needs (a seat above all: without one SDL 2.26 crashes in SDL_Init), X11 only where a
// compositor lacks something, SDL's own order where there is no compositor or the user named a driver.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/sdl/sdl_video_driver.h"

namespace lk {
namespace {

TEST(VideoDriverHint, WaylandFirstOnlyWhereTheCompositorOffersAllItNeeds) {
  const WaylandOffer full{true, true, true, true, true};
  struct Case {
    const char* what;
    bool namedByUser;
    WaylandOffer offer;
    const char* expected;  // null: SDL's own order
  };
  const Case cases[] = {
      {"a desktop compositor", false, full, "wayland,x11"},
      {"no compositor", false, WaylandOffer{}, nullptr},
      {"a compositor without a seat (weston's headless backend)", false, {true, false, true, true, true}, "x11"},
      {"without wl_compositor", false, {true, true, false, true, true}, "x11"},
      {"without xdg_wm_base", false, {true, true, true, false, true}, "x11"},
      {"without wl_shm", false, {true, true, true, true, false}, "x11"},
      {"SDL_VIDEODRIVER set by the user", true, full, nullptr},
      {"SDL_VIDEODRIVER set by the user, seatless compositor", true, {true, false, true, true, true}, nullptr},
  };
  for (const Case& c : cases) {
    const char* hint = VideoDriverHint(c.namedByUser, c.offer);
    if (c.expected == nullptr) {
      EXPECT_EQ(hint, nullptr) << c.what;
    } else {
      ASSERT_NE(hint, nullptr) << c.what;
      EXPECT_EQ(std::string(hint), c.expected) << c.what;
    }
  }
}

TEST(AskWaylandCompositor, ReachesNothingWithoutAFolderToLookIn) {
  // No XDG_RUNTIME_DIR and a relative WAYLAND_DISPLAY: there is nowhere to find a compositor.
  ::unsetenv("XDG_RUNTIME_DIR");
  ::setenv("WAYLAND_DISPLAY", "lumatik-nowhere", 1);
  EXPECT_FALSE(AskWaylandCompositor().reached);
  ::setenv("XDG_RUNTIME_DIR", ::testing::TempDir().c_str(), 1);
  EXPECT_FALSE(AskWaylandCompositor().reached);
}

}  // namespace
}  // namespace lk
