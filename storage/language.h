// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// One language: a base file with its "Strings.txt", display name, sort index and flag pictures.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "storage/zip_file.h"

namespace lk {

class TLanguage {
 public:
  // shared: archive is the file system's base package and stays its own; otherwise the package at path is
  // opened here and owned (a failure to open it, or a LOCALE or INDEX that is not a number, throws
  // EStorageError). A package without "Strings.txt" ends the program. Needs Log.
  TLanguage(const std::string& path, TZipFile* archive, bool shared);
  TLanguage(const TLanguage&) = delete;
  TLanguage& operator=(const TLanguage&) = delete;

  TZipFile& Archive() const { return *archive_; }
  bool Shared() const { return shared_; }
  // Whether the package holds a member of that name, ignoring case.
  bool HasMember(std::string_view name) const;

  std::string Name = "Unknown";
  int32_t Locale = 0;
  int32_t Index = 1000;
  int32_t FlagImage1 = -1;
  int32_t FlagImage2 = -1;
  std::string FlagPicture1 = "Flag1.bmp";  // empty when the package has no "Flag1.bmp"
  std::string FlagPicture2 = "Flag2.bmp";  // emptied together with the first
  std::vector<std::string> MemberNames;

 private:
  bool shared_;
  std::unique_ptr<TZipFile> owned_;
  TZipFile* archive_;
};

// The NAME, LOCALE and INDEX values of a "Strings.txt" text: every line that starts with one of these words
// (any letter case), header and entries alike, a later line winning. Throws EStorageError when a LOCALE or
// INDEX value is not a number.
struct TLanguageHeader {
  std::string Name = "Unknown";
  int32_t Locale = 0;
  int32_t Index = 1000;
};
TLanguageHeader ReadLanguageHeader(std::string_view text);

}  // namespace lk
