#include "config/configuration.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "config/text_reader.h"
#include "config/text_writer.h"
#include "shell/log.h"

namespace lk {

std::unique_ptr<TSimulatorConfiguration> Configuration;

namespace {

// A settings file is about a kilobyte; anything far larger is not one and is not read into memory.
constexpr std::uintmax_t MaxSettingsFileSize = 1024 * 1024;

// Writes all bytes to a new file and forces them to disk before it is closed.
bool WriteWholeFile(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  size_t written = 0;
  bool ok = true;
  while (ok && written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n > 0) {
      written += static_cast<size_t>(n);
    } else if (n < 0 && errno != EINTR) {
      ok = false;
    }
  }
  ok = ok && ::fsync(fd) == 0;
  return ::close(fd) == 0 && ok;
}

}  // namespace

std::string SettingsFileName(const std::string& applicationPath) { return applicationPath + "Base/LKConfig.cfg"; }

TSimulatorConfiguration::TSimulatorConfiguration(std::string fileName) : fileName_(std::move(fileName)) {}

// The one list of settings, in file order; Load and Save both walk it.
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
  visit("GameAShortCut", GameAShortCut);
  visit("GameBShortCut", GameBShortCut);
  visit("TimeShortCut", TimeShortCut);
  visit("AlarmShortCut", AlarmShortCut);
  visit("ResetShortCut", ResetShortCut);
  visit("LeftShortCut", LeftShortCut);
  visit("RightShortCut", RightShortCut);
  visit("UpLeftShortCut", UpLeftShortCut);
  visit("UpRightShortCut", UpRightShortCut);
  visit("DownLeftShortCut", DownLeftShortCut);
  visit("DownRightShortCut", DownRightShortCut);
  visit("GameABShortCut", GameABShortCut);
  visit("UpShortCut", UpShortCut);
  visit("DownShortCut", DownShortCut);
  visit("FireShortCut", FireShortCut);
  visit("ShowFramePerSecond", ShowFramePerSecond);
  visit("HighQualityScaling", HighQualityScaling);
  visit("SyncEveryFrame", SyncEveryFrame);
  visit("SystemTime", SystemTime);
  visit("CheatMode", CheatMode);
  visit("GodMode", GodMode);
  visit("AutomaticMode", AutomaticMode);
}

namespace {

struct SettingReader {
  TEmulatorReader& reader;
  void operator()(const char* name, int32_t& value) { value = reader.ReadInteger(name, value); }
  void operator()(const char* name, bool& value) { value = reader.ReadBoolean(name, value); }
  void operator()(const char* name, TShortCut& value) {
    const TShortCut read = TextToShortCut(reader.ReadString(name, ShortCutToText(value)));
    if (read != 0) value = read;
  }
};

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
  if (!std::filesystem::exists(fileName_, error)) {
    Log->Write("Configuration file " + fileName_ + " not found. Recreated");
    return;
  }
  try {
    const std::uintmax_t size = std::filesystem::file_size(fileName_);
    std::ifstream file(fileName_, std::ios::binary);
    if (!file || size > MaxSettingsFileSize) throw std::ios_base::failure("unreadable");
    TEmulatorGroupTextReader reader(file);
    VisitSettings(SettingReader{reader});
  } catch (const std::exception&) {
    Log->Fatal("Cannot read configuration file " + fileName_);
  }
}

void TSimulatorConfiguration::Save() {
  Log->Write("Write configuration file " + fileName_);
  const std::string temporary = fileName_ + ".tmp";
  try {
    std::ostringstream content;
    TEmulatorTextWriter writer(content);
    ForFile().VisitSettings(SettingWriter{writer});
    if (WriteWholeFile(temporary, content.str()) && std::rename(temporary.c_str(), fileName_.c_str()) == 0) return;
  } catch (const std::exception&) {
  }
  std::error_code ignored;
  std::filesystem::remove(temporary, ignored);
  Log->Fatal("Cannot write configuration file " + fileName_);
}

void TSimulatorConfiguration::Apply() {
  if (Display == nullptr) return;
  Display->SetDisplayMode(ScreenWidth, ScreenHeight, ScreenDepth);
  Display->SetSurfaceSize(ScreenWidth, ScreenHeight);
  Display->SetWaitForVerticalBlank(SyncEveryFrame);
  Display->SetExclusiveFullscreen(Fullscreen);
}

std::map<std::string, TSimulatorConfiguration::SettingValue> TSimulatorConfiguration::Values() {
  std::map<std::string, SettingValue> values;
  VisitSettings([&values](const char* name, auto& value) { values.emplace(name, SettingValue(value)); });
  return values;
}

void TSimulatorConfiguration::SetForThisRun(const std::function<void(TSimulatorConfiguration&)>& change) {
  const std::map<std::string, SettingValue> before = Values();
  change(*this);
  for (const auto& [name, value] : Values()) {
    if (value == before.at(name)) continue;
    // A second change of the same setting keeps the file's value from before the first.
    const auto earlier = runValues_.find(name);
    const SettingValue file = earlier != runValues_.end() ? earlier->second.file : before.at(name);
    runValues_[name] = RunValue{file, value};
  }
}

TSimulatorConfiguration TSimulatorConfiguration::ForFile() const {
  TSimulatorConfiguration copy = *this;
  copy.VisitSettings([this](const char* name, auto& value) {
    const auto run = runValues_.find(name);
    if (run == runValues_.end() || !(SettingValue(value) == run->second.run)) return;
    value = std::get<std::remove_reference_t<decltype(value)>>(run->second.file);
  });
  return copy;
}

}  // namespace lk
