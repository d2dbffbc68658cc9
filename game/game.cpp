#include "game/game.h"

#include <algorithm>
#include <vector>

#include "base/log.h"
#include "config/configuration.h"
#include "storage/compact_reader.h"
#include "storage/file_system.h"
#include "storage/resource_limits.h"
#include "storage/simulator_strings.h"
#include "storage/storage_error.h"
#include "storage/text_rules.h"

namespace lk {

namespace {

// The fewest bytes one entry of each array takes in the description: a count beyond what the rest of the
// description could hold is damage, refused before anything is allocated for it.
constexpr size_t kSoundBytes = 2 + 1;
constexpr size_t kSegmentBytes = 5 * 2 + 1;
constexpr size_t kButtonBytes = 5 * 2;

size_t ReadCount(TVeCompactReader& reader, const TMemoryStream& stream, std::string_view group, int32_t minimum,
                 size_t entryBytes) {
  const int32_t count = reader.ReadInteger("Count", 0);
  if (count < minimum || static_cast<size_t>(count) > stream.Remaining() / entryBytes)
    throw EStorageError("Damaged game description: " + std::string(group) + " count " + std::to_string(count));
  return static_cast<size_t>(count);
}

// Extracts the module member into memory; the name is the member's in any failure message.
std::vector<uint8_t> ExtractModuleBytes(TZipFile& package, const std::string& memberName) {
  TMemoryStream stream;
  try {
    package.ExtractFile(memberName, stream, MaxModuleMemberSize);
  } catch (const std::exception&) {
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
  std::vector<std::string> names;
  Package.ReadFileNames(names);
  const auto description =
      std::find_if(names.begin(), names.end(), [](const std::string& name) { return UpperExtension(name) == ".CFG"; });
  if (description == names.end()) Log->Fatal("Cannot find config file in zip-file");

  TMemoryStream stream;
  TSimulatorFileSystem::LoadFile(Package, *description, stream);
  try {
    ReadDescription(stream, host);
  } catch (const EStorageError& failure) {
    // Which member and which check, for the caller's message.
    throw EStorageError("Game description " + *description + ": " + failure.what());
  }
  GameTimer = std::make_unique<TSimulatorTimer>(host.CreateTimer());
  GameTimer->SetInterval(10);
  GameTimer->SetResolution(10);
}

void TGame::ReadDescription(TMemoryStream& stream, const TGameHost& host) {
  TVeCompactReader reader(stream);

  const std::string plugin = reader.ReadShortString("Plugin", "");
  // The texts come before the module is loaded: the trust question names the game.
  const std::string name = reader.ReadShortString("Name", "");
  for (const char* key : {"Model", "Series", "Manufacturer", "Year", "SimilarTo", "Photographer", "Programmer"})
    reader.ReadShortString(key, "");

  // ExtractModule: a slot first, so the file written is one no other copy of the program is using.
  std::string whyNoSlot;
  std::unique_ptr<TModuleSlot> slot = TModuleSlot::Take(host.Folders.CacheFolder, &whyNoSlot);
  if (!slot && !whyNoSlot.empty()) Log->Fatal("Cannot extracting plugin-file " + plugin + "\r" + whyNoSlot);
  if (!slot) Log->Fatal("Cannot extracting plugin-file (no rooms) " + plugin);
  Log->Write("Extracting plugin-file " + plugin);
  const std::vector<uint8_t> moduleBytes = ExtractModuleBytes(Package, plugin);
  if (!TModuleTrust(host.Folders, host.AskTrust).Approve(moduleBytes, plugin, GetString(name)))
    throw Refused{};
  try {
    slot->Write(moduleBytes);
  } catch (const std::exception&) {
    Log->Fatal("Cannot extracting plugin-file " + slot->FileName());
  }
  module_ = std::make_unique<TGameModule>(std::move(slot), GetString(name));

  reader.BeginGroup("Bitmaps");
  Bitmap1 = reader.ReadShortString("Bitmap1", "");
  Bitmap2 = reader.ReadShortString("Bitmap2", "");
  FaceLeft = reader.ReadWord("Left", 0);
  FaceTop = reader.ReadWord("Top", 0);
  FaceWidth = reader.ReadWord("Width", 0);
  FaceHeight = reader.ReadWord("Height", 0);
  reader.EndGroup("Bitmaps");
  // Every position on the screen is divided by the face's width.
  if (FaceWidth == 0) throw EStorageError("Damaged game description: face width 0");

  reader.BeginGroup("Sounds");
  Sounds.resize(ReadCount(reader, stream, "Sounds", 0, kSoundBytes));
  for (size_t i = 0; i < Sounds.size(); ++i) {
    reader.BeginGroup(std::to_string(i));
    Sounds[i].Index = reader.ReadWord("Index", 0);
    Sounds[i].Name = reader.ReadShortString("Name", "");
    reader.EndGroup(std::to_string(i));
  }
  reader.EndGroup("Sounds");

  reader.BeginGroup("Segments");
  Segments.resize(ReadCount(reader, stream, "Segments", 1, kSegmentBytes));
  for (size_t i = 0; i < Segments.size(); ++i) {
    reader.BeginGroup(std::to_string(i));
    _TSegment& segment = Segments[i];
    segment.Index = reader.ReadWord("Index", 0);
    segment.Left = reader.ReadWord("Left", 0);
    segment.Top = reader.ReadWord("Top", 0);
    segment.Width = reader.ReadWord("Width", 0);
    segment.Height = reader.ReadWord("Height", 0);
    segment.Name = reader.ReadShortString("Name", "");
    reader.EndGroup(std::to_string(i));
  }
  reader.EndGroup("Segments");

  reader.BeginGroup("Buttons");
  Buttons.resize(ReadCount(reader, stream, "Buttons", 0, kButtonBytes));
  for (size_t i = 0; i < Buttons.size(); ++i) {
    reader.BeginGroup(std::to_string(i));
    _TButton& button = Buttons[i];
    button.Index = reader.ReadWord("Index", 0);
    button.Left = reader.ReadWord("Left", 0);
    button.Top = reader.ReadWord("Top", 0);
    button.Width = reader.ReadWord("Width", 0);
    button.Height = reader.ReadWord("Height", 0);
    reader.EndGroup(std::to_string(i));
  }
  reader.EndGroup("Buttons");

}

TGame::~TGame() {
  GameTimer.reset();
  module_.reset();
}

void TGame::TickModule(TTickButtons& buttons, std::vector<uint8_t>& segmentBuffer, int32_t& sound, int32_t hours,
                       int32_t minutes, WaveList& sounds) {
  segmentBuffer.resize(Segments.size());
  if (Configuration->SystemTime) CallSetTime(hours, minutes);
  if (Configuration->GodMode) CallZeroMiss();
  if (Configuration->AutomaticMode) {
    CallAutomatic(buttons.Automatic);
    buttons.Key |= static_cast<uint32_t>(buttons.Automatic);
  }
  CallIterate(buttons.Held | buttons.Key | buttons.OneShot, static_cast<int32_t>(segmentBuffer.size()),
              segmentBuffer.data(), sound);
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
  return static_cast<int32_t>(int64_t{FaceHeight} * 640 * surfaceHeight / (int64_t{FaceWidth} * 480));
}

}  // namespace lk
