// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// fire_game's exported interface.
#include "modules/fire/fire_game.h"
#include "modules/framework/module_host.h"

LUMATIK_GAME_MODULE(lk::FireGame)
