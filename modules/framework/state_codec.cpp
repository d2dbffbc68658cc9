// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "state_codec.h"

#include <algorithm>

namespace lk {

namespace {

// Builds the lookup table for the CRC-32 the header names, one entry per byte value: each entry is
// that byte run through eight shift-and-xor rounds of the bit-reversed polynomial, so Crc32 can
// then consume a whole byte per step.
std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}

// Appends v least significant byte first, so 0x0A0B0C0D becomes 0D 0C 0B 0A; GetWord reads the
// same order back.
void PutWord(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// The caller must make sure at + 3 lies inside bytes, since GetWord does no bounds check of its
// own.
uint32_t GetWord(std::span<const uint8_t> bytes, size_t at) {
  return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
         static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

}  // namespace

uint32_t Crc32(std::span<const uint8_t> bytes) {
  static const std::array<uint32_t, 256> table = MakeCrcTable();
  uint32_t c = 0xFFFFFFFFu;
  for (uint8_t b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

void StateWriter::Int(int32_t v) { Word(static_cast<uint32_t>(v)); }
void StateWriter::Word(uint32_t v) { PutWord(bytes_, v); }

bool StateReader::Take(size_t n) {
  // at_ never passes the end, so the subtraction cannot wrap; once failed, every later Take fails
  // even if bytes remain.
  if (failed_ || bytes_.size() - at_ < n) {
    failed_ = true;
    return false;
  }
  return true;
}

void StateReader::Word(uint32_t& v) {
  if (!Take(4)) return;
  v = GetWord(bytes_, at_);
  at_ += 4;
}

void StateReader::Int(int32_t& v, int32_t lowest, int32_t highest) {
  uint32_t word = 0;
  Word(word);
  if (failed_) return;
  const auto value = static_cast<int32_t>(word);
  // A word of 0xFFFFFFFF reads as -1, so a range of 0 to 5 rejects it.
  if (value < lowest || value > highest) {
    failed_ = true;
    return;
  }
  v = value;
}

void StateReader::Flag(bool& v) {
  if (!Take(1)) return;
  const uint8_t b = bytes_[at_++];
  // Only 0 and 1 are valid flag bytes; the byte is consumed even when rejected.
  if (b > 1) {
    failed_ = true;
    return;
  }
  v = b != 0;
}

void StateReader::Bytes(std::span<uint8_t> v) {
  if (!Take(v.size())) return;
  std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(at_), v.size(), v.begin());
  at_ += v.size();
}

std::vector<uint8_t> SealState(const StateTag& tag, uint32_t version, std::span<const uint8_t> body) {
  std::vector<uint8_t> out(StateMagic.begin(), StateMagic.end());
  for (char c : tag) out.push_back(static_cast<uint8_t>(c));
  PutWord(out, version);
  PutWord(out, static_cast<uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  // The checksum covers magic, tag, version, length and body, which is everything already in out.
  PutWord(out, Crc32(out));
  return out;
}

std::optional<std::span<const uint8_t>> OpenState(std::span<const uint8_t> bytes, const StateTag& tag,
                                                  uint32_t version) {
  if (bytes.size() < StateHeaderSize + StateTrailerSize) return std::nullopt;
  if (!std::equal(StateMagic.begin(), StateMagic.end(), bytes.begin())) return std::nullopt;
  for (size_t i = 0; i < tag.size(); ++i) {
    if (bytes[4 + i] != static_cast<uint8_t>(tag[i])) return std::nullopt;
  }
  if (GetWord(bytes, 8) != version) return std::nullopt;
  const uint32_t length = GetWord(bytes, 12);
  // The stated length must match what is actually there: a 10-byte body means exactly 30 bytes in
  // all.
  if (length != bytes.size() - StateHeaderSize - StateTrailerSize) return std::nullopt;
  const size_t crcAt = bytes.size() - StateTrailerSize;
  if (GetWord(bytes, crcAt) != Crc32(bytes.first(crcAt))) return std::nullopt;
  return bytes.subspan(StateHeaderSize, length);
}

}  // namespace lk
