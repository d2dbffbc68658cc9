// The module interface around one game class: the exported functions, the segment buffer and the sound code.
// Each module's exports file expands LUMATIK_GAME_MODULE(GameClass) once; the signatures, names and rules are
// the contract's (modules/contract/module_contract.h).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>

#include "modules/contract/module_contract.h"

namespace lk {

template <class Game>
class ModuleHost {
 public:
  static void Initialize() {
    game_ = std::make_unique<Game>(std::span<uint8_t>(segments_));
    game_->Reset();
  }

  static void Finalize() { game_.reset(); }

  static void Iterate(uint32_t buttons, int32_t count, uint8_t* segments, int32_t* sound) {
    if (!game_) return;
    const int32_t code = game_->Iterate(buttons);
    if (sound != nullptr) *sound = code;
    const int32_t n = std::min<int32_t>(count, Game::SegmentCount);
    if (segments != nullptr && n > 0) std::memcpy(segments, segments_.data(), static_cast<size_t>(n));
  }

  static void SetTime(int32_t hours, int32_t minutes) {
    if (!game_) return;
    game_->SetHours(hours);
    game_->SetMinutes(minutes);
  }

  static void ZeroMiss() {
    if (game_) game_->SetMisses(0);
  }

  static Game* Current() { return game_.get(); }

 private:
  static inline std::unique_ptr<Game> game_;
  // Module state outlives the game object: a new Initialize keeps the last picture until it is redrawn.
  static inline std::array<uint8_t, Game::SegmentCount> segments_{};
};

// Runs an export's body so that no C++ exception crosses the module boundary.
template <class Body>
void Guarded(Body body) noexcept {
  try {
    body();
  } catch (...) {
  }
}

}  // namespace lk

#define LUMATIK_GAME_MODULE(GameClass)                                                                    \
  LUMATIK_MODULE_EXPORT void Initialize(void) {                                                           \
    lk::Guarded([] { lk::ModuleHost<GameClass>::Initialize(); });                                         \
  }                                                                                                       \
  LUMATIK_MODULE_EXPORT void Finalize(void) { lk::Guarded([] { lk::ModuleHost<GameClass>::Finalize(); }); } \
  LUMATIK_MODULE_EXPORT void Iterate(uint32_t Buttons, int32_t Count, uint8_t* Segments, int32_t* Sound) { \
    lk::Guarded([&] { lk::ModuleHost<GameClass>::Iterate(Buttons, Count, Segments, Sound); });            \
  }                                                                                                       \
  LUMATIK_MODULE_EXPORT void SetTime(int32_t Hours, int32_t Minutes) {                                    \
    lk::Guarded([&] { lk::ModuleHost<GameClass>::SetTime(Hours, Minutes); });                             \
  }                                                                                                       \
  LUMATIK_MODULE_EXPORT void ZeroMiss(void) { lk::Guarded([] { lk::ModuleHost<GameClass>::ZeroMiss(); }); }
