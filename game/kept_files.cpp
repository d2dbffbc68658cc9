// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "game/kept_files.h"

#include <sys/stat.h>

#include <filesystem>

#include "base/log.h"
#include "base/safe_file.h"

namespace lk {

namespace {

// A records file holds twenty short lines; anything much larger is not one.
constexpr size_t kMaxRecordsFile = 64 * 1024;

// The package's file name without its extension, in letters, digits, '-' and '_' only, so that the name can
// neither leave the folder nor hide itself.
std::string KeptName(const std::string& packagePath) {
  std::string name = std::filesystem::path(packagePath).stem().string();
  for (char& c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
    if (!plain) c = '_';
  }
  return name.empty() ? std::string("_") : name;
}

}  // namespace

std::string SavedGameFile(const TProgramFolders& folders, const std::string& packagePath) {
  return folders.SavedFolder + KeptName(packagePath) + ".state";
}

std::string RecordsFile(const TProgramFolders& folders, const std::string& packagePath) {
  return folders.SavedFolder + KeptName(packagePath) + ".records.txt";
}

GameRecords ReadRecordsFile(const std::string& path) {
  std::error_code missing;
  if (!std::filesystem::exists(path, missing)) return {};
  try {
    return ParseRecords(ReadWholeFile(path, kMaxRecordsFile));
  } catch (const EFileError& failure) {
    Log->Write(std::string("Cannot read the records: ") + failure.what());
    return {};
  }
}

bool WriteKeptFile(const std::string& path, std::string_view bytes, const char* what) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) {
    // The user's own data: private to the user, as the program's other folders.
    const mode_t previous = ::umask(077);
    std::filesystem::create_directories(folder, error);
    ::umask(previous);
  }
  try {
    WriteFileDurably(path, bytes);
    return true;
  } catch (const EFileError& failure) {
    Log->Write(std::string("Cannot keep ") + what + ": " + failure.what());
    return false;
  }
}

void WriteRecordsFile(const std::string& path, const GameRecords& records) {
  WriteKeptFile(path, FormatRecords(records), "the records");
}

}  // namespace lk
