// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The exports of ocean_game.
#include "modules/framework/module_host.h"
#include "modules/ocean/ocean_game.h"

LUMATIK_GAME_MODULE(lk::OceanGame)
