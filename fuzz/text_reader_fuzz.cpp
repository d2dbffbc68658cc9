// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Parses the input as a settings file and reads typed values from it; also checks that any text written
// as a string value reads back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "config/text_reader.h"
#include "config/text_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::istringstream in(input);
  std::unique_ptr<lk::TEmulatorGroupTextReader> parsed;
  try {
    parsed = std::make_unique<lk::TEmulatorGroupTextReader>(in);
  } catch (const lk::ETextFormatError&) {
    return 0;  // nested too deep: refused, as it should be
  }
  lk::TEmulatorGroupTextReader& reader = *parsed;
  static const char* const names[] = {"A", "ScreenWidth", "Group", "x", "", " ", "AlarmShortCut", "B "};
  for (int depth = 0; depth < 3; ++depth) {
    for (const char* name : names) {
      reader.ReadString(name, "d");
      reader.ReadByte(name, 1);
      reader.ReadWord(name, 2);
      reader.ReadInteger(name, 3);
      reader.ReadInt64(name, 4);
      reader.ReadSingle(name, 5);
      reader.ReadDouble(name, 6);
      reader.ReadExtended(name, 7);
      reader.ReadBoolean(name, true);
      uint8_t buffer[8];
      reader.ReadBinary(name, buffer, sizeof buffer);
    }
    reader.BeginGroup(names[depth]);
  }
  for (int depth = 0; depth < 4; ++depth) reader.EndGroup();

  std::ostringstream out;
  lk::TEmulatorTextWriter writer(out);
  writer.WriteString("Value", input);
  std::istringstream back(out.str());
  lk::TEmulatorGroupTextReader check(back);
  if (check.ReadString("Value", "") != input) std::abort();
  return 0;
}
