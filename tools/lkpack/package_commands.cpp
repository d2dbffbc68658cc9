// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "tools/lkpack/package_commands.h"

#include <unzip.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <stdexcept>

#include "base/safe_file.h"
#include "storage/member_decoding.h"
#include "storage/packed_resource.h"
#include "storage/sha256.h"
#include "storage/text_rules.h"
#include "storage/zip_file.h"
#include "storage/zip_open.h"

namespace lk {
namespace {

namespace fs = std::filesystem;

// No size bound is passed to ExtractFile here, unlike in the checker.
std::vector<uint8_t> ExtractBytes(TZipFile& zip, const std::string& name) {
  TMemoryStream stream;
  zip.ExtractFile(name, stream);
  return std::move(stream.Bytes());
}

bool StartsWith(const std::vector<uint8_t>& bytes, uint8_t first, uint8_t second) {
  return bytes.size() >= 2 && bytes[0] == first && bytes[1] == second;
}

// Pictures and sounds are packed when they do not start with their plain signature; other members never are.
bool IsPacked(const std::string& name, const std::vector<uint8_t>& bytes) {
  // A member counts as packed when it lacks its plain signature: "BM" for .bmp, FF D8 for .jpg,
  // "RI" for .wav.
  const std::string extension = UpperExtension(name);
  if (extension == ".BMP") return !StartsWith(bytes, 'B', 'M');
  if (extension == ".JPG") return !StartsWith(bytes, 0xFF, 0xD8);
  if (extension == ".WAV") return !StartsWith(bytes, 'R', 'I');
  return false;
}

Bitmap DecodePicture(TZipFile& zip, const std::string& name) {
  const std::string extension = UpperExtension(name);
  // Same messages as the program's own loader for a wrong extension or an undecodable picture.
  if (extension != ".BMP" && extension != ".JPG") throw std::runtime_error("Graphic file format undefined in file " + name);
  try {
    return DecodePictureMember(extension == ".JPG" ? PictureFormat::Jpeg : PictureFormat::Bmp, ExtractBytes(zip, name));
  } catch (const std::exception& error) {
    throw std::runtime_error("Cannot load graphic-file " + name + " (" + error.what() + ")");
  }
}

// Lets unique_ptr close the minizip handle on every path out of ListPackage.
struct UnzipCloser {
  void operator()(void* handle) const { unzClose(handle); }
};

}  // namespace

void ListPackage(const fs::path& package, std::ostream& out) {
  TZipFile zip(package.string());
  // The stored sizes and methods are not part of the program's archive reader; minizip tells them.
  std::unique_ptr<void, UnzipCloser> raw(OpenZipArchive(package.string()));
  if (!raw) throw std::runtime_error(package.string() + " cannot be opened");
  out << "      size    stored  method    packed  name\n";
  int status = unzGoToFirstFile(raw.get());
  for (const std::string& name : zip.FileNames()) {
    unz_file_info64 info{};
    if (status != UNZ_OK || unzGetCurrentFileInfo64(raw.get(), &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
      throw std::runtime_error("Error in zip-file " + package.string());
    // Each member is fully extracted only to tell whether it is packed.
    const std::vector<uint8_t> bytes = ExtractBytes(zip, name);
    char line[128];
    std::snprintf(line, sizeof line, "%10llu%10llu  %-8s  %-6s  ", static_cast<unsigned long long>(info.uncompressed_size),
                  static_cast<unsigned long long>(info.compressed_size),
                  info.compression_method == 0 ? "stored" : info.compression_method == Z_DEFLATED ? "deflated" : "other",
                  IsPacked(name, bytes) ? "yes" : "no");
    out << line << name << "\n";
    status = unzGoToNextFile(raw.get());
  }
}

void ExtractMember(const fs::path& package, const std::string& member, const fs::path& output) {
  TZipFile zip(package.string());
  std::vector<uint8_t> bytes = ExtractBytes(zip, member);
  // Packed members are unpacked, so the file written is the plain picture or sound.
  if (IsPacked(member, bytes)) bytes = UnpackResource(bytes);
  std::ofstream file(output, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!file) throw std::runtime_error(output.string() + ": cannot write");
}

GameArt LoadGameArt(const fs::path& package) {
  TZipFile zip(package.string());
  const std::optional<std::string> description = FindDescriptionMember(zip.FileNames());
  if (!description) throw std::runtime_error("Cannot find config file in zip-file");
  GameArt art;
  art.description = ReadGameDescription(ExtractBytes(zip, *description));
  art.face1 = DecodePicture(zip, art.description.Bitmap1);
  art.face2 = DecodePicture(zip, art.description.Bitmap2);
  // Segment pictures follow the description's order, so art.segments[i] matches Segments[i].
  for (const _TSegment& segment : art.description.Segments) art.segments.push_back(DecodePicture(zip, segment.Name));
  return art;
}

// Like the builder's Lit but without "time", and both ';' and ',' separate items. With count 10,
// "3,7" lights 3 and 7.
std::vector<bool> ParseLit(const std::string& lit, size_t count) {
  std::vector<bool> on(count, lit == "all");
  if (lit == "all" || lit == "none") return on;
  size_t start = 0;
  while (start <= lit.size()) {
    size_t end = lit.find_first_of(";,", start);
    if (end == std::string::npos) end = lit.size();
    const std::string item(TrimSpaces(std::string_view(lit).substr(start, end - start)));
    size_t used = 0;
    unsigned long segment = 0;
    try {
      // used must cover the whole item, so "3x" is rejected; an empty item, as in "3;", is
      // rejected too.
      segment = std::stoul(item, &used);
    } catch (const std::exception&) {
      used = 0;
    }
    if (item.empty() || used != item.size() || segment >= count)
      throw std::invalid_argument("--lit: \"" + item + "\" is not a segment number from 0 to " + std::to_string(count - 1));
    on[segment] = true;
    start = end + 1;
  }
  return on;
}

void WriteTrustedModules(const std::vector<fs::path>& modules, const fs::path& output) {
  std::string text;
  for (const fs::path& module : modules) {
    std::ifstream file(module, std::ios::binary);
    if (!file) throw std::runtime_error(module.string() + ": cannot read the module");
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // One line per module: the SHA-256 hex digest, two spaces, then the file name.
    text += Sha256Hex(bytes) + "  " + module.filename().string() + "\n";
  }
  const std::string temporary = output.string() + ".part";
  {
    const TFileHandle file = CreateNewFile(temporary);
    WriteAll(file, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), temporary);
  }
  fs::rename(temporary, output);
}

}  // namespace lk
