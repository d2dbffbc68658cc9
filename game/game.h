// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// One running game on the host side: the whole game description, the game module copied into its cache slot
// and loaded, the 10 ms game timer and the game's sounds.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/face_layout.h"
#include "game/game_module.h"
#include "game/game_records.h"
#include "game/lcd_look.h"
#include "game/lcd_response.h"
#include "game/module_trust.h"
#include "platform/periodic_timer.h"
#include "platform/wave_list.h"
#include "shell/simulator_timer.h"
#include "storage/game_description.h"
#include "storage/program_folders.h"
#include "storage/zip_file.h"

namespace lk {

// The button masks of one tick.
struct TTickButtons {
  uint32_t Key = 0;      // from the keyboard (and automatic play)
  uint32_t Held = 0;     // device buttons held with the mouse
  uint32_t OneShot = 0;  // the Game A and Game B page buttons
  int32_t Automatic = 0;  // what Automatic answered
};

// What a game needs of the program around it.
struct TGameHost {
  TProgramFolders Folders;  // the module cache and the trusted-module lists
  std::function<std::unique_ptr<PeriodicTimer>()> CreateTimer;
  // Asked before a module on neither trusted list is loaded; without it such a module is refused.
  TrustQuestion AskTrust;
};

// The description from field 10 on (faces, sounds, segments, buttons) is the game's own; fields 1 to 9 are held
// by its game list entry.
class TGame : public DescriptionBody {
 public:
  // Reads the description, copies the module into a free cache slot, checks it against the trusted lists,
  // loads and initializes it, and creates the stopped timer. Null when the user refuses an untrusted module
  // (the log says so; the caller goes back to the game selection). A damaged description throws
  // EStorageError; the failures of the module binding end the program. Needs Log and Configuration.
  static std::unique_ptr<TGame> Create(TZipFile& package, const TGameHost& host);
  // The timer stops and goes first, so no tick reaches the module; then Finalize and the library is released.
  ~TGame();
  TGame(const TGame&) = delete;
  TGame& operator=(const TGame&) = delete;

  // One tick's calls into the module, as the settings ask and in this order: SetTime (hours, minutes) when
  // SystemTime is on, ZeroMiss when GodMode is on, Automatic when AutomaticMode is on (its mask is kept in
  // buttons.Automatic and added to buttons.Key), then Iterate with Held | Key | OneShot over the segment buffer
  // (sized to the segments first, contents kept), then PlaySound with the code it returned (kept in sound).
  // After Iterate, ReportPlay (when the module has it): a game that has just ended sets a record when it is
  // among the best ten of its mode and no help (CheatMode, GodMode, AutomaticMode) was on during it.
  void TickModule(TTickButtons& buttons, std::vector<uint8_t>& segmentBuffer, int32_t& sound, int32_t hours,
                  int32_t minutes, WaveList& sounds);

  // Resume. ResumeSavedGame restores the device this game's player left, with the segments as they were lit,
  // when the module has the state exports, the saved game is whole, was saved by this very module file and the
  // module takes it; otherwise (logged) the device stays fresh. SaveGame keeps the device as it is now, when it
  // has run since it was restored or last saved; nothing is written for a module without the state exports.
  bool ResumeSavedGame(std::vector<uint8_t>& segmentBuffer);
  void SaveGame(const std::vector<uint8_t>& segmentBuffer);
  // The records kept for this game, and what the device plays now (after the latest tick or restore).
  const GameRecords& Records() const { return records_; }
  const PlayReport& Play() const { return play_; }

  void CallIterate(uint32_t buttons, int32_t count, uint8_t* segments, int32_t& sound) {
    module_->CallIterate(buttons, count, segments, sound);
  }
  void CallSetTime(int32_t hours, int32_t minutes) { module_->CallSetTime(hours, minutes); }
  void CallZeroMiss() { module_->CallZeroMiss(); }
  void CallAutomatic(int32_t& buttons) { module_->CallAutomatic(buttons); }

  // Refills the list with the description's sounds, in order, and sets their WaveIndex.
  void LoadSounds(WaveList& list);
  // Every sound whose Index is code, at SoundVolume; nothing while SoundInGame is off.
  void PlaySound(WaveList& list, int32_t code);
  // The height in surface pixels of the face drawn across the full width of a surface of that height.
  int32_t FacePixelHeight(int32_t surfaceHeight) const;

  TZipFile& Package;
  std::unique_ptr<TSimulatorTimer> GameTimer;
  int32_t Face1Index = -1;
  int32_t Face2Index = -1;
  // The Real look's pictures, made with the segment pictures, and where each segment's ink has got to.
  LcdLook Look;
  LcdResponse Response;
  // Where the face pictures were made for: the whole device, or zoomed onto the LCD.
  FaceLayout Layout;

  // The module's cache file, "<CacheFolder><n>.so".
  const std::string& ModulePath() const { return module_->Path(); }

 private:
  TGame(TZipFile& package, const TGameHost& host);
  // Copies the module into a free cache slot, checks it against the trusted lists, loads and initializes it.
  void LoadModule(const DescriptionHead& head, const TGameHost& host);
  struct Refused {};
  // Watches ReportPlay's answers for the end of a game worth a record.
  void FollowPlay(const PlayReport& now, bool helped);

  std::unique_ptr<TGameModule> module_;
  std::string moduleDigest_;  // SHA-256 of the module file
  std::string savedGamePath_;
  std::string recordsPath_;
  GameRecords records_;
  PlayReport play_;
  bool helped_ = false;  // help was on at some tick of the game in play
  bool ranSinceSave_ = false;
};

// Whether any help is on that keeps a score from the records: cheat mode, no misses or automatic play.
bool PlayerHelped();

}  // namespace lk
