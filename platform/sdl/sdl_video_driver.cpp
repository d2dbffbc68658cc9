// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "platform/sdl/sdl_video_driver.h"

#include <SDL.h>
#include <wayland-client.h>

#include <cstdlib>
#include <cstring>

namespace lk {

namespace {

// Sets a flag for each of the four globals SDL's Wayland driver needs, as the compositor announces
// it; any other interface is ignored.
void NoteGlobal(void* data, wl_registry*, uint32_t, const char* interface, uint32_t) {
  auto& offer = *static_cast<WaylandOffer*>(data);
  if (std::strcmp(interface, "wl_seat") == 0) offer.seat = true;
  if (std::strcmp(interface, "wl_compositor") == 0) offer.compositor = true;
  if (std::strcmp(interface, "xdg_wm_base") == 0) offer.shell = true;
  if (std::strcmp(interface, "wl_shm") == 0) offer.sharedMemory = true;
}

// Removals are ignored: the registry is read for one roundtrip only.
void ForgetGlobal(void*, wl_registry*, uint32_t) {}

}  // namespace

const char* VideoDriverHint(bool driverNamedByUser, const WaylandOffer& offer) {
  if (driverNamedByUser || !offer.reached) return nullptr;
  if (offer.seat && offer.compositor && offer.shell && offer.sharedMemory) return "wayland,x11";
  return "x11";
}

WaylandOffer AskWaylandCompositor() {
  WaylandOffer offer;
  // libwayland complains on standard error where it has no folder to look in; SDL would not get further.
  const char* display = std::getenv("WAYLAND_DISPLAY");
  // Without XDG_RUNTIME_DIR, only an absolute WAYLAND_DISPLAY path can be reached, so the offer
  // comes back with reached false and no connection is tried.
  if (std::getenv("XDG_RUNTIME_DIR") == nullptr && (display == nullptr || display[0] != '/')) return offer;
  wl_display* connection = wl_display_connect(nullptr);
  if (connection == nullptr) return offer;
  offer.reached = true;
  static const wl_registry_listener listener{NoteGlobal, ForgetGlobal};
  wl_registry* registry = wl_display_get_registry(connection);
  if (registry != nullptr) {
    wl_registry_add_listener(registry, &listener, &offer);
    // The roundtrip waits until the compositor has answered the registry request, so every global
    // has reached NoteGlobal before the registry is destroyed and `offer` is returned.
    wl_display_roundtrip(connection);
    wl_registry_destroy(registry);
  }
  wl_display_disconnect(connection);
  return offer;
}

void ChooseVideoDriver() {
  const char* named = std::getenv("SDL_VIDEODRIVER");
  const bool namedByUser = named != nullptr && named[0] != '\0';
  // A named driver, even an unknown one, skips the compositor query entirely; an empty
  // SDL_VIDEODRIVER counts as not named.
  const char* hint = VideoDriverHint(namedByUser, namedByUser ? WaylandOffer{} : AskWaylandCompositor());
  if (hint != nullptr) SDL_SetHint(SDL_HINT_VIDEODRIVER, hint);
}

}  // namespace lk
