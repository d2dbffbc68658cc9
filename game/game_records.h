// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The best scores of one game, ten for each mode, each with the day it was made. The file is readable text, one
// record a line, best first within each mode:
//   A 123 2026-12-15
//   B 45 2026-12-14
// Lines that are not a record (comments, damage) are passed over when it is read.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lk {

inline constexpr size_t kRecordsKept = 10;

struct ScoreRecord {
  int32_t score = 0;
  std::string day;  // YYYY-MM-DD

  bool operator==(const ScoreRecord&) const = default;
};

struct GameRecords {
  // Game A's and Game B's, best first; of equal scores the older stays above.
  std::array<std::vector<ScoreRecord>, 2> modes;

  // The mode's records; LUMATIK_PLAY_GAME_A or LUMATIK_PLAY_GAME_B.
  const std::vector<ScoreRecord>& Of(int32_t game) const;
  // Adds the score when it is among the best ten of its mode (a score of 0 is none); answers whether it was.
  bool Add(int32_t game, int32_t score, const std::string& day);
};

GameRecords ParseRecords(std::string_view text);
std::string FormatRecords(const GameRecords& records);

// Today's date in local time, YYYY-MM-DD.
std::string TodayText();

}  // namespace lk
