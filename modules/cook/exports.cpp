// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The exports of cook_game: those of every module and the automatic player, whose timing is saved with the game.
#include "modules/cook/automatic_player.h"
#include "modules/cook/cook_game.h"
#include "modules/framework/module_host.h"

namespace {

using CookHost = lk::ModuleHost<lk::CookGame, lk::AutomaticPlayer>;

}  // namespace

LUMATIK_MODULE_EXPORTS(CookHost)

LUMATIK_MODULE_EXPORT void Automatic(int32_t* Buttons) {
  lk::Guarded([&] {
    const lk::CookGame* game = CookHost::Current();
    if (game == nullptr || Buttons == nullptr) return;
    *Buttons = CookHost::CurrentExtra().Buttons(*game);
  });
}
