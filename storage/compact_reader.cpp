// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "storage/compact_reader.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace lk {

namespace {

template <typename T>
T ReadLittleEndian(TMemoryStream& stream) {
  uint8_t bytes[sizeof(T)];
  stream.ReadBuffer(bytes, sizeof bytes);
  uint64_t value = 0;
  // Bytes fold from last to first, so bytes[0] ends up least significant: 01 02 read as uint16_t
  // gives 0x0201 = 513.
  for (size_t i = sizeof(T); i-- > 0;) value = (value << 8) | bytes[i];
  // Floating types are rebuilt from the same bits with bit_cast, not converted by value.
  if constexpr (sizeof(T) == 8) {
    return std::bit_cast<T>(value);
  } else if constexpr (sizeof(T) == 4) {
    return std::bit_cast<T>(static_cast<uint32_t>(value));
  } else if constexpr (sizeof(T) == 2) {
    return std::bit_cast<T>(static_cast<uint16_t>(value));
  } else {
    return static_cast<T>(value);
  }
}

}  // namespace

long double DecodeExtended(const uint8_t bytes[10]) {
  uint64_t significand = 0;
  // Bytes 0 to 7 are the significand; bytes 8 and 9 hold the sign bit and the biased exponent.
  for (int i = 7; i >= 0; --i) significand = (significand << 8) | bytes[i];
  const unsigned signAndExponent = bytes[8] | (static_cast<unsigned>(bytes[9]) << 8);
  const bool negative = (signAndExponent & 0x8000) != 0;
  const int exponent = static_cast<int>(signAndExponent & 0x7FFF);
  long double value;
  if (exponent == 0x7FFF) {
    // Only the fraction bits below the integer bit tell infinity from NaN.
    value = (significand << 1) == 0 ? std::numeric_limits<long double>::infinity()
                                    : std::numeric_limits<long double>::quiet_NaN();
  } else {
    // Denormals share the smallest exponent; the integer bit carries the difference.
    const int unbiased = (exponent == 0 ? 1 : exponent) - 16383 - 63;
    // Example: 1.0 is stored as significand 2^63 (only the integer bit) with exponent 16383,
    // giving 2^63 * 2^(16383-16383-63) = 1.
    value = std::ldexp(static_cast<long double>(significand), unbiased);
  }
  return negative ? -value : value;
}

void TVeCompactReader::ReadBinary(std::string_view, void* buffer, size_t size) {
  const auto stored = ReadLittleEndian<uint32_t>(stream_);
  // The 4-byte prefix has been consumed even when it does not match.
  if (stored != size) throw EStorageError("TVeCompactReader.ReadBuffer");
  stream_.ReadBuffer(buffer, size);
}

std::string TVeCompactReader::ReadString(std::string_view, std::string_view) {
  const auto length = ReadLittleEndian<int32_t>(stream_);
  // A zero or negative length reads as the empty string after only the 4 length bytes.
  if (length <= 0) return {};
  // Checked before allocating, so a hostile length cannot ask for gigabytes.
  if (static_cast<size_t>(length) > stream_.Remaining()) throw EStreamReadError();
  std::string text(static_cast<size_t>(length), '\0');
  stream_.ReadBuffer(text.data(), text.size());
  return text;
}

std::string TVeCompactReader::ReadShortString(std::string_view, std::string_view) {
  // One length byte caps the text at 255 characters, the same limit the compact writer enforces.
  const auto length = ReadLittleEndian<uint8_t>(stream_);
  std::string text(length, '\0');
  stream_.ReadBuffer(text.data(), text.size());
  return text;
}

uint8_t TVeCompactReader::ReadByte(std::string_view, uint8_t) { return ReadLittleEndian<uint8_t>(stream_); }
uint16_t TVeCompactReader::ReadWord(std::string_view, uint16_t) { return ReadLittleEndian<uint16_t>(stream_); }
int32_t TVeCompactReader::ReadInteger(std::string_view, int32_t) { return ReadLittleEndian<int32_t>(stream_); }
int64_t TVeCompactReader::ReadInt64(std::string_view, int64_t) { return ReadLittleEndian<int64_t>(stream_); }
float TVeCompactReader::ReadSingle(std::string_view, float) { return ReadLittleEndian<float>(stream_); }
double TVeCompactReader::ReadDouble(std::string_view, double) { return ReadLittleEndian<double>(stream_); }

long double TVeCompactReader::ReadExtended(std::string_view, long double) {
  uint8_t bytes[10];
  // All 10 bytes are read before decoding, so a short stream throws instead of giving a partial
  // value.
  stream_.ReadBuffer(bytes, sizeof bytes);
  return DecodeExtended(bytes);
}

bool TVeCompactReader::ReadBoolean(std::string_view, bool) { return ReadLittleEndian<uint8_t>(stream_) != 0; }

}  // namespace lk
