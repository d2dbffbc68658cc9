// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The game description of a package: its records, the one reader that the program and lkpack share, and the
// writer lkpack builds packages with. The compact form stores the fields back to back in the order below.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "storage/compact_reader.h"
#include "storage/memory_stream.h"
#include "storage/storage_error.h"
#include "storage/zip_file.h"

namespace lk {

// The numbers are stored as unsigned 16-bit values, so they are 0 to 65535.
struct _TSound {
  int32_t Index = 0;       // the sound code that plays it
  std::string Name;        // member name of the wave
  int32_t WaveIndex = -1;  // its item in the game wave list, set when the sounds are loaded
};

struct _TSegment {
  int32_t Index = 0;  // kept, not used
  int32_t Left = 0;   // face pixels from the segment origin (FaceLeft, FaceTop)
  int32_t Top = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  std::string Name;         // member name of the lit picture
  int32_t ImageIndex = -1;  // its item in the segment pictures, set when they are loaded
};

struct _TButton {
  int32_t Index = 0;  // 1 to 32: bit Index - 1 of the button mask
  int32_t Left = 0;   // face pixels from the face's corner
  int32_t Top = 0;
  int32_t Width = 0;
  int32_t Height = 0;
};

using _TSounds = std::vector<_TSound>;
using _TSegments = std::vector<_TSegment>;
using _TButtons = std::vector<_TButton>;

// Fields 1 to 9: the module and the texts the game list shows.
struct DescriptionHead {
  std::string Plugin;  // member name of the game module
  std::string Name;
  std::string Model;
  std::string Series;
  std::string Manufacturer;
  std::string Year;
  std::string SimilarTo;
  std::string Photographer;
  std::string Programmer;
};

// Fields 10 on: the two face pictures, the face's reference rectangle (every position is in its pixels, its
// width the scale of them all), the sounds, the LCD segments (segment i is byte i of the segment buffer) and
// the device buttons.
struct DescriptionBody {
  std::string Bitmap1;  // the face as it looks normally
  std::string Bitmap2;  // the face with every button pressed
  int32_t FaceLeft = 0;  // the segment origin
  int32_t FaceTop = 0;
  int32_t FaceWidth = 0;
  int32_t FaceHeight = 0;
  _TSounds Sounds;
  _TSegments Segments;
  _TButtons Buttons;
};

struct GameDescription : DescriptionHead, DescriptionBody {};

// The description cannot be read. what() is the program's text: the stream's own error where the bytes end
// ("Stream read error"), "Damaged game description: Sounds count 7" for a count out of range. Detail() names
// the field where it ended or went wrong, for lkpack's reports.
class EDescriptionError : public EStorageError {
 public:
  EDescriptionError(const std::string& programText, std::string detail)
      : EStorageError(programText), detail_(std::move(detail)) {}
  const std::string& Detail() const { return detail_; }

 private:
  std::string detail_;
};

// Reads a description in two steps, so a caller can act on the head before the rest is read (the game loads
// its module in between). Counts are checked against what the remaining bytes can hold before anything is
// allocated; a description has at least one segment. Failures throw EDescriptionError.
class DescriptionReader {
 public:
  // The stream stays the caller's and must outlive the reader.
  explicit DescriptionReader(TMemoryStream& stream) : stream_(stream), reader_(stream) {}

  DescriptionHead ReadHead();
  // After ReadHead. Bytes after the last button are left unread.
  DescriptionBody ReadBody();

 private:
  class Fields;
  size_t Count(const std::string& list, size_t entryBytes, int32_t least);

  TMemoryStream& stream_;
  TVeCompactReader reader_;
};

// The whole description; extraBytes tells how many bytes followed the last button.
GameDescription ReadGameDescription(std::span<const uint8_t> bytes, size_t* extraBytes = nullptr);

// Why a description that reads cannot be played as it stands, one text per problem in the words lkpack check
// prints ("the face size is 0 x 480", "button 1 (left 65535, top 1, 2 x 3) lies outside the face (640 x 480)");
// empty when it can. The program refuses the same descriptions that lkpack check does.
std::vector<std::string> DescriptionBodyProblems(const DescriptionBody& body);

// The compact form of the description. Numbers are written as 16-bit words. Throws std::invalid_argument when a
// text is longer than a short string holds.
std::vector<uint8_t> WriteGameDescription(const GameDescription& description);

// The description member among a package's member names: the first, in archive order, whose extension is ".CFG"
// in any case; none when there is none.
std::optional<std::string> FindDescriptionMember(const std::vector<std::string>& names);

// Reads the package's description member into stream through the file system's loader (which frames it in the
// log) and answers its name. A package without one ends the program with "Cannot find config file in
// zip-file". Needs Log.
std::string LoadDescriptionMember(TZipFile& package, TMemoryStream& stream);

}  // namespace lk
