// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "game/game.h"

#include <vector>

#include <filesystem>

#include "base/log.h"
#include "base/safe_file.h"
#include "config/configuration.h"
#include "game/kept_files.h"
#include "game/saved_game.h"
#include "storage/sha256.h"
#include "storage/face_geometry.h"
#include "storage/file_system.h"
#include "storage/resource_limits.h"
#include "storage/simulator_strings.h"
#include "storage/storage_error.h"

namespace lk {

namespace {

// Extracts the module member into memory; the name is the member's in any failure message.
std::vector<uint8_t> ExtractModuleBytes(TZipFile& package, const std::string& memberName) {
  TMemoryStream stream;
  try {
    package.ExtractFile(memberName, stream, MaxModuleMemberSize);
  } catch (const std::exception&) {
    // "Cannot extracting" is the fixed text the log's readers know: not to be corrected.
    Log->Fatal("Cannot extracting plugin-file " + memberName);
  }
  return std::move(stream.Bytes());
}

}  // namespace

bool PlayerHelped() {
  return Configuration && (Configuration->CheatMode || Configuration->GodMode || Configuration->AutomaticMode);
}

std::unique_ptr<TGame> TGame::Create(TZipFile& package, const TGameHost& host) {
  try {
    return std::unique_ptr<TGame>(new TGame(package, host));
  } catch (const Refused&) {
    return nullptr;
  }
}

TGame::TGame(TZipFile& package, const TGameHost& host) : Package(package) {
  TMemoryStream stream;
  const std::string member = LoadDescriptionMember(Package, stream);
  try {
    DescriptionReader reader(stream);
    // The module runs before the rest of the description is read.
    LoadModule(reader.ReadHead(), host);
    static_cast<DescriptionBody&>(*this) = reader.ReadBody();
    // What lkpack check refuses is not played either (a face of no size divides by zero, a button outside the
    // face cannot be clicked); the first problem is the reason.
    const std::vector<std::string> problems = DescriptionBodyProblems(*this);
    if (!problems.empty()) throw EDescriptionError("Damaged game description: " + problems.front(), problems.front());
  } catch (const EStorageError& failure) {
    // Which member and which check for the caller's message, then the package and why in lkpack check's words.
    const auto* description = dynamic_cast<const EDescriptionError*>(&failure);
    throw PackageError("Game description " + member + ": " + failure.what(), Package.Path(),
                       description != nullptr ? description->Detail() : failure.what());
  }
  GameTimer = std::make_unique<TSimulatorTimer>(host.CreateTimer());
  GameTimer->SetInterval(10);
  GameTimer->SetResolution(10);
}

void TGame::LoadModule(const DescriptionHead& head, const TGameHost& host) {
  const std::string& plugin = head.Plugin;
  // ExtractModule: a slot first, so the file written is one no other copy of the program is using.
  std::string whyNoSlot;
  std::unique_ptr<TModuleSlot> slot = TModuleSlot::Take(host.Folders.CacheFolder, &whyNoSlot);
  // "Cannot extracting" is the fixed text the log's readers know: not to be corrected.
  if (!slot && !whyNoSlot.empty()) Log->Fatal("Cannot extracting plugin-file " + plugin + "\r" + whyNoSlot);
  if (!slot) Log->Fatal("Cannot extracting plugin-file (no rooms) " + plugin);
  Log->Write("Extracting plugin-file " + plugin);
  const std::vector<uint8_t> moduleBytes = ExtractModuleBytes(Package, plugin);
  // The trust question names the game.
  if (!TModuleTrust(host.Folders, host.AskTrust).Approve(moduleBytes, plugin, GetString(head.Name)))
    throw Refused{};
  try {
    slot->Write(moduleBytes);
  } catch (const std::exception&) {
    // "Cannot extracting" is the fixed text the log's readers know: not to be corrected.
    Log->Fatal("Cannot extracting plugin-file " + slot->FileName());
  }
  module_ = std::make_unique<TGameModule>(std::move(slot), GetString(head.Name));
  moduleDigest_ = Sha256Hex(moduleBytes);
  savedGamePath_ = SavedGameFile(host.Folders, Package.Path());
  recordsPath_ = RecordsFile(host.Folders, Package.Path());
  records_ = ReadRecordsFile(recordsPath_);
  play_ = module_->ReportPlay();
}

TGame::~TGame() {
  GameTimer.reset();
  module_.reset();
}

void TGame::TickModule(TTickButtons& buttons, std::vector<uint8_t>& segmentBuffer, int32_t& sound, int32_t hours,
                       int32_t minutes, WaveList& sounds) {
  segmentBuffer.resize(Segments.size());
  // One exchange with the module's process per tick.
  ModuleTick tick;
  tick.setTime = Configuration->SystemTime;
  tick.zeroMiss = Configuration->GodMode;
  tick.automatic = Configuration->AutomaticMode;
  tick.hours = hours;
  tick.minutes = minutes;
  tick.buttons = buttons.Held | buttons.Key | buttons.OneShot;
  module_->Tick(tick, static_cast<int32_t>(segmentBuffer.size()), segmentBuffer.data(), sound);
  ranSinceSave_ = true;
  FollowPlay(tick.play, tick.zeroMiss || tick.automatic || Configuration->CheatMode);
  if (tick.automatic) {
    buttons.Automatic = tick.automaticMask;
    buttons.Key |= static_cast<uint32_t>(tick.automaticMask);
  }
  PlaySound(sounds, sound);
}

void TGame::FollowPlay(const PlayReport& now, bool helped) {
  const bool inPlay = now.game != LUMATIK_PLAY_NONE && !now.ended;
  const bool wasInPlay = play_.game != LUMATIK_PLAY_NONE && !play_.ended;
  // A new game starts without the help of the one before.
  if (inPlay && !wasInPlay) helped_ = false;
  helped_ = helped_ || helped;
  const bool justEnded = now.game != LUMATIK_PLAY_NONE && now.ended && !play_.ended;
  play_ = now;
  if (!justEnded || helped_) return;
  // Another copy of the program may have kept a record since this one read them.
  records_ = ReadRecordsFile(recordsPath_);
  if (records_.Add(now.game, now.score, TodayText())) WriteRecordsFile(recordsPath_, records_);
}

bool TGame::ResumeSavedGame(std::vector<uint8_t>& segmentBuffer) {
  std::error_code missing;
  if (!module_->HasStateExports() || !std::filesystem::exists(savedGamePath_, missing)) return false;
  std::string why;
  std::optional<SavedGame> saved;
  try {
    saved = DecodeSavedGame(ReadWholeFile(savedGamePath_, kMaxSavedGameFile), why);
  } catch (const EFileError& failure) {
    why = failure.what();
  }
  if (saved && saved->moduleDigest != moduleDigest_) {
    saved.reset();
    why = "it was saved by another module file";
  } else if (saved && saved->segments.size() != Segments.size()) {
    why = "it has " + std::to_string(saved->segments.size()) + " segments where the game has " +
          std::to_string(Segments.size());
    saved.reset();
  } else if (saved && !module_->RestoreState(saved->state)) {
    saved.reset();
    why = "the module refused its state";
  }
  if (!saved) {
    Log->Write("Saved game " + savedGamePath_ + " not resumed: " + why + "; the device starts fresh");
    return false;
  }
  segmentBuffer = saved->segments;
  helped_ = saved->cheated;
  play_ = module_->ReportPlay();
  ranSinceSave_ = false;
  Log->Write("Resumed saved game " + savedGamePath_);
  return true;
}

void TGame::SaveGame(const std::vector<uint8_t>& segmentBuffer) {
  if (!module_->HasStateExports() || !ranSinceSave_) return;
  SavedGame saved;
  saved.moduleDigest = moduleDigest_;
  saved.segments = segmentBuffer;
  saved.segments.resize(Segments.size());
  saved.state = module_->SaveState();
  saved.cheated = helped_;
  if (saved.state.empty()) return;
  if (WriteKeptFile(savedGamePath_, EncodeSavedGame(saved), "the game left in play")) ranSinceSave_ = false;
}

void TGame::LoadSounds(WaveList& list) {
  list.Clear();
  for (_TSound& sound : Sounds) {
    Wave wave;
    try {
      TSimulatorFileSystem::LoadWaveFrom(Package, sound.Name, wave);
    } catch (const std::exception&) {
      Log->Fatal("Cannot load sound file " + sound.Name);
    }
    sound.WaveIndex = list.Add(std::move(wave), sound.Name);
  }
}

void TGame::PlaySound(WaveList& list, int32_t code) {
  if (!Configuration->SoundInGame) return;
  for (const _TSound& sound : Sounds) {
    if (sound.Index != code) continue;
    list.SetVolume(sound.WaveIndex, Configuration->SoundVolume * 100 - 10000);
    list.Play(sound.WaveIndex);
  }
}

int32_t TGame::FacePixelHeight(int32_t surfaceHeight) const {
  return lk::FacePixelHeight(FaceWidth, FaceHeight, surfaceHeight);
}

}  // namespace lk
