// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// One open package archive (ZIP): lists its member names and extracts a member whole into memory.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "storage/memory_stream.h"
#include "storage/storage_error.h"

namespace lk {

// Member and file names compare equal ignoring the case of letters of the 8-bit character set (Windows-1252).
bool SameName(std::string_view a, std::string_view b);

class TZipFile {
 public:
  // Members declaring more than this many bytes are refused before anything is allocated.
  static constexpr uint64_t MaxMemberSize = 256u * 1024 * 1024;

  // Opens the archive and collects its member names. Throws PackageError "Zip-file <path> not found" when
  // the file is missing, "Error in zip-file <path>" when it is no single-disk ZIP (empty, cut short, not a
  // regular file) or its directory is damaged; its Reason() tells which.
  explicit TZipFile(const std::string& path);
  ~TZipFile();
  TZipFile(const TZipFile&) = delete;
  TZipFile& operator=(const TZipFile&) = delete;

  // Replaces the list's content with all member names in directory order.
  void ReadFileNames(std::vector<std::string>& names) const;
  const std::vector<std::string>& FileNames() const { return names_; }

  // Extracts the member (name compared ignoring case) into stream: its size becomes the member's size and
  // the data fills it from the start; the position is left alone. Throws "Error in zip-file <path>" for a
  // missing member, a damaged or unsupported entry, short data, a CRC mismatch or a member declaring more
  // than maxSize bytes (an PackageError whose Reason() tells which); the archive stays usable.
  void ExtractFile(std::string_view name, TMemoryStream& stream, uint64_t maxSize = MaxMemberSize);

  const std::string& Path() const { return path_; }

 private:
  struct Archive;
  std::string path_;
  std::unique_ptr<Archive> archive_;
  std::vector<std::string> names_;
};

}  // namespace lk
