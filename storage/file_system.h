// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The packages the program reads: the base package, the game packages and the localized base files, open
// from start to stop, and the loaders that read members out of them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bitmap.h"
#include "platform/wave.h"
#include "storage/memory_stream.h"
#include "storage/program_folders.h"
#include "storage/zip_file.h"

namespace lk {

class TGameInfo;

// The text Fatal gives for a picture member that cannot be decoded, before its name.
inline constexpr const char* kCannotLoadGraphic = "Cannot load graphic-file ";

// The line after "Cannot load graphic-file <name>": the package and why the picture cannot be decoded, in the
// words of lkpack check.
std::string PictureDecodeDetail(const std::string& packagePath, std::string_view name, const std::exception& failure);

// A picture member read out of its package and not yet decoded.
struct PackedPicture {
  std::string name;
  TMemoryStream bytes;
  std::optional<std::string> readFailure;  // "<package>: <reason>", where the member could not be read
};
class TLanguage;
class TSimulatorStrings;

// The text that ends the program when no Games folder holds a package: it names the user's own Games folder
// (the first package root), where packages are meant to go.
std::string NoGamesText(const TProgramFolders& folders);

// A game package that could not be opened: the program's text for it ("Cannot open game <path>"), the
// package and why.
struct PassedOverPackage {
  std::string text;
  std::string path;
  std::string reason;
};

// The one message that lists the game packages passed over at start and why.
std::string PassedOverText(const std::vector<PassedOverPackage>& packages);

class TSimulatorFileSystem {
 public:
  // Opens "Base/Base.lkp" of the program's own package root, and every game package in "Games/" and every base
  // file in "Base/" of each package root. A package of the same file name in an earlier root (the user's)
  // replaces the later one, with a log line; a "Base.lkp" outside the program's root is passed over. A game
  // package that cannot be opened is passed over with a log line giving the reason (PassedOver), unless no game
  // is left; every other failure ends the program. Needs Log.
  explicit TSimulatorFileSystem(TProgramFolders folders);
  // The portable form of a program folder (ending with "/").
  explicit TSimulatorFileSystem(const std::string& applicationPath)
      : TSimulatorFileSystem(PortableFolders(applicationPath)) {}
  ~TSimulatorFileSystem();
  TSimulatorFileSystem(const TSimulatorFileSystem&) = delete;
  TSimulatorFileSystem& operator=(const TSimulatorFileSystem&) = delete;

  // The member loaders. They use no file system state, so game descriptions and languages call them while
  // the file system is still being built. Every failure ends the program.
  // Extracts one member into stream, framed in the log.
  static void LoadFile(TZipFile& archive, std::string_view name, TMemoryStream& stream);
  // A ".BMP" or ".JPG" member (plain or packed) as a picture.
  static Bitmap LoadGraphicFrom(TZipFile& archive, std::string_view name);
  // LoadGraphicFrom in three steps, for pictures decoded on other threads: reading needs the package (one
  // thread at a time) and logs nothing; reporting writes what LoadGraphicFrom writes up to the decoding and ends
  // the program where it would; decoding touches neither package nor log and throws EStorageError.
  static PackedPicture ReadPictureFrom(TZipFile& archive, std::string_view name);
  static void ReportPictureRead(const PackedPicture& packed);
  static Bitmap DecodePicture(const PackedPicture& packed);
  // A RIFF WAVE member (plain or packed).
  static void LoadWaveFrom(TZipFile& archive, std::string_view name, Wave& wave);

  // From the current language's package when it holds the name, from the base package otherwise.
  Bitmap LoadGraphic(std::string_view name) const;
  void LoadWave(std::string_view name, Wave& wave) const;
  // The current language's table with the base package's behind it; instruction texts ("SInstruction...")
  // only from the current language.
  void LoadStrings(std::string_view name, TSimulatorStrings& strings) const;
  // The package LoadGraphic and LoadWave read a name from.
  TZipFile& PackageOf(std::string_view name) const;
  // Whether the current language's package holds the name (ignoring case).
  bool IsLocalizedFile(std::string_view name) const;

  // Sets Configuration->LanguageIndex and refills SimulatorStrings from "Strings.txt".
  void SetLanguage(int32_t index);

  int32_t GameCount() const { return static_cast<int32_t>(games_.size()); }
  TGameInfo& Games(int32_t index) const { return *games_.at(static_cast<size_t>(index)); }
  int32_t LanguageCount() const { return static_cast<int32_t>(languages_.size()); }
  TLanguage& Languages(int32_t index) const { return *languages_.at(static_cast<size_t>(index)); }
  // The index of the language of that name, or of the game whose package file name (without ".lkp") or
  // model is name, all ignoring case; -1 when there is none.
  int32_t LanguageNamed(std::string_view name) const;
  int32_t GameNamed(std::string_view name) const;
  // Null while Configuration->LanguageIndex is negative or past the list.
  TLanguage* CurrentLanguage() const;
  TZipFile& BasePackage() const { return *basePackage_; }
  // Where the program reads and writes.
  const TProgramFolders& Folders() const { return folders_; }
  // The game packages passed over at start, in folder order.
  const std::vector<PassedOverPackage>& PassedOver() const { return passedOver_; }

 private:
  void OpenGames();
  void OpenLanguages();
  // The packages of one sub-folder ("Games/", "Base/") over every root, the user's copy winning a name clash.
  std::vector<std::string> PackagesIn(const std::string& subFolder, const std::string& failure) const;

  TProgramFolders folders_;
  std::unique_ptr<TZipFile> basePackage_;
  std::vector<std::unique_ptr<TGameInfo>> games_;
  std::vector<std::unique_ptr<TLanguage>> languages_;
  std::vector<PassedOverPackage> passedOver_;
};

// The program's file system, created at start right after the log.
extern std::unique_ptr<TSimulatorFileSystem> FileSystem;

}  // namespace lk
