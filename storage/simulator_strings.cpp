// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "storage/simulator_strings.h"

#include <algorithm>

#include "storage/text_rules.h"

namespace lk {

std::unique_ptr<TSimulatorStrings> SimulatorStrings;

void TSimulatorStrings::LoadFromStream(TMemoryStream& stream) {
  // min keeps a position past the end from reaching subspan; the rest is then empty. Either way
  // the stream is left at its end.
  const auto rest = stream.View().subspan(std::min(stream.Position(), stream.Size()));
  stream.Seek(stream.Size());
  LoadFromText(std::string_view(reinterpret_cast<const char*>(rest.data()), rest.size()));
}

void TSimulatorStrings::LoadFromText(std::string_view text) {
  // The table is cleared first, so a text without the section leaves an empty table.
  Clear();
  const std::vector<std::string> lines = SplitLines(text);
  // The whole line is compared, so leading spaces stop it from matching.
  auto line = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return UpperCase(l) == "[STRINGS]"; });
  if (line == lines.end()) return;
  for (++line; line != lines.end(); ++line) {
    if (line->empty()) continue;
    const size_t equals = line->find('=');
    const std::string_view whole(*line);
    if (equals == std::string::npos) {
      // A line without "=" becomes an entry with an empty name.
      Add({}, std::string(StripQuotes(TrimSpaces(whole))));
    } else {
      Add(std::string(TrimSpaces(whole.substr(0, equals))), std::string(StripQuotes(TrimSpaces(whole.substr(equals + 1)))));
    }
  }
}

std::string TSimulatorStrings::Lookup(std::string_view key) const {
  const auto found = first_.find(std::string(key));
  // An unknown key comes back as itself, so a missing "SVolume" shows as "SVolume".
  return found == first_.end() ? std::string(key) : values_[found->second];
}

void TSimulatorStrings::Append(const TSimulatorStrings& other) {
  // Add keeps the first index for each name, so this table's own entries win a name clash.
  for (size_t i = 0; i < other.Count(); ++i) Add(other.names_[i], other.values_[i]);
}

void TSimulatorStrings::HideInstructionTexts() {
  for (size_t i = 0; i < names_.size(); ++i) {
    if (StartsWith(names_[i], "SInstruction") && names_[i] != "SInstructionNotFound") {
      names_[i].clear();
      values_[i].clear();
    }
  }
  // first_ still maps the cleared names. After the rebuild it maps only the remaining names, plus
  // the empty name, which maps to the first emptied entry.
  Reindex();
}

void TSimulatorStrings::Clear() {
  names_.clear();
  values_.clear();
  first_.clear();
}

void TSimulatorStrings::Add(std::string name, std::string value) {
  // try_emplace leaves an existing name's index in place, so duplicates keep the first one. The
  // index is taken before the push.
  first_.try_emplace(name, names_.size());
  names_.push_back(std::move(name));
  values_.push_back(std::move(value));
}

void TSimulatorStrings::Reindex() {
  first_.clear();
  for (size_t i = 0; i < names_.size(); ++i) first_.try_emplace(names_[i], i);
}

std::string GetString(std::string_view key) {
  return SimulatorStrings ? SimulatorStrings->Lookup(key) : std::string(key);
}

std::string OnOffString(bool flag) { return GetString(flag ? "SOn" : "SOff"); }

}  // namespace lk
