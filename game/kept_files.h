// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The files a game keeps for its player in the saved-games folder, named for its package's file
// ("Games/fire.lkp" keeps "fire.state" and "fire.records.txt"): the device left in play and the records.
#pragma once

#include <string>
#include <string_view>

#include "game/game_records.h"
#include "storage/program_folders.h"

namespace lk {

std::string SavedGameFile(const TProgramFolders& folders, const std::string& packagePath);
std::string RecordsFile(const TProgramFolders& folders, const std::string& packagePath);

// The records in the file; none when it is missing, and none (with a log line) when it cannot be read.
GameRecords ReadRecordsFile(const std::string& path);
// Replaces the file whole (a kill at any moment leaves the old one or the new one), making its folder first when
// it is missing; false, with a log line naming what, when it cannot.
bool WriteKeptFile(const std::string& path, std::string_view bytes, const char* what);
void WriteRecordsFile(const std::string& path, const GameRecords& records);

}  // namespace lk
