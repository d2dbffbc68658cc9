// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "storage/zip_file.h"

#include <sys/stat.h>
#include <unzip.h>

#include <algorithm>
#include <cstdio>

#include "base/safe_file.h"
#include "storage/zip_open.h"

namespace lk {

namespace {

// Upper-case partner of an 8-bit (Windows-1252) character, so member names match in either case.
uint8_t FoldCase(uint8_t c) {
  if (c >= 'a' && c <= 'z') return static_cast<uint8_t>(c - 32);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<uint8_t>(c - 32);
  switch (c) {
    case 0x9A: return 0x8A;
    case 0x9C: return 0x8C;
    case 0x9E: return 0x8E;
    case 0xFF: return 0x9F;
    default: return c;
  }
}

// minizip's open, taking regular files only; its reads, seeks and close work on the stream returned.
voidpf ZCALLBACK OpenRegularArchiveFile(voidpf /*opaque*/, const void* filename, int mode) {
  if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ || filename == nullptr) return nullptr;
  try {
    TFileHandle file = OpenRegularFileForReading(static_cast<const char*>(filename));
    FILE* stream = fdopen(file.Get(), "rb");
    if (stream != nullptr) file.Release();
    return stream;
  } catch (const EFileError&) {
    return nullptr;
  }
}

// Why minizip could not open the file: the file itself, or what it holds.
std::string WhyNotAnArchive(const std::string& path) {
  try {
    const TFileHandle file = OpenRegularFileForReading(path);
    struct stat status {};
    if (::fstat(file.Get(), &status) == 0 && status.st_size == 0) return "the file is empty";
  } catch (const EFileError& error) {
    // The file error starts with the path, which the caller names already.
    const std::string text = error.what();
    return text.rfind(path + ": ", 0) == 0 ? text.substr(path.size() + 2) : text;
  }
  return "not a ZIP archive of one part, or cut short (no directory at the end of the file)";
}

bool FileExists(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0;
}

std::string Quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

constexpr size_t MaxNameLength = 255;
constexpr size_t ReadPiece = 16384;

}  // namespace

unzFile OpenZipArchive(const std::string& path) {
  zlib_filefunc64_def functions{};
  fill_fopen64_filefunc(&functions);
  functions.zopen64_file = OpenRegularArchiveFile;
  return unzOpen2_64(path.c_str(), &functions);
}

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return FoldCase(static_cast<uint8_t>(x)) == FoldCase(static_cast<uint8_t>(y));
         });
}

struct TZipFile::Archive {
  unzFile handle = nullptr;
  std::vector<unz64_file_pos> positions;  // directory place of each name, same order
  size_t current = 0;
  ~Archive() {
    if (handle != nullptr) unzClose(handle);
  }
};

TZipFile::TZipFile(const std::string& path) : path_(path), archive_(std::make_unique<Archive>()) {
  archive_->handle = OpenZipArchive(path);
  if (archive_->handle == nullptr) {
    // Only a file that is not there is "not found"; one that is there but holds no archive is damaged.
    const std::string fixed = FileExists(path) ? "Error in zip-file " + path : "Zip-file " + path + " not found";
    throw PackageError(fixed, path, WhyNotAnArchive(path));
  }
  const PackageError damaged("Error in zip-file " + path, path, "the archive's directory is damaged");
  unz_global_info64 info{};
  if (unzGetGlobalInfo64(archive_->handle, &info) != UNZ_OK) throw damaged;
  if (info.number_entry == 0) return;
  if (unzGoToFirstFile(archive_->handle) != UNZ_OK) throw damaged;
  for (;;) {
    unz_file_info64 entry{};
    if (unzGetCurrentFileInfo64(archive_->handle, &entry, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
      throw damaged;
    std::string name(entry.size_filename, '\0');
    if (unzGetCurrentFileInfo64(archive_->handle, nullptr, name.data(), name.size(), nullptr, 0, nullptr, 0) !=
        UNZ_OK)
      throw damaged;
    unz64_file_pos position{};
    if (unzGetFilePos64(archive_->handle, &position) != UNZ_OK) throw damaged;
    names_.push_back(std::move(name));
    archive_->positions.push_back(position);
    const int next = unzGoToNextFile(archive_->handle);
    if (next == UNZ_END_OF_LIST_OF_FILE) break;
    if (next != UNZ_OK) throw damaged;
  }
}

TZipFile::~TZipFile() = default;

void TZipFile::ReadFileNames(std::vector<std::string>& names) const { names = names_; }

void TZipFile::ExtractFile(std::string_view name, TMemoryStream& stream, uint64_t maxSize) {
  const std::string fixed = "Error in zip-file " + path_;
  const auto failure = [&](const std::string& reason) { return PackageError(fixed, path_, reason); };
  if (name.size() > MaxNameLength || names_.empty()) throw failure("it has no member " + Quoted(name));

  // Members are usually read in archive order, so the entry after the current one is tried first.
  size_t found = names_.size();
  const size_t next = archive_->current + 1;
  if (next < names_.size() && SameName(names_[next], name)) {
    found = next;
  } else {
    for (size_t i = 0; i < names_.size(); ++i) {
      if (SameName(names_[i], name)) {
        found = i;
        break;
      }
    }
  }
  if (found == names_.size()) throw failure("it has no member " + Quoted(name));

  unzFile handle = archive_->handle;
  const std::string entryDamaged = "the directory entry of " + Quoted(name) + " is damaged";
  if (unzGoToFilePos64(handle, &archive_->positions[found]) != UNZ_OK) throw failure(entryDamaged);
  archive_->current = found;
  unz_file_info64 entry{};
  if (unzGetCurrentFileInfo64(handle, &entry, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
    throw failure(entryDamaged);
  if (entry.compression_method != 0 && entry.compression_method != Z_DEFLATED)
    throw failure(Quoted(name) + " is compressed with method " + std::to_string(entry.compression_method) +
                  ", which is not supported");
  // The declared size is not trusted with memory before the data proves it.
  const uint64_t allowed = std::min(maxSize, MaxMemberSize);
  if (entry.uncompressed_size > allowed)
    throw failure(Quoted(name) + " declares " + std::to_string(entry.uncompressed_size) + " bytes, more than the " +
                  std::to_string(allowed) + " allowed");
  if (unzOpenCurrentFile(handle) != UNZ_OK) throw failure("the local header of " + Quoted(name) + " is damaged");

  // Memory grows with the bytes actually produced, so a small damaged member that declares a large size
  // costs nothing before it fails.
  const size_t declared = static_cast<size_t>(entry.uncompressed_size);
  std::vector<uint8_t> data;
  data.reserve(std::min(declared, ReadPiece * 64));
  uint8_t piece[ReadPiece];
  bool readFailed = false;
  while (data.size() < declared) {
    const unsigned wanted = static_cast<unsigned>(std::min(ReadPiece, declared - data.size()));
    const int got = unzReadCurrentFile(handle, piece, wanted);
    if (got <= 0) {
      readFailed = true;
      break;
    }
    data.insert(data.end(), piece, piece + got);
  }
  // Closing checks the CRC-32 once every declared byte was produced.
  const int closed = unzCloseCurrentFile(handle);
  if (readFailed) throw failure("the data of " + Quoted(name) + " is damaged or cut short");
  if (closed == UNZ_CRCERROR) throw failure("the data of " + Quoted(name) + " fails its CRC check");
  if (closed != UNZ_OK) throw failure("the data of " + Quoted(name) + " is damaged");

  stream.Bytes() = std::move(data);
}

}  // namespace lk
