// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Walks a description with a call sequence taken from the input: the first byte says how many of the
// following bytes choose operations; the rest is the description.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "storage/compact_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t opCount = std::min<size_t>(data[0], size - 1);
  const uint8_t* ops = data + 1;
  lk::TMemoryStream stream(std::vector<uint8_t>(data + 1 + opCount, data + size));
  lk::TVeCompactReader reader(stream);
  try {
    for (size_t i = 0; i < opCount; ++i) {
      switch (ops[i] % 14) {
        case 0: reader.BeginGroup("Group"); break;
        case 1: reader.EndGroup("Group"); break;
        case 2: {
          uint8_t buffer[16];
          reader.ReadBinary("Binary", buffer, ops[i] % 17);
          break;
        }
        case 3: reader.ReadString("String", ""); break;
        case 4: reader.ReadShortString("Short", ""); break;
        case 5: reader.ReadByte("Byte", 0); break;
        case 6: reader.ReadWord("Word", 0); break;
        case 7: reader.ReadInteger("Integer", 0); break;
        case 8: reader.ReadInt64("Int64", 0); break;
        case 9: reader.ReadSingle("Single", 0); break;
        case 10: reader.ReadDouble("Double", 0); break;
        case 11: reader.ReadExtended("Extended", 0); break;
        case 12: reader.ReadBoolean("Boolean", false); break;
        default: stream.Seek(stream.Position()); break;
      }
    }
  } catch (const lk::EStorageError&) {
  }
  return 0;
}
