// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Readers of game descriptions. The compact form stores values back to back without names, in exactly the
// order the reading code asks for them, so the call sequence alone defines the layout; names and defaults
// are accepted for symmetry with the settings readers and ignored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "storage/memory_stream.h"

namespace lk {

class TVeReader {
 public:
  // The stream stays the caller's and must outlive the reader.
  explicit TVeReader(TMemoryStream& stream) : stream_(stream) {}
  virtual ~TVeReader() = default;
  TVeReader(const TVeReader&) = delete;
  TVeReader& operator=(const TVeReader&) = delete;

  virtual void BeginGroup(std::string_view /*name*/) {}
  virtual void EndGroup(std::string_view /*name*/) {}
  virtual void ReadBinary(std::string_view name, void* buffer, size_t size) = 0;
  virtual std::string ReadString(std::string_view name, std::string_view defaultValue) = 0;
  virtual std::string ReadShortString(std::string_view name, std::string_view defaultValue) = 0;
  virtual uint8_t ReadByte(std::string_view name, uint8_t defaultValue) = 0;
  virtual uint16_t ReadWord(std::string_view name, uint16_t defaultValue) = 0;
  virtual int32_t ReadInteger(std::string_view name, int32_t defaultValue) = 0;
  virtual int64_t ReadInt64(std::string_view name, int64_t defaultValue) = 0;
  virtual float ReadSingle(std::string_view name, float defaultValue) = 0;
  virtual double ReadDouble(std::string_view name, double defaultValue) = 0;
  virtual long double ReadExtended(std::string_view name, long double defaultValue) = 0;
  // Any non-zero byte is true.
  virtual bool ReadBoolean(std::string_view name, bool defaultValue) = 0;

 protected:
  TMemoryStream& stream_;
};

// Reading past the end throws EStreamReadError; ReadBinary with a stored length other than the size
// throws EStorageError "TVeCompactReader.ReadBuffer" before reading any data.
class TVeCompactReader : public TVeReader {
 public:
  using TVeReader::TVeReader;

  void ReadBinary(std::string_view name, void* buffer, size_t size) override;
  std::string ReadString(std::string_view name, std::string_view defaultValue) override;
  std::string ReadShortString(std::string_view name, std::string_view defaultValue) override;
  uint8_t ReadByte(std::string_view name, uint8_t defaultValue) override;
  uint16_t ReadWord(std::string_view name, uint16_t defaultValue) override;
  int32_t ReadInteger(std::string_view name, int32_t defaultValue) override;
  int64_t ReadInt64(std::string_view name, int64_t defaultValue) override;
  float ReadSingle(std::string_view name, float defaultValue) override;
  double ReadDouble(std::string_view name, double defaultValue) override;
  long double ReadExtended(std::string_view name, long double defaultValue) override;
  bool ReadBoolean(std::string_view name, bool defaultValue) override;
};

// The value of a 10-byte little-endian 80-bit extended-precision number (64-bit significand with explicit
// integer bit, 15-bit exponent, sign).
long double DecodeExtended(const uint8_t bytes[10]);

}  // namespace lk
