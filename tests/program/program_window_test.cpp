// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The real program in a real window (under a virtual X server): it starts from a program folder holding the
// fixture packages, shows the intro, and a request to close its window ends it cleanly.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "tests/support/fixture_packages.h"

// Last: Xlib defines macros (None, Bool, Status) that other headers use as names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#ifndef LUMATIK_PROGRAM
#error "LUMATIK_PROGRAM names the built program"
#endif

namespace lk {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// A window that goes away between finding and using it is no failure of the program.
int IgnoreXErrors(::Display* /*display*/, XErrorEvent* /*error*/) { return 0; }

struct DisplayCloser {
  void operator()(Display* display) const { XCloseDisplay(display); }
};

// The top-level window named "Lumatik", or 0.
Window FindProgramWindow(Display* display, Window under) {
  char* name = nullptr;
  if (XFetchName(display, under, &name) != 0 && name != nullptr) {
    const bool found = std::string(name) == "Lumatik";
    XFree(name);
    if (found) return under;
  }
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, under, &root, &parent, &children, &count) == 0) return 0;
  Window found = 0;
  for (unsigned i = 0; i < count && found == 0; ++i) found = FindProgramWindow(display, children[i]);
  if (children != nullptr) XFree(children);
  return found;
}

// The share of the screen that is not black, from a screenshot of the root window.
double LitShare(Display* display) {
  const Window root = DefaultRootWindow(display);
  XWindowAttributes attributes{};
  XGetWindowAttributes(display, root, &attributes);
  XImage* image = XGetImage(display, root, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (image == nullptr) return 0.0;
  long lit = 0;
  for (int y = 0; y < attributes.height; y += 4) {
    for (int x = 0; x < attributes.width; x += 4) {
      if ((XGetPixel(image, x, y) & 0xFFFFFF) != 0) ++lit;
    }
  }
  XDestroyImage(image);
  const long samples = static_cast<long>((attributes.width + 3) / 4) * ((attributes.height + 3) / 4);
  return static_cast<double>(lit) / static_cast<double>(samples);
}

// What the window's close button sends.
void RequestClose(Display* display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XFlush(display);
}

// Waits for the child; -1 when it is still running after the time given.
int WaitForExit(pid_t child, std::chrono::seconds patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    std::this_thread::sleep_for(50ms);
  }
  return -1;
}

TEST(Program, ShowsTheIntroAndEndsCleanlyWhenItsWindowIsClosed) {
  std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
  if (!display) GTEST_SKIP() << "no X display";
  XSetErrorHandler(IgnoreXErrors);

  const fs::path app = fs::path(::testing::TempDir()) / "program_window_app";
  fs::remove_all(app);
  test::FixtureOptions options;
  options.pictureScale = 0.5;
  test::WriteFixturePackages(app, options);
  // A copy, so that the program's folder is the one with the fixture packages.
  fs::copy_file(LUMATIK_PROGRAM, app / "lumatik");
  ASSERT_LT(LitShare(display.get()), 0.01) << "the screen is not black before the program starts";

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (chdir(app.c_str()) != 0) _exit(120);
    // In sanitizer builds: the X and GL libraries SDL unloads at its end leave allocations the leak checker
    // cannot attribute; our own code's leaks are the headless tests' business.
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    execl((app / "lumatik").c_str(), "lumatik", static_cast<char*>(nullptr));
    _exit(121);
  }

  Window window = 0;
  double lit = 0.0;
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  while (std::chrono::steady_clock::now() < deadline && (window == 0 || lit < 0.5)) {
    std::this_thread::sleep_for(200ms);
    if (window == 0) window = FindProgramWindow(display.get(), DefaultRootWindow(display.get()));
    if (window != 0) lit = LitShare(display.get());
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) FAIL() << "the program ended early";
  }
  EXPECT_NE(window, 0u) << "no window named Lumatik";
  EXPECT_GE(lit, 0.5) << "the intro did not show";
  EXPECT_TRUE(fs::exists(app / "Debug.log")) << "a running program keeps its log";

  // Full screen may have replaced the window meanwhile: look it up again.
  window = FindProgramWindow(display.get(), DefaultRootWindow(display.get()));
  if (window != 0) RequestClose(display.get(), window);
  const int exitCode = WaitForExit(child, 60s);
  if (exitCode == -1) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
  EXPECT_EQ(exitCode, 0);
  EXPECT_FALSE(fs::exists(app / "Debug.log")) << "a clean run deletes its log";
  EXPECT_TRUE(fs::exists(app / "Base" / "LKConfig.cfg")) << "the settings are written at the end";
  fs::remove_all(app);
}

// Where the window lies on the screen: its left, top, right and bottom in root coordinates.
struct Placement {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const Placement&) const = default;
};

Placement PlacementOf(Display* display, Window window) {
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, window, &attributes) == 0) return {};
  int x = 0;
  int y = 0;
  Window child = 0;
  XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
  return {x, y, x + attributes.width, y + attributes.height};
}

