// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The egg game module's exported interface.
#include "modules/egg/egg_game.h"
#include "modules/framework/module_host.h"

LUMATIK_GAME_MODULE(lk::EggGame)
