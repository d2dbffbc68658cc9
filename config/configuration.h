// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Every user setting, read from and written to the settings file "LKConfig.cfg" in the Base folder.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "config/display_settings.h"
#include "config/shortcut.h"

namespace lk {

// The two looks of the game's LCD (`LcdLook`): Plain draws the segments in their own ink and nothing else; Real
// adds the glass's shadows, the crystal's response and the faint unlit segments.
inline constexpr int32_t kLcdLookPlain = 0;
inline constexpr int32_t kLcdLookReal = 1;

// The settings file below the application's folder (which ends with "/").
std::string SettingsFileName(const std::string& applicationPath);

class TSimulatorConfiguration {
 public:
  // Defaults everywhere, no display. Load and Save use fileName.
  explicit TSimulatorConfiguration(std::string fileName = {});

  // Reads the file; a missing file keeps the defaults (with a log line). A file that cannot be read (not a
  // regular file, too large, groups nested too deep, no setting named at all) is renamed to "<file>.bad"
  // with a log line and the defaults stay; when even that fails, Log->Fatal. A MenuIndex other than 0 or 1
  // becomes 0. Line ends may be CR LF, LF or CR. Needs Log.
  void Load();
  // Writes the file through a temporary file beside it and a rename, so the old file stays whole until
  // the new one is complete. Failure ends the program through Log->Fatal. Needs Log.
  void Save();
  // Hands the display settings to the display, if one is attached.
  void Apply();
  // Changes settings for this run only (the command line's): Save writes the file's own value of each setting
  // the change set, for as long as the setting still holds the value the change gave it.
  void SetForThisRun(const std::function<void(TSimulatorConfiguration&)>& change);

  const std::string& FileName() const { return fileName_; }

  TDisplaySettingsTarget* Display = nullptr;  // not owned

  int32_t GameIndex = 0;
  int32_t LanguageIndex = 0;
  int32_t MenuIndex = 0;
  int32_t ScreenWidth = 1024;
  int32_t ScreenHeight = 768;
  int32_t ScreenDepth = 32;
  bool Fullscreen = true;
  int32_t SoundVolume = 100;
  bool SoundInGame = true;
  bool SoundInMenu = true;
  TShortCut GameAShortCut = 'A';
  TShortCut GameBShortCut = 'B';
  TShortCut TimeShortCut = 'T';
  TShortCut AlarmShortCut = CtrlModifier | 'L';
  TShortCut ResetShortCut = CtrlModifier | 'R';
  TShortCut LeftShortCut = 37;
  TShortCut RightShortCut = 39;
  TShortCut UpLeftShortCut = 36;
  TShortCut UpRightShortCut = 33;
  TShortCut DownLeftShortCut = 35;
  TShortCut DownRightShortCut = 34;
  TShortCut GameABShortCut = 'C';
  TShortCut UpShortCut = 38;
  TShortCut DownShortCut = 40;
  TShortCut FireShortCut = 32;
  bool ShowFramePerSecond = false;
  bool HighQualityScaling = true;
  bool SyncEveryFrame = true;
  bool SystemTime = false;
  bool CheatMode = false;
  bool GodMode = false;
  bool AutomaticMode = false;
  int32_t LcdLook = kLcdLookReal;   // a value other than the two looks is read as this default
  bool LcdZoom = false;             // the game page shows the LCD filling the screen instead of the whole device

 private:
  using SettingValue = std::variant<int32_t, bool, TShortCut>;
  struct RunValue {
    SettingValue file;  // before the change
    SettingValue run;   // what the change set
  };

  template <typename Visitor>
  void VisitSettings(Visitor&& visit);
  std::map<std::string, SettingValue> Values();
  // A copy with the file's own values back where a setting still holds its run value.
  TSimulatorConfiguration ForFile() const;

  void KeepUnreadableFile(const std::string& problem);
  std::string fileName_;
  std::map<std::string, RunValue> runValues_;
};

// The program's settings, created by the main window.
extern std::unique_ptr<TSimulatorConfiguration> Configuration;

}  // namespace lk
