// The egg game module's exported interface.
#include "modules/egg/egg_game.h"
#include "modules/framework/module_host.h"

LUMATIK_GAME_MODULE(lk::EggGame)
