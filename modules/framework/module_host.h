// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The module interface around one game class: the exported functions, the segment buffer and the sound code.
// Each module's exports file expands LUMATIK_GAME_MODULE(GameClass) once, or LUMATIK_MODULE_EXPORTS(Host) with a
// ModuleHost that keeps more state beside the game (a module's automatic player); the signatures, names and
// rules are the contract's (modules/contract/module_contract.h).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "modules/contract/module_contract.h"
#include "modules/framework/device_shell.h"
#include "modules/framework/state_codec.h"

namespace lk {

// The state beside the game of a module that keeps none.
struct NoExtraState {
  void SaveState(StateWriter&) const {}
  void LoadState(StateReader&) {}
};

template <class Game, class Extra = NoExtraState>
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

  static void StateSize(int32_t* size) {
    if (size != nullptr) *size = game_ ? static_cast<int32_t>(Save().size()) : 0;
  }

  static void SaveState(uint8_t* buffer, int32_t capacity, int32_t* written) {
    if (written == nullptr) return;
    *written = 0;
    if (!game_ || buffer == nullptr) return;
    const std::vector<uint8_t> state = Save();
    if (capacity < 0 || static_cast<size_t>(capacity) < state.size()) return;
    std::memcpy(buffer, state.data(), state.size());
    *written = static_cast<int32_t>(state.size());
  }

  static void RestoreState(const uint8_t* state, int32_t length, int32_t* accepted) {
    if (accepted == nullptr) return;
    *accepted = 0;
    if (!game_ || state == nullptr || length < 0) return;
    const std::span<const uint8_t> bytes(state, static_cast<size_t>(length));
    const auto body = OpenState(bytes, Game::SavedStateTag, Game::SavedStateVersion);
    if (!body) return;
    // The whole state is read into spare objects first; the live ones change only once all of it has passed.
    std::array<uint8_t, Game::SegmentCount> spareSegments{};
    Game spare{std::span<uint8_t>(spareSegments)};
    spare.Reset();
    Extra spareExtra = extra_;
    if (!Load(*body, spare, spareSegments, spareExtra)) return;
    Load(*body, *game_, segments_, extra_);
    *accepted = 1;
  }

  static void ReportPlay(int32_t* game, int32_t* score, int32_t* ended) {
    const PlayReport report = game_ ? game_->Report() : PlayReport{};
    if (game != nullptr) *game = report.game;
    if (score != nullptr) *score = report.score;
    if (ended != nullptr) *ended = report.ended ? 1 : 0;
  }

  static Game* Current() { return game_.get(); }
  static Extra& CurrentExtra() { return extra_; }

 private:
  static std::vector<uint8_t> Save() {
    StateWriter out;
    out.Bytes(segments_);
    game_->SaveState(out);
    extra_.SaveState(out);
    return SealState(Game::SavedStateTag, Game::SavedStateVersion, out.bytes());
  }

  static bool Load(std::span<const uint8_t> body, Game& game, std::array<uint8_t, Game::SegmentCount>& segments,
                   Extra& extra) {
    StateReader in(body);
    std::array<uint8_t, Game::SegmentCount> picture{};
    in.Bytes(picture);
    if (std::any_of(picture.begin(), picture.end(), [](uint8_t s) { return s > 1; })) in.Fail();
    game.LoadState(in);
    extra.LoadState(in);
    if (!in.Complete()) return false;
    segments = picture;
    return true;
  }

  static inline std::unique_ptr<Game> game_;
  // Module state outlives the game object: a new Initialize keeps the last picture until it is redrawn.
  static inline std::array<uint8_t, Game::SegmentCount> segments_{};
  // Lives as long as the loaded library, like the picture.
  static inline Extra extra_{};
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

// Every export of the contract but Automatic, bound to Host (a ModuleHost).
#define LUMATIK_MODULE_EXPORTS(Host)                                                                       \
  LUMATIK_MODULE_EXPORT void Initialize(void) {                                                            \
    lk::Guarded([] { Host::Initialize(); });                                                               \
  }                                                                                                        \
  LUMATIK_MODULE_EXPORT void Finalize(void) {                                                              \
    lk::Guarded([] { Host::Finalize(); });                                                                 \
  }                                                                                                        \
  LUMATIK_MODULE_EXPORT void Iterate(uint32_t Buttons, int32_t Count, uint8_t* Segments, int32_t* Sound) { \
    lk::Guarded([&] { Host::Iterate(Buttons, Count, Segments, Sound); });                                  \
  }                                                                                                        \
  LUMATIK_MODULE_EXPORT void SetTime(int32_t Hours, int32_t Minutes) {                                     \
    lk::Guarded([&] { Host::SetTime(Hours, Minutes); });                                                   \
  }                                                                                                        \
  LUMATIK_MODULE_EXPORT void ZeroMiss(void) {                                                              \
    lk::Guarded([] { Host::ZeroMiss(); });                                                                 \
  }                                                                                                        \
  LUMATIK_MODULE_EXPORT void StateSize(int32_t* Size) {                                                    \
    lk::Guarded([&] { Host::StateSize(Size); });                                                           \
  }                                                                                                        \
  LUMATIK_MODULE_EXPORT void SaveState(uint8_t* Buffer, int32_t Capacity, int32_t* Written) {              \
    lk::Guarded([&] { Host::SaveState(Buffer, Capacity, Written); });                                      \
  }                                                                                                        \
  LUMATIK_MODULE_EXPORT void RestoreState(const uint8_t* State, int32_t Length, int32_t* Accepted) {       \
    lk::Guarded([&] { Host::RestoreState(State, Length, Accepted); });                                     \
  }                                                                                                        \
  LUMATIK_MODULE_EXPORT void ReportPlay(int32_t* Game, int32_t* Score, int32_t* Ended) {                   \
    lk::Guarded([&] { Host::ReportPlay(Game, Score, Ended); });                                            \
  }

#define LUMATIK_GAME_MODULE(GameClass) LUMATIK_MODULE_EXPORTS(lk::ModuleHost<GameClass>)
