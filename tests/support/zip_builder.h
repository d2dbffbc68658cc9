// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Writes ZIP archives byte by byte, so tests can build the odd ones (wrong CRC, data descriptors, unknown
// methods, lying sizes) that a real archiver never would.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace lk::test {

struct ZipMember {
  std::string name;
  std::string data;
  uint16_t method = 8;  // 0 stored, 8 deflated; anything else is stored as is under that method
  bool dataDescriptor = false;             // flag bit 3: zero CRC and sizes in the local header
  std::optional<uint32_t> crc;             // overrides the true CRC-32 in both headers
  std::optional<uint32_t> declaredSize;    // overrides the uncompressed size in both headers
};

inline std::string RawDeflate(const std::string& data) {
  z_stream z{};
  if (deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) throw std::runtime_error("deflate");
  std::string out(deflateBound(&z, data.size()) + 16, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

inline void Put16(std::string& out, uint32_t v) {
  out += char(v & 0xFF);
  out += char((v >> 8) & 0xFF);
}
inline void Put32(std::string& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

struct ZipLayout {
  uint16_t diskNumber = 0;
  std::string comment;
  bool breakCentralSignature = false;
};

inline std::string BuildZip(const std::vector<ZipMember>& members, const ZipLayout& layout = {}) {
  std::string archive, central;
  for (const ZipMember& m : members) {
    const std::string stored = m.method == 8 ? RawDeflate(m.data) : m.data;
    const uint32_t crc =
        m.crc.value_or(static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(m.data.data()),
                                                   static_cast<uInt>(m.data.size()))));
    const uint32_t size = m.declaredSize.value_or(static_cast<uint32_t>(m.data.size()));
    const uint16_t flags = m.dataDescriptor ? 8 : 0;
    const uint32_t offset = static_cast<uint32_t>(archive.size());

    Put32(archive, 0x04034b50);
    Put16(archive, 20);
    Put16(archive, flags);
    Put16(archive, m.method);
    Put32(archive, 0);  // time and date
    Put32(archive, m.dataDescriptor ? 0 : crc);
    Put32(archive, m.dataDescriptor ? 0 : static_cast<uint32_t>(stored.size()));
    Put32(archive, m.dataDescriptor ? 0 : size);
    Put16(archive, static_cast<uint32_t>(m.name.size()));
    Put16(archive, 0);
    archive += m.name;
    archive += stored;
    if (m.dataDescriptor) {
      Put32(archive, 0x08074b50);
      Put32(archive, crc);
      Put32(archive, static_cast<uint32_t>(stored.size()));
      Put32(archive, size);
    }

    Put32(central, layout.breakCentralSignature ? 0x12345678 : 0x02014b50);
    Put16(central, 20);
    Put16(central, 20);
    Put16(central, flags);
    Put16(central, m.method);
    Put32(central, 0);
    Put32(central, crc);
    Put32(central, static_cast<uint32_t>(stored.size()));
    Put32(central, size);
    Put16(central, static_cast<uint32_t>(m.name.size()));
    Put16(central, 0);  // extra
    Put16(central, 0);  // comment
    Put16(central, 0);  // disk start
    Put16(central, 0);  // internal attributes
    Put32(central, 0);  // external attributes
    Put32(central, offset);
    central += m.name;
  }
  const uint32_t centralOffset = static_cast<uint32_t>(archive.size());
  archive += central;
  Put32(archive, 0x06054b50);
  Put16(archive, layout.diskNumber);
  Put16(archive, 0);
  Put16(archive, static_cast<uint32_t>(members.size()));
  Put16(archive, static_cast<uint32_t>(members.size()));
  Put32(archive, static_cast<uint32_t>(central.size()));
  Put32(archive, centralOffset);
  Put16(archive, static_cast<uint32_t>(layout.comment.size()));
  archive += layout.comment;
  return archive;
}

}  // namespace lk::test
