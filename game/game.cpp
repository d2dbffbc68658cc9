// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "game/game.h"

#include <vector>

#include "base/log.h"
#include "config/configuration.h"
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
  if (tick.automatic) {
    buttons.Automatic = tick.automaticMask;
    buttons.Key |= static_cast<uint32_t>(tick.automaticMask);
  }
  PlaySound(sounds, sound);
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
