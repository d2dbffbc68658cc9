// fire_game's exported interface.
#include "modules/fire/fire_rescue.h"
#include "modules/framework/module_host.h"

LUMATIK_GAME_MODULE(lk::TFIRERESCUE)
