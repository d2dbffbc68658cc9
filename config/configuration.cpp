// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "config/configuration.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <span>
#include <sstream>

#include "base/log.h"
#include "base/safe_file.h"
#include "config/device_keys.h"
#include "config/text_reader.h"
#include "config/text_writer.h"

namespace lk {

std::unique_ptr<TSimulatorConfiguration> Configuration;

namespace {

// A settings file is about a kilobyte; anything far larger is not one and is not read into memory.
constexpr std::uintmax_t MaxSettingsFileSize = 1024 * 1024;

}  // namespace

// The path must end with "/": "app/" gives "app/Base/LKConfig.cfg".
std::string SettingsFileName(const std::string& applicationPath) { return applicationPath + "Base/LKConfig.cfg"; }

TSimulatorConfiguration::TSimulatorConfiguration(std::string fileName) : fileName_(std::move(fileName)) {}

// The one list of settings, in file order (the device keys in the middle, from their table); Load and Save
// both walk it.
template <typename Visitor>
void TSimulatorConfiguration::VisitSettings(Visitor&& visit) {
  visit("GameIndex", GameIndex);
  visit("LanguageIndex", LanguageIndex);
  visit("MenuIndex", MenuIndex);
  visit("ScreenWidth", ScreenWidth);
  visit("ScreenHeight", ScreenHeight);
  visit("ScreenDepth", ScreenDepth);
  visit("Fullscreen", Fullscreen);
  visit("SoundVolume", SoundVolume);
  visit("SoundInGame", SoundInGame);
  visit("SoundInMenu", SoundInMenu);
  // Each device key reaches its field through a pointer to member, so the DeviceKeys table alone
  // decides which field a file key reads and writes.
  for (const DeviceKey& key : DeviceKeys) visit(key.fileKey, this->*key.setting);
  visit("ShowFramePerSecond", ShowFramePerSecond);
  visit("HighQualityScaling", HighQualityScaling);
  visit("SyncEveryFrame", SyncEveryFrame);
  visit("SystemTime", SystemTime);
  visit("CheatMode", CheatMode);
  visit("GodMode", GodMode);
  visit("AutomaticMode", AutomaticMode);
  visit("LcdLook", LcdLook);
  visit("LcdZoom", LcdZoom);
}

namespace {

// Reads every setting with its current value as the fallback, so a setting the file lacks keeps
// what it had.
struct SettingReader {
  TEmulatorTextReader& reader;
  int named = 0;  // settings the file has a value line for
  void operator()(const char* name, int32_t& value) {
    Count(name);
    value = reader.ReadInteger(name, value);
  }
  void operator()(const char* name, bool& value) {
    Count(name);
    value = reader.ReadBoolean(name, value);
  }
  void operator()(const char* name, TShortCut& value) {
    Count(name);
    const TShortCut read = TextToShortCut(reader.ReadString(name, ShortCutToText(value)));
    // A result of 0 is not stored, so the shortcut keeps its current value.
    if (read != 0) value = read;
  }
  void Count(const char* name) {
    // A setting counts only when the root group has an item of that name that carries a value.
    const TEmulatorGroupItem* item = reader.Root().Find(name);
    if (item != nullptr && item->Value()) ++named;
  }
};

// An empty text counts as blank too, since it has no character other than whitespace.
bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

struct SettingWriter {
  TEmulatorWriter& writer;
  void operator()(const char* name, int32_t value) { writer.WriteInteger(name, value); }
  void operator()(const char* name, bool value) { writer.WriteBoolean(name, value); }
  void operator()(const char* name, TShortCut value) { writer.WriteString(name, ShortCutToText(value)); }
};

}  // namespace

void TSimulatorConfiguration::Load() {
  Log->Write("Read configuration file " + fileName_);
  std::error_code error;
  // symlink_status does not follow a link, so a link at the file's name counts as present and goes
  // on to reading; a status error is taken as a missing file.
  if (!std::filesystem::exists(std::filesystem::symlink_status(fileName_, error))) {
    Log->Write("Configuration file " + fileName_ + " not found. Recreated");
    return;
  }
  std::string problem;
  try {
    const std::string content = ReadWholeFile(fileName_, MaxSettingsFileSize);
    std::istringstream stream(content);
    TEmulatorGroupTextReader reader(stream);
    SettingReader visitor{reader};
    VisitSettings(visitor);
    // A file with text but no setting is unreadable, while an empty or whitespace-only file just
    // leaves the defaults.
    if (visitor.named == 0 && !IsBlank(content)) problem = "it names no setting";
  } catch (const std::exception& failure) {
    problem = failure.what();
  }
  if (!problem.empty()) {
    KeepUnreadableFile(problem);
    return;
  }
  // Only these two pages exist; any other value would leave the intro with nowhere to go.
  if (MenuIndex != 0 && MenuIndex != 1) MenuIndex = 0;
  // A default-constructed configuration gives kLcdLookReal here.
  if (LcdLook != kLcdLookPlain && LcdLook != kLcdLookReal) LcdLook = TSimulatorConfiguration().LcdLook;
}

void TSimulatorConfiguration::KeepUnreadableFile(const std::string& problem) {
  // The file is written at exit: what the user had is moved aside first, never overwritten.
  const std::string kept = fileName_ + ".bad";
  // Log->Fatal comes only when the file can be neither read nor moved aside, and the problem is
  // logged first.
  if (std::rename(fileName_.c_str(), kept.c_str()) != 0) {
    Log->Write(problem);
    Log->Fatal("Cannot read configuration file " + fileName_);
  }
  Log->Write("Configuration file " + fileName_ + " cannot be read (" + problem + "). Kept as " + kept +
             ", defaults used");
}

void TSimulatorConfiguration::Save() {
  Log->Write("Write configuration file " + fileName_);
  std::string reason;
  try {
    std::ostringstream content;
    TEmulatorTextWriter writer(content);
    // The copy, not this object, is written, so values set only for this run stay out of the file.
    ForFile().VisitSettings(SettingWriter{writer});
    WriteFileDurably(fileName_, content.str());
    return;
  } catch (const std::exception& failure) {
    reason = failure.what();
  }
  // Reached only when building the text or writing the file threw.
  Log->Fatal("Cannot write configuration file " + fileName_ + "\r" + reason);
}

void TSimulatorConfiguration::Apply() {
  // Without an attached display nothing is applied.
  if (Display == nullptr) return;
  Display->SetDisplayMode(ScreenWidth, ScreenHeight, ScreenDepth);
  Display->SetSurfaceSize(ScreenWidth, ScreenHeight);
  Display->SetWaitForVerticalBlank(SyncEveryFrame);
  Display->SetExclusiveFullscreen(Fullscreen);
}

// The variant keeps each value's type, so a bool and an int32_t never compare equal.
std::map<std::string, TSimulatorConfiguration::SettingValue> TSimulatorConfiguration::Values() {
  std::map<std::string, SettingValue> values;
  VisitSettings([&values](const char* name, auto& value) { values.emplace(name, SettingValue(value)); });
  return values;
}

void TSimulatorConfiguration::SetForThisRun(const std::function<void(TSimulatorConfiguration&)>& change) {
  const std::map<std::string, SettingValue> before = Values();
  change(*this);
  for (const auto& [name, value] : Values()) {
    // Only settings the change actually altered are recorded; a setting the change leaves
    // untouched keeps any earlier record.
    if (value == before.at(name)) continue;
    // A second change of the same setting keeps the file's value from before the first.
    const auto earlier = runValues_.find(name);
    // Example: Fullscreen is true in the file, and a change sets false, then a second change sets
    // it to false again after the user toggled it; the record stays file true, since the first
    // change's file value wins.
    const SettingValue file = earlier != runValues_.end() ? earlier->second.file : before.at(name);
    runValues_[name] = RunValue{file, value};
  }
}

TSimulatorConfiguration TSimulatorConfiguration::ForFile() const {
  TSimulatorConfiguration copy = *this;
  copy.VisitSettings([this](const char* name, auto& value) {
    const auto run = runValues_.find(name);
    // Example: the file has ScreenWidth 1024 and the run set 800; while it is still 800 the file
    // gets 1024, but if the user picked 1280 the file gets 1280.
    if (run == runValues_.end() || !(SettingValue(value) == run->second.run)) return;
    // The record came from this same field, so the variant holds the field's own type and std::get
    // finds it.
    value = std::get<std::remove_reference_t<decltype(value)>>(run->second.file);
  });
  return copy;
}

}  // namespace lk
