// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Which of SDL's video drivers the program asks for. SDL 2.26 puts X11 first, so a Wayland desktop gets the
// program through XWayland, blurred at any scale but 1. Wayland is asked for first where the compositor offers
// what SDL's Wayland driver needs: SDL 2.26 dereferences a missing seat inside SDL_Init (a compositor without
// input, such as weston's headless backend) and ends with SIGSEGV.
#pragma once

namespace lk {

// What a Wayland compositor offers, as the choice needs it.
struct WaylandOffer {
  bool reached = false;       // a compositor answered
  bool seat = false;          // wl_seat: keyboard and pointer
  bool compositor = false;    // wl_compositor
  bool shell = false;         // xdg_wm_base
  bool sharedMemory = false;  // wl_shm
};

// SDL_HINT_VIDEODRIVER for what the compositor offers: null for SDL's own order (no compositor, or the user
// named a driver in SDL_VIDEODRIVER), "wayland,x11" where everything is there, "x11" where a compositor lacks
// something SDL's Wayland driver needs.
const char* VideoDriverHint(bool driverNamedByUser, const WaylandOffer& offer);

// Asks the compositor of WAYLAND_DISPLAY (or wayland-0 in XDG_RUNTIME_DIR) what it offers; never blocks on a
// missing one.
WaylandOffer AskWaylandCompositor();

// Sets SDL_HINT_VIDEODRIVER as VideoDriverHint says; before SDL_Init.
void ChooseVideoDriver();

}  // namespace lk
