// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The interface texts in the current language, looked up by key (such as "SVolume").
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "storage/memory_stream.h"

namespace lk {

class TSimulatorStrings {
 public:
  // Replaces the table with the entries of a "Strings.txt" text read from the stream's position: the lines
  // after the "[STRINGS]" line (any letter case, nothing else on it), each split at its first "=" into a
  // trimmed key and a trimmed, unquoted text.
  void LoadFromStream(TMemoryStream& stream);
  void LoadFromText(std::string_view text);

  // The text of the first entry named exactly key; the key itself when there is none.
  std::string Lookup(std::string_view key) const;

  // Adds the other table's entries, in order, behind the own ones.
  void Append(const TSimulatorStrings& other);

  // Gives every entry whose name starts with "SInstruction", except "SInstructionNotFound", an empty name
  // and text: the games' instruction texts may come only from the current language.
  void HideInstructionTexts();

  void Clear();
  size_t Count() const { return names_.size(); }
  const std::string& Name(size_t i) const { return names_[i]; }
  const std::string& Value(size_t i) const { return values_[i]; }

 private:
  void Add(std::string name, std::string value);
  void Reindex();

  std::vector<std::string> names_;
  std::vector<std::string> values_;
  std::unordered_map<std::string, size_t> first_;  // name -> its first entry
};

// The program's table; created by the main window, filled by the file system's SetLanguage.
extern std::unique_ptr<TSimulatorStrings> SimulatorStrings;

// Lookup on SimulatorStrings (the key itself while there is no table).
std::string GetString(std::string_view key);
// GetString("SOn") or GetString("SOff").
std::string OnOffString(bool flag);

}  // namespace lk
