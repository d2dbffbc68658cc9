// The exports of ocean_game.
#include "modules/framework/module_host.h"
#include "modules/ocean/ocean_game.h"

LUMATIK_GAME_MODULE(lk::OceanGame)
