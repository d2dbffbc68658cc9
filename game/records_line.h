// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The best score of the mode being played, shown above the device on the game page and on the information page
// in the current language.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/game_records.h"

namespace lk {

// "Best of Game A: 120"; empty when no game mode is being played or the mode has no record yet.
std::string BestScoreLine(const GameRecords& records, int32_t game);

// The information page's table: a heading, then one line per place with Game A's record on the left and Game
// B's on the right ("1.  120  2026-12-15"), as many lines as the longer list has; only the heading and a line
// saying so when there is none.
std::vector<std::string> RecordTableLines(const GameRecords& records);

}  // namespace lk