// The program started from a folder of its own with the fixture packages and the settings given.
pid_t StartProgram(const fs::path& app, const std::string& settingsText) {
  fs::remove_all(app);
  test::FixtureOptions options;
  options.pictureScale = 0.5;
  test::WriteFixturePackages(app, options);
  fs::copy_file(LUMATIK_PROGRAM, app / "lumatik");
  {
    std::ofstream settings(app / "Base" / "LKConfig.cfg", std::ios::binary);
    settings << settingsText;
  }
  const pid_t child = fork();
  if (child == 0) {
    if (chdir(app.c_str()) != 0) _exit(120);
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    execl((app / "lumatik").c_str(), "lumatik", static_cast<char*>(nullptr));
    _exit(121);
  }
  return child;
}

// Waits until the program's window lies as wanted, or the time runs out; the window may be placed in steps.
// Returns where it lies last; `window` is the window found.
Placement WaitForPlacement(Display* display, pid_t child, const Placement& wanted, Window& window) {
  Placement placed;
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  while (std::chrono::steady_clock::now() < deadline && !(window != 0 && placed == wanted)) {
    std::this_thread::sleep_for(200ms);
    window = FindProgramWindow(display, DefaultRootWindow(display));
    if (window != 0) placed = PlacementOf(display, window);
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) return {};
  }
  return placed;
}

// Asks the program to close and waits for its exit code (-1: it had to be killed).
int CloseProgram(Display* display, pid_t child) {
  const Window window = FindProgramWindow(display, DefaultRootWindow(display));
  if (window != 0) RequestClose(display, window);
  const int exitCode = WaitForExit(child, 60s);
  if (exitCode == -1) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
  return exitCode;
}

Placement WholeScreen(Display* display) {
  XWindowAttributes screen{};
  XGetWindowAttributes(display, DefaultRootWindow(display), &screen);
  return {0, 0, screen.width, screen.height};
}

// Full screen in a mode the display lacks (the virtual screen has only its own): the picture is shown scaled
// on the whole screen, so the window's corners are the screen's, wherever a window of that size would sit.
TEST(Program, FullScreenInAModeTheDisplayLacksCoversTheScreenFromItsOrigin) {
  std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
  if (!display) GTEST_SKIP() << "no X display";
  XSetErrorHandler(IgnoreXErrors);
  const Placement whole = WholeScreen(display.get());
  ASSERT_GT(whole.right, 800);

  const fs::path app = fs::path(::testing::TempDir()) / "program_window_full_screen_app";
  const pid_t child =
      StartProgram(app, "ScreenWidth = 800\r\nScreenHeight = 600\r\nScreenDepth = 32\r\nFullscreen = 1\r\n");
  ASSERT_GE(child, 0);
  Window window = 0;
  const Placement placed = WaitForPlacement(display.get(), child, whole, window);
  EXPECT_NE(window, 0u) << "no window named Lumatik";
  EXPECT_EQ(placed, whole) << "at " << placed.left << "," << placed.top << " to " << placed.right << ","
                           << placed.bottom;
  EXPECT_EQ(CloseProgram(display.get(), child), 0);
  fs::remove_all(app);
}

// Alt+Enter from a window the user had resized, in a mode the display has and without a window manager to
// carry out the full-screen request: the window must still cover the screen, or only a corner of the picture
// shows in it.
TEST(Program, AltEnterFromAResizedWindowCoversTheWholeScreen) {
  std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
  if (!display) GTEST_SKIP() << "no X display";
  if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "xdotool is not installed";
  XSetErrorHandler(IgnoreXErrors);
  const Placement whole = WholeScreen(display.get());
  const std::string mode =
      "ScreenWidth = " + std::to_string(whole.right) + "\r\nScreenHeight = " + std::to_string(whole.bottom);

  const fs::path app = fs::path(::testing::TempDir()) / "program_window_alt_enter_app";
  const pid_t child = StartProgram(app, mode + "\r\nScreenDepth = 32\r\nFullscreen = 0\r\n");
  ASSERT_GE(child, 0);
  Window window = 0;
  Placement placed = WaitForPlacement(display.get(), child, whole, window);
  ASSERT_NE(window, 0u) << "no window named Lumatik";

  // The user makes the window smaller, as a drag of its corner would.
  XResizeWindow(display.get(), window, static_cast<unsigned>(whole.right * 2 / 3),
                static_cast<unsigned>(whole.bottom * 2 / 3));
  XSync(display.get(), False);
  const Placement smaller{placed.left, placed.top, placed.left + whole.right * 2 / 3,
                          placed.top + whole.bottom * 2 / 3};
  placed = WaitForPlacement(display.get(), child, smaller, window);
  ASSERT_EQ(placed, smaller);
  // SDL learns the new size from the server's notice; give it a moment before the key.
  std::this_thread::sleep_for(1s);

  ASSERT_EQ(std::system("xdotool key alt+Return"), 0);
  placed = WaitForPlacement(display.get(), child, whole, window);
  EXPECT_EQ(placed, whole) << "at " << placed.left << "," << placed.top << " to " << placed.right << ","
                           << placed.bottom;
  EXPECT_EQ(CloseProgram(display.get(), child), 0);
  fs::remove_all(app);
}

}  // namespace
}  // namespace lk
