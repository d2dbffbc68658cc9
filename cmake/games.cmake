# SPDX-FileCopyrightText: 2026 The Lumatik developers
# SPDX-License-Identifier: MIT

# The games of the build, one line each. A line names the game's folder
# (modules/NAME/ builds the module NAME_game, content/games/NAME/ the package Games/NAME.lkp), the number of
# LCD segments of its device, and AUTOMATIC when its module exports the automatic player.
# content/base/manifests.py reads these lines too: keep each game on one line of its own.
lumatik_game(fire SEGMENTS 67)
lumatik_game(ocean SEGMENTS 68)
lumatik_game(cook SEGMENTS 73 AUTOMATIC)
lumatik_game(egg SEGMENTS 74)
