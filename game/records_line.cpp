// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "game/records_line.h"

#include <algorithm>

#include "modules/contract/module_contract.h"
#include "storage/simulator_strings.h"

namespace lk {

namespace {

// Each half of a table line: "10.  1234  2026-12-15" fits in 24 characters.
constexpr size_t kHalfWidth = 24;

// Adds spaces on the right until the text is width characters long; longer text comes back whole
// and is not cut, so it pushes whatever follows further right.
std::string Padded(std::string text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// A place past the end of the list gives an empty string, which the caller pads into a blank half
// so the other game's record still lines up. A place and score become "1." padded to 4, the score
// padded to 6, then the stored day text.
std::string PlaceText(const std::vector<ScoreRecord>& list, size_t place) {
  if (place >= list.size()) return {};
  std::string number = std::to_string(place + 1) + ".";
  return Padded(number, 4) + Padded(std::to_string(list[place].score), 6) + list[place].day;
}

}  // namespace

// Only the front entry is read, so the best score is taken to be first in the list. An empty list
// returns empty before any text is looked up. Any game value other than LUMATIK_PLAY_GAME_A that
// has records gets Game B's label.
std::string BestScoreLine(const GameRecords& records, int32_t game) {
  const std::vector<ScoreRecord>& list = records.Of(game);
  if (list.empty()) return {};
  return GetString(game == LUMATIK_PLAY_GAME_A ? "SBestGameA" : "SBestGameB") + std::to_string(list.front().score);
}

std::vector<std::string> RecordTableLines(const GameRecords& records) {
  const std::vector<ScoreRecord>& a = records.Of(LUMATIK_PLAY_GAME_A);
  const std::vector<ScoreRecord>& b = records.Of(LUMATIK_PLAY_GAME_B);
  std::vector<std::string> lines{Padded(GetString("SRecordsGameA"), kHalfWidth) + "  " +
                                 Padded(GetString("SRecordsGameB"), kHalfWidth)};
  // The longer list sets the number of rows, and the shorter list's missing places become blank
  // halves. With no records at all the loop runs zero times and the single no-records line follows
  // the heading.
  const size_t places = std::max(a.size(), b.size());
  if (places == 0) lines.push_back(GetString("SNoRecords"));
  for (size_t place = 0; place < places; ++place)
    lines.push_back(Padded(PlaceText(a, place), kHalfWidth) + "  " + Padded(PlaceText(b, place), kHalfWidth));
  return lines;
}

}  // namespace lk
