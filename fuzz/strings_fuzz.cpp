// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Any "Strings.txt" text parses into a table and a language header (or a clean EStorageError for a header
// number), and every key of the table answers with its first entry's text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "storage/language.h"
#include "storage/simulator_strings.h"
#include "storage/storage_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  lk::TSimulatorStrings table;
  table.LoadFromText(text);
  for (size_t i = 0; i < table.Count(); ++i) {
    if (table.Lookup(table.Name(i)) != table.Value(i)) {
      size_t first = 0;
      while (table.Name(first) != table.Name(i)) ++first;
      if (first == i) __builtin_trap();
    }
  }
  lk::TSimulatorStrings copy;
  copy.Append(table);
  copy.HideInstructionTexts();
  try {
    (void)lk::ReadLanguageHeader(text);
  } catch (const lk::EStorageError&) {
  }
  return 0;
}
