// The exports of cook_game: the five of every module and the automatic player.
#include "modules/cook/automatic_player.h"
#include "modules/cook/cook_game.h"
#include "modules/framework/module_host.h"

LUMATIK_GAME_MODULE(lk::CookGame)

namespace {

// Lives as long as the loaded library, like the other module state.
lk::AutomaticPlayer TheAutomaticPlayer;

}  // namespace

LUMATIK_MODULE_EXPORT void Automatic(int32_t* Buttons) {
  lk::Guarded([&] {
    const lk::CookGame* game = lk::ModuleHost<lk::CookGame>::Current();
    if (game == nullptr || Buttons == nullptr) return;
    *Buttons = TheAutomaticPlayer.Buttons(*game);
  });
}
