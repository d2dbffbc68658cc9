// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "storage/file_system.h"

#include <algorithm>
#include <exception>
#include <filesystem>

#include "base/log.h"
#include "config/configuration.h"
#include "storage/game_info.h"
#include "storage/language.h"
#include "storage/member_decoding.h"
#include "storage/resource_limits.h"
#include "storage/scanner.h"
#include "storage/simulator_strings.h"
#include "storage/storage_error.h"
#include "storage/text_rules.h"

namespace lk {

// Builds the program's file system at start. The constructor opens the program's base package
// first, then gathers game packages and localized base files from every package root through
// PackagesIn, where a file name found in an earlier root shadows the same name in later roots. A
// game package that throws while it is opened, or whose previews fail, is recorded in passedOver_;
// a language that fails goes to Log->Fatal. Games are then ordered by model number and languages
// by Index. The loaders read a member from the current language's archive when it holds that
// member and from the base package otherwise, and strings combine both tables.
std::unique_ptr<TSimulatorFileSystem> FileSystem;

namespace {

constexpr const char* BasePackageName = "Base.lkp";

// Only the file name is compared, ignoring case, so "x/Games/base.LKP" counts as the base package
// wherever it lies.
bool IsBasePackage(const std::string& path) {
  return SameTextIgnoringCase(std::filesystem::path(path).filename().string(), BasePackageName);
}

// The game list shows both previews; one that is missing or cannot be read or decoded would end the program
// when the list is drawn, so its package is passed over now. Throws PackageError in lkpack check's words.
void CheckPreviews(TGameInfo& game) {
  TZipFile& package = game.Package();
  // The two previews are checked in turn, and the first one that fails ends the check with its
  // throw.
  for (const std::string& name : {game.Preview1Name, game.Preview2Name}) {
    if (!ContainsName(package.FileNames(), name)) {
      throw PackageError("Cannot open game " + package.Path(), package.Path(),
                         "the preview \"" + name + "\" is missing from the package");
    }
    TMemoryStream bytes;
    package.ExtractFile(name, bytes, MaxMemberSizeOf(name));
    // Any extension other than ".JPG" goes to the BMP decoder, so "a.jpg" is read as JPEG and
    // "a.png" as BMP.
    const PictureFormat format = UpperExtension(name) == ".JPG" ? PictureFormat::Jpeg : PictureFormat::Bmp;
    try {
      // The decoded picture is discarded: decoding here only tests that the member can be decoded.
      DecodePictureMember(format, bytes.View());
    } catch (const std::exception& failure) {
      throw PackageError("Cannot open game " + package.Path(), package.Path(),
                         "the preview \"" + name + "\" cannot be decoded (" + failure.what() + ")");
    }
  }
}

}  // namespace

std::string NoGamesText(const TProgramFolders& folders) {
  // Needs a non-empty PackageRoots whose first entry ends with a separator, because "Games/" is
  // appended directly.
  return "Cannot find games-files (*.lkp). Please, copy them to the \"Games\" folder " + folders.PackageRoots.front() +
         "Games/";
}

TSimulatorFileSystem::TSimulatorFileSystem(TProgramFolders folders) : folders_(std::move(folders)) {
  Log->BeginBlock("Create file system");
  const std::string basePath = folders_.ProgramRoot() + "Base/" + BasePackageName;
  Log->Write("Open zip-file " + basePath);
  try {
    basePackage_ = std::make_unique<TZipFile>(basePath);
  } catch (const std::exception& failure) {
    Log->Fatal("Cannot open zip-file Base.lkp\r" + FailureDetail(failure));
  }
  // Languages come after the base package is open, because the base language is handed
  // basePackage_.
  OpenGames();
  OpenLanguages();
  Log->EndBlock();
}

TSimulatorFileSystem::~TSimulatorFileSystem() {
  Log->BeginBlock("Free file system");
  games_.clear();
  languages_.clear();  // before the base package, which one of them borrows
  basePackage_.reset();
  Log->EndBlock();
}

std::vector<std::string> TSimulatorFileSystem::PackagesIn(const std::string& subFolder,
                                                          const std::string& failure) const {
  std::vector<std::string> found;
  for (size_t root = 0; root < folders_.PackageRoots.size(); ++root) {
    // The last root is the program's own; with roots [user, program], only root 1 sets
    // programRoot.
    const bool programRoot = root + 1 == folders_.PackageRoots.size();
    TVemloScanner scanner;
    scanner.Mask = "*.LKP";
    scanner.Recursive = false;
    scanner.OnFile = [&](TVemloScanner&, const std::string& path) {
      const std::string name = std::filesystem::path(path).filename().string();
      // A Base.lkp in "Games/" passes through here, and OpenGames drops it.
      if (IsBasePackage(path) && !programRoot && subFolder == "Base/") {
        Log->Write("Passed over " + path + ": the base package comes with the program");
        return;
      }
      // Roots are scanned in order, so the first path found for a name wins. With
      // user/Games/Tetris.lkp and program/Games/TETRIS.LKP, the user's copy is kept. Names in one
      // root that differ only in case also collapse into one.
      const auto same = std::find_if(found.begin(), found.end(), [&](const std::string& earlier) {
        return SameTextIgnoringCase(std::filesystem::path(earlier).filename().string(), name);
      });
      if (same == found.end()) {
        found.push_back(path);
      } else {
        Log->Write("Using " + *same + " instead of " + path);
      }
    };
    // A scan that fails in any root ends the program with the caller's failure text.
    try {
      scanner.Scan(folders_.PackageRoots[root] + subFolder);
    } catch (const std::exception&) {
      Log->Fatal(failure);
    }
  }
  return found;
}

void TSimulatorFileSystem::OpenGames() {
  for (const std::string& root : folders_.PackageRoots) Log->Write("Open all games from " + root + "Games/");
  for (const std::string& path : PackagesIn("Games/", "Cannot open games")) {
    // Base.lkp found among the games is skipped without a log line.
    if (IsBasePackage(path)) continue;
    Log->Write("Open game " + path);
    // One damaged download must not lock the user out of every other game: it is passed over, with the reason.
    try {
      auto game = std::make_unique<TGameInfo>(path);
      CheckPreviews(*game);
      games_.push_back(std::move(game));
      // continue keeps a package that opened from reaching the log line below, which reads
      // passedOver_.back().
      continue;
    } catch (const GameWithoutDescription& failure) {
      passedOver_.push_back({failure.what(), path, FailureReason(failure)});
    } catch (const EDescriptionError& failure) {
      passedOver_.push_back({"Cannot open game " + path, path, failure.Detail()});
    } catch (const std::exception& failure) {
      passedOver_.push_back({"Cannot open game " + path, path, FailureReason(failure)});
    }
    Log->Write("Passed over " + path + ": " + passedOver_.back().reason);
  }
  // If, for example, all three packages fail, the text is the first failure's text followed by
  // three "path: reason" lines.
  if (games_.empty() && !passedOver_.empty()) {
    // Nothing left to play: the first failure's own text, then every package and why.
    std::string text = passedOver_.front().text;
    for (const PassedOverPackage& package : passedOver_) text += "\r" + package.path + ": " + package.reason;
    Log->Fatal(text);
  }
  // Covers the case where no package was found at all, since nothing failed either.
  if (games_.empty()) Log->Fatal(NoGamesText(folders_));
  // A stable sort keeps folder order among games that share a model number.
  std::stable_sort(games_.begin(), games_.end(), [](const auto& a, const auto& b) {
    return ModelNumber(a->Model) < ModelNumber(b->Model);
  });
}

std::string PassedOverText(const std::vector<PassedOverPackage>& packages) {
  std::string text = "These game packages cannot be opened and were passed over:\r";
  for (const PassedOverPackage& package : packages) text += "\r" + package.path + ": " + package.reason;
  text += "\r\rThe other games can be played.";
  return text;
}

void TSimulatorFileSystem::OpenLanguages() {
  for (const std::string& root : folders_.PackageRoots)
    Log->Write("Open all locolized base-files from " + root + "Base/");
  for (const std::string& path : PackagesIn("Base/", "Cannot open base-files")) {
    if (IsBasePackage(path)) {
      try {
        // Only the base package found in the listing borrows basePackage_ with true; every other
        // base file gets nullptr and false.
        languages_.push_back(std::make_unique<TLanguage>(path, basePackage_.get(), true));
      } catch (const std::exception& failure) {
        Log->Fatal("Cannot open base-files\r" + FailureDetail(failure));
      }
      continue;
    }
    Log->Write("Open base-file " + path);
    try {
      languages_.push_back(std::make_unique<TLanguage>(path, nullptr, false));
    } catch (const std::exception& failure) {
      Log->Fatal("Cannot base-file " + path + "\r" + path + ": " + FailureReason(failure));
    }
  }
  // Sorted once the list is complete, so the base package takes its place wherever the folder lists it.
  std::stable_sort(languages_.begin(), languages_.end(),
                   [](const auto& a, const auto& b) { return a->Index < b->Index; });
}

int32_t TSimulatorFileSystem::LanguageNamed(std::string_view name) const {
  // A linear scan in which the first match wins.
  for (int32_t i = 0; i < LanguageCount(); ++i)
    if (SameTextIgnoringCase(Languages(i).Name, name)) return i;
  return -1;
}

int32_t TSimulatorFileSystem::GameNamed(std::string_view name) const {
  for (int32_t i = 0; i < GameCount(); ++i) {
    // stem drops only the last extension, so "Tetris.lkp" matches "tetris".
    const std::string stem = std::filesystem::path(Games(i).Package().Path()).stem().string();
    if (SameTextIgnoringCase(stem, name) || SameTextIgnoringCase(Games(i).Model, name)) return i;
  }
  return -1;
}

TLanguage* TSimulatorFileSystem::CurrentLanguage() const {
  // Without Configuration the index counts as -1, so CurrentLanguage is null and every lookup goes
  // to the base package.
  const int32_t index = Configuration ? Configuration->LanguageIndex : -1;
  if (index < 0 || index >= LanguageCount()) return nullptr;
  return languages_[static_cast<size_t>(index)].get();
}

bool TSimulatorFileSystem::IsLocalizedFile(std::string_view name) const {
  const TLanguage* language = CurrentLanguage();
  return language != nullptr && language->HasMember(name);
}

TZipFile& TSimulatorFileSystem::PackageOf(std::string_view name) const {
  // CurrentLanguage is non-null whenever IsLocalizedFile is true, so this dereference follows that
  // test.
  return IsLocalizedFile(name) ? CurrentLanguage()->Archive() : *basePackage_;
}

Bitmap TSimulatorFileSystem::LoadGraphic(std::string_view name) const { return LoadGraphicFrom(PackageOf(name), name); }

void TSimulatorFileSystem::LoadWave(std::string_view name, Wave& wave) const { LoadWaveFrom(PackageOf(name), name, wave); }

void TSimulatorFileSystem::LoadStrings(std::string_view name, TSimulatorStrings& strings) const {
  // The localized table is loaded first, and the base table is appended after it.
  strings.Clear();
  if (IsLocalizedFile(name)) {
    TMemoryStream stream;
    LoadFile(CurrentLanguage()->Archive(), name, stream);
    strings.LoadFromStream(stream);
  }
  TMemoryStream stream;
  LoadFile(*basePackage_, name, stream);
  TSimulatorStrings base;
  base.LoadFromStream(stream);
  // Instruction texts are hidden in the base copy only, so they come from the current language
  // alone.
  base.HideInstructionTexts();
  strings.Append(base);
}

void TSimulatorFileSystem::SetLanguage(int32_t index) {
  // The index is stored unchecked; one past the list makes CurrentLanguage null, and strings then
  // come from the base package only.
  if (Configuration) Configuration->LanguageIndex = index;
  // Created on the first call and refilled on later ones.
  if (!SimulatorStrings) SimulatorStrings = std::make_unique<TSimulatorStrings>();
  LoadStrings("Strings.txt", *SimulatorStrings);
}

}  // namespace lk
