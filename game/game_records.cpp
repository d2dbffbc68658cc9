// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "game/game_records.h"

#include <algorithm>
#include <charconv>
#include <ctime>

#include "modules/contract/module_contract.h"

namespace lk {

namespace {

// FormatRecords writes this line first; ParseRecords passes over it because a record line must
// start with A or B followed by a space.
constexpr const char* kHeader = "# Lumatik: the best scores of this game, ten of each mode, with their day\n";
// Indexed by the mode index that ModeIndex gives: 0 for Game A, 1 for Game B.
constexpr char kModeLetters[2] = {'A', 'B'};

// The index in modes of a game value; -1 for none.
int32_t ModeIndex(int32_t game) {
  if (game == LUMATIK_PLAY_GAME_A) return 0;
  if (game == LUMATIK_PLAY_GAME_B) return 1;
  return -1;
}

bool IsDay(std::string_view text) {
  // Only the shape is checked: "2026-12-15" passes, and so would "2026-99-99", since month and day
  // values are not tested.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (size_t i = 0; i < text.size(); ++i)
    if (i != 4 && i != 7 && (text[i] < '0' || text[i] > '9')) return false;
  return true;
}

// "<letter> <score> <day>" as a mode index and a record.
bool ParseLine(std::string_view line, int32_t& mode, ScoreRecord& record) {
  // The shortest line that can pass this test is a letter, a space and one more character.
  if (line.size() < 3 || line[1] != ' ') return false;
  mode = line[0] == 'A' ? 0 : line[0] == 'B' ? 1 : -1;
  if (mode < 0) return false;
  line.remove_prefix(2);
  const size_t space = line.find(' ');
  if (space == std::string_view::npos) return false;
  const std::string_view score = line.substr(0, space);
  // The day is everything after the first space, so trailing text makes it longer than ten
  // characters and the line is dropped.
  const std::string_view day = line.substr(space + 1);
  // The whole score field must be digits that fit an int32_t: "12x", an empty field and an
  // overflowing number all fail, and 0 or less is refused.
  const auto [end, error] = std::from_chars(score.data(), score.data() + score.size(), record.score);
  if (error != std::errc{} || end != score.data() + score.size() || record.score <= 0 || !IsDay(day)) return false;
  record.day = std::string(day);
  return true;
}

}  // namespace

const std::vector<ScoreRecord>& GameRecords::Of(int32_t game) const {
  // A reference must be returned even for an unknown game, so an empty list that lives as long as
  // the program stands in.
  static const std::vector<ScoreRecord> none;
  const int32_t mode = ModeIndex(game);
  return mode < 0 ? none : modes[static_cast<size_t>(mode)];
}

bool GameRecords::Add(int32_t game, int32_t score, const std::string& day) {
  const int32_t mode = ModeIndex(game);
  if (mode < 0 || score <= 0) return false;
  std::vector<ScoreRecord>& list = modes[static_cast<size_t>(mode)];
  // Below every record of the same score: the older keeps its place.
  const auto place = std::find_if(list.begin(), list.end(), [&](const ScoreRecord& r) { return r.score < score; });
  // With the list full at ten and the new score not above the last one, there is no place: a tie
  // with the lowest is refused.
  if (place == list.end() && list.size() >= kRecordsKept) return false;
  list.insert(place, ScoreRecord{score, day});
  // An insertion into a full list makes eleven; the lowest is dropped.
  if (list.size() > kRecordsKept) list.resize(kRecordsKept);
  return true;
}

GameRecords ParseRecords(std::string_view text) {
  GameRecords records;
  std::array<std::vector<ScoreRecord>, 2> read;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a newline takes the rest of the text, which ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Files saved with CRLF line ends read the same as LF ones.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    int32_t mode = -1;
    ScoreRecord record;
    if (ParseLine(line, mode, record)) read[static_cast<size_t>(mode)].push_back(std::move(record));
  }
  // Added in file order, so that a file edited by hand out of order still comes back sorted and ten at most.
  for (size_t mode = 0; mode < read.size(); ++mode) {
    for (const ScoreRecord& record : read[mode])
      records.Add(mode == 0 ? LUMATIK_PLAY_GAME_A : LUMATIK_PLAY_GAME_B, record.score, record.day);
  }
  return records;
}

std::string FormatRecords(const GameRecords& records) {
  std::string text = kHeader;
  for (size_t mode = 0; mode < records.modes.size(); ++mode) {
    for (const ScoreRecord& record : records.modes[mode])
      text += std::string(1, kModeLetters[mode]) + " " + std::to_string(record.score) + " " + record.day + "\n";
  }
  return text;
}

std::string TodayText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The date takes ten characters and a terminator, which fits in 16.
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

}  // namespace lk
