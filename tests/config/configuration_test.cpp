// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "config/configuration.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "base/log.h"

namespace lk {
namespace {

// Reads in binary mode so that CR LF pairs and any other bytes come back exactly as written, which
// the byte-for-byte comparisons below rely on.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream content;
  content << file.rdbuf();
  return content.str();
}

// The exact text Save is expected to write for a configuration left at its defaults: one "Name =
// value" line per setting, CR LF line ends, shortcuts as quoted key text. Tests compare saved
// files with it byte for byte, so the line order here is the order Save must keep.
const char* const kDefaultFile =
    "GameIndex = 0\r\n"
    "LanguageIndex = 0\r\n"
    "MenuIndex = 0\r\n"
    "ScreenWidth = 1024\r\n"
    "ScreenHeight = 768\r\n"
    "ScreenDepth = 32\r\n"
    "Fullscreen = 1\r\n"
    "SoundVolume = 100\r\n"
    "SoundInGame = 1\r\n"
    "SoundInMenu = 1\r\n"
    "GameAShortCut = \"A\"\r\n"
    "GameBShortCut = \"B\"\r\n"
    "TimeShortCut = \"T\"\r\n"
    "AlarmShortCut = \"Ctrl+L\"\r\n"
    "ResetShortCut = \"Ctrl+R\"\r\n"
    "LeftShortCut = \"Left\"\r\n"
    "RightShortCut = \"Right\"\r\n"
    "UpLeftShortCut = \"Home\"\r\n"
    "UpRightShortCut = \"PgUp\"\r\n"
    "DownLeftShortCut = \"End\"\r\n"
    "DownRightShortCut = \"PgDn\"\r\n"
    "GameABShortCut = \"C\"\r\n"
    "UpShortCut = \"Up\"\r\n"
    "DownShortCut = \"Down\"\r\n"
    "FireShortCut = \"Space\"\r\n"
    "ShowFramePerSecond = 0\r\n"
    "HighQualityScaling = 1\r\n"
    "SyncEveryFrame = 1\r\n"
    "SystemTime = 0\r\n"
    "CheatMode = 0\r\n"
    "GodMode = 0\r\n"
    "AutomaticMode = 0\r\n"
    "LcdLook = 1\r\n"
    "LcdZoom = 0\r\n";

class ConfigurationTest : public ::testing::Test {
 protected:
  // Each test gets its own folder named after the test, so nothing one test leaves can be seen by
  // another; the Base subfolder must exist because SettingsFileName places the file inside it, as
  // the first test checks.
  void SetUp() override {
    folder_ = std::filesystem::path(::testing::TempDir()) /
              ("config_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(folder_ / "Base");
    path_ = SettingsFileName(folder_.string() + "/");
    // The global Log is replaced with one writing into the test folder, so tests can read back
    // what Load and Save report.
    Log = std::make_unique<TVemloLog>((folder_ / "Debug.log").string());
  }
  void TearDown() override {
    // The log is closed before the folder is removed, since its file lives inside that folder.
    Log.reset();
    std::filesystem::remove_all(folder_);
  }
  // Binary mode keeps the given line ends unchanged, which the line-end test relies on.
  void WriteSettings(const std::string& content) { std::ofstream(path_, std::ios::binary) << content; }

  std::filesystem::path folder_;
  std::string path_;
};

TEST_F(ConfigurationTest, DefaultsAreSavedInFileOrder) {
  // SettingsFileName takes the folder with a trailing slash and appends Base/LKConfig.cfg to it.
  EXPECT_EQ(path_, folder_.string() + "/Base/LKConfig.cfg");
  TSimulatorConfiguration config(path_);
  config.Save();
  EXPECT_EQ(ReadFile(path_), kDefaultFile);
  // Only the settings file may remain in Base after a save, so anything written on the way there
  // must be gone.
  for (const auto& entry : std::filesystem::directory_iterator(folder_ / "Base"))
    EXPECT_EQ(entry.path().string(), path_) << "left behind";
}

TEST_F(ConfigurationTest, AMissingFileKeepsTheDefaultsAndSaysSo) {
  TSimulatorConfiguration config(path_);
  config.Load();
  // Load logs the file as recreated yet writes nothing; the file appears only once Save is called.
  EXPECT_FALSE(std::filesystem::exists(path_)) << "written only by Save";
  EXPECT_EQ(config.ScreenWidth, 1024);
  EXPECT_EQ(config.ScreenHeight, 768);
  EXPECT_EQ(config.ScreenDepth, 32);
  EXPECT_TRUE(config.Fullscreen);
  EXPECT_EQ(config.SoundVolume, 100);
  EXPECT_TRUE(config.SoundInGame && config.SoundInMenu);
  EXPECT_NE(ReadFile(Log->FileName()).find("Configuration file " + path_ + " not found. Recreated\r\n"),
            std::string::npos);
}

TEST_F(ConfigurationTest, APartialFileChangesOnlyWhatItNames) {
  struct Case {
    const char* file;
    std::function<void(const TSimulatorConfiguration&)> check;
  };
  // Each case writes a whole new file, so every setting it does not name must keep the
  // constructor's default, never a value from an earlier case.
  const Case cases[] = {
      {"ScreenWidth = 800\r\n",
       [](const TSimulatorConfiguration& c) {
         EXPECT_EQ(c.ScreenWidth, 800);
         EXPECT_EQ(c.ScreenHeight, 768);
         EXPECT_EQ(c.AlarmShortCut, CtrlModifier | 'L');
       }},
      {"Fullscreen = 5\r\nSoundVolume = 250\r\n",
       [](const TSimulatorConfiguration& c) {
         // A nonzero number other than 1 still reads as true, and a volume of 250 is kept as
         // written, with no range check on load.
         EXPECT_TRUE(c.Fullscreen);
         EXPECT_EQ(c.SoundVolume, 250);
       }},
      {"Fullscreen = 0\r\nSoundVolume = loud\r\n",
       [](const TSimulatorConfiguration& c) {
         // "loud" is not an integer, so SoundVolume keeps its default of 100, while the valid
         // Fullscreen line in the same file is still applied.
         EXPECT_FALSE(c.Fullscreen);
         EXPECT_EQ(c.SoundVolume, 100);
       }},
      {"AlarmShortCut = \"ctrl+l\"\r\nResetShortCut = \"^L\"\r\nTimeShortCut = \"F13\"\r\nFireShortCut = \"Nothing\"\r\n",
       [](const TSimulatorConfiguration& c) {
         // The modifier name is read in any case and "^L" is read as Ctrl; 76 is the code of 'L',
         // so both lines give the same shortcut.
         EXPECT_EQ(c.AlarmShortCut, CtrlModifier | 76);
         EXPECT_EQ(c.ResetShortCut, CtrlModifier | 76);
         // "F13" reads as 124, the same code the shortcut tests map to F13.
         EXPECT_EQ(c.TimeShortCut, 124);
         EXPECT_EQ(c.FireShortCut, 32) << "a text naming no key keeps the default";
       }},
      {"", [](const TSimulatorConfiguration& c) { EXPECT_EQ(c.GameAShortCut, 'A'); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // WriteSettings overwrites the same path each round, including with the empty text of the last
    // case.
    WriteSettings(c.file);
    TSimulatorConfiguration config(path_);
    config.Load();
    c.check(config);
  }
}

TEST_F(ConfigurationTest, SavedSettingsReadBack) {
  TSimulatorConfiguration saved(path_);
  saved.GameIndex = 3;
  // A negative index is written and read back unchanged.
  saved.LanguageIndex = -1;
  saved.ScreenWidth = 640;
  saved.Fullscreen = false;
  saved.SoundVolume = 0;
  // A modifier combined with a letter must survive the round trip through its text form.
  saved.UpShortCut = ShiftModifier | 'W';
  saved.DownShortCut = 101;  // keypad 5
  saved.GodMode = true;
  saved.Save();
  TSimulatorConfiguration loaded(path_);
  loaded.Load();
  EXPECT_EQ(loaded.GameIndex, 3);
  EXPECT_EQ(loaded.LanguageIndex, -1);
  EXPECT_EQ(loaded.ScreenWidth, 640);
  EXPECT_FALSE(loaded.Fullscreen);
  EXPECT_EQ(loaded.SoundVolume, 0);
  EXPECT_EQ(loaded.UpShortCut, ShiftModifier | 'W');
  EXPECT_EQ(loaded.DownShortCut, '5') << "the keypad digit comes back as the main digit";
  EXPECT_TRUE(loaded.GodMode);
  // AutomaticMode was never set, so it must come back at its default of false.
  EXPECT_FALSE(loaded.AutomaticMode);
}

// As a full disk does: writing fails with a reason of its own. The limit is just below the size of a saved
// settings file (662 bytes), and above what the log and the captured standard error of the test reach.
void RefuseLargeFiles() {
  // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of killing the
  // process, so Save gets a reason it can report.
  const rlimit none{640, 640};
  ::signal(SIGXFSZ, SIG_IGN);
  ::setrlimit(RLIMIT_FSIZE, &none);
}

TEST_F(ConfigurationTest, AFailedSaveLeavesTheOldFileWholeAndSaysWhy) {
  WriteSettings("ScreenWidth = 800\r\n");
  const std::string path = path_;
  // EXPECT_EXIT runs the block in a child process, so the file-size limit never reaches the test
  // itself. Save is expected to end the child with code 1 and the system's reason on standard
  // error.
  EXPECT_EXIT(
      {
        RefuseLargeFiles();
        TSimulatorConfiguration config(path);
        config.Save();
      },
      ::testing::ExitedWithCode(1), "File too large");
  // The file written before the failed save must still hold exactly its earlier contents.
  EXPECT_EQ(ReadFile(path_), "ScreenWidth = 800\r\n");
  const std::string log = ReadFile(Log->FileName());
  EXPECT_NE(log.find("Error: Cannot write configuration file " + path_ + "\r\n"), std::string::npos) << log;
  EXPECT_NE(log.find("File too large"), std::string::npos) << log;
  for (const auto& entry : std::filesystem::directory_iterator(folder_ / "Base"))
    EXPECT_EQ(entry.path().string(), path_) << "left behind";
}

// The default file with a different line end and ScreenWidth 800.
std::string DefaultFileWith(const std::string& lineEnd) {
  std::string text = kDefaultFile;
  // 18 is the length of "ScreenWidth = 1024", so exactly that text is replaced.
  text.replace(text.find("ScreenWidth = 1024"), 18, "ScreenWidth = 800");
  // The next search starts just past the line end that was put in, so an inserted "\r\n" is never
  // matched again. For "\n", after a replacement at position p the search resumes at p + 1.
  for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + lineEnd.size()))
    text.replace(at, 2, lineEnd);
  return text;
}

TEST_F(ConfigurationTest, EveryLineEndIsReadAndSavingWritesCarriageReturnLineFeed) {
  // Each round loads a file with one line-end style and an Alt+Q alarm, then saves with the alarm
  // set back to Ctrl+L. The saved text must therefore equal the CR LF default text, with only the
  // width changed to 800.
  for (const std::string lineEnd : {"\r\n", "\n", "\r"}) {
    SCOPED_TRACE(lineEnd == "\n" ? "LF" : lineEnd == "\r" ? "CR" : "CR LF");
    std::string file = DefaultFileWith(lineEnd);
    // 24 is the length of the alarm line's name, separator and quoted value.
    file.replace(file.find("AlarmShortCut = \"Ctrl+L\""), 24, "AlarmShortCut = \"Alt+Q\"");
    WriteSettings(file);
    TSimulatorConfiguration config(path_);
    config.Load();
    EXPECT_EQ(config.ScreenWidth, 800);
    EXPECT_EQ(config.AlarmShortCut, AltModifier | 'Q');
    EXPECT_EQ(config.AutomaticMode, false);
    config.AlarmShortCut = CtrlModifier | 'L';
    config.Save();
    EXPECT_EQ(ReadFile(path_), DefaultFileWith("\r\n"));
    // A file that was read without trouble must not be moved aside as .bad.
    EXPECT_FALSE(std::filesystem::exists(path_ + ".bad"));
  }
}

TEST_F(ConfigurationTest, MenuIndexOutsideTheTwoPagesBecomesZero) {
  const struct {
    const char* value;
    int32_t expected;
  } cases[] = {{"0", 0}, {"1", 1}, {"2", 0}, {"-1", 0}, {"2147483647", 0}, {"none", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // The ScreenWidth line after MenuIndex shows that an out-of-range or non-numeric value does
    // not stop the lines after it from being read. "2", "-1" and "2147483647" all fall outside 0
    // and 1, so they give 0.
    WriteSettings(std::string("MenuIndex = ") + c.value + "\r\nScreenWidth = 800\r\n");
    TSimulatorConfiguration config(path_);
    config.Load();
    EXPECT_EQ(config.MenuIndex, c.expected);
    EXPECT_EQ(config.ScreenWidth, 800);
  }
}

// Real is the look of a new settings file, and of a file whose look is neither of the two.
TEST_F(ConfigurationTest, LcdLookRoundTripsAndAnUnknownLookIsReal) {
  // A newly built configuration already has the real look, before any Load.
  EXPECT_EQ(TSimulatorConfiguration(path_).LcdLook, kLcdLookReal);
  const struct {
    const char* value;
    int32_t expected;
  } cases[] = {
      {"0", kLcdLookPlain}, {"1", kLcdLookReal}, {"2", kLcdLookReal}, {"-1", kLcdLookReal}, {"plain", kLcdLookReal}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // Only "0" gives the plain look. "2", "-1" and the word "plain" all give real.
    WriteSettings(std::string("LcdLook = ") + c.value + "\r\nScreenWidth = 800\r\n");
    TSimulatorConfiguration config(path_);
    config.Load();
    EXPECT_EQ(config.LcdLook, c.expected);
    EXPECT_EQ(config.ScreenWidth, 800);
  }
  TSimulatorConfiguration saved(path_);
  saved.LcdLook = kLcdLookPlain;
  saved.LcdZoom = true;
  saved.Save();
  // Save writes LcdLook as a number and LcdZoom as 0 or 1, on adjacent lines, in the order
  // kDefaultFile shows.
  EXPECT_NE(ReadFile(path_).find("LcdLook = 0\r\nLcdZoom = 1\r\n"), std::string::npos);
  TSimulatorConfiguration loaded(path_);
  loaded.Load();
  EXPECT_EQ(loaded.LcdLook, kLcdLookPlain);
  EXPECT_TRUE(loaded.LcdZoom);
}

// Builds one valid line followed by depth groups that are opened and never closed, so Load fails
// on nesting depth.
std::string NestedGroups(int depth) {
  std::string text = "ScreenWidth = 800\r\n";
  for (int i = 0; i < depth; ++i) text += "group G\r\n";
  return text;
}

TEST_F(ConfigurationTest, AnUnreadableFileIsKeptAsBadAndTheDefaultsAreUsed) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
    std::string reason;  // in the log line
  };
  // Each case plants something at the settings path that Load cannot use. The reason string must
  // appear inside the parentheses of the logged line.
  const Case cases[] = {
      {"garbage", [](const std::string& p) { std::ofstream(p, std::ios::binary) << std::string("\x00\x01\xFFzz", 5); },
       "it names no setting"},
      {"deep groups", [](const std::string& p) { std::ofstream(p, std::ios::binary) << NestedGroups(100000); },
       "Groups nested deeper than 64 levels"},
      {"too large",
       [](const std::string& p) { std::ofstream(p, std::ios::binary) << std::string(2 * 1024 * 1024, ' '); },
       "file too large"},
      {"folder", [](const std::string& p) { std::filesystem::create_directories(p); }, "not a regular file"},
      {"FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }, "not a regular file"},
      {"dangling link", [](const std::string& p) { std::filesystem::create_symlink("nowhere", p); }, "No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each round starts with nothing at the settings path or at .bad. remove_all is needed because
    // the folder case leaves a folder named .bad behind.
    std::filesystem::remove_all(path_ + ".bad");
    std::filesystem::remove(path_);
    c.make(path_);
    // symlink_status does not follow links, so the dangling link is seen as a link. The checks
    // below then show that the entry itself, of whatever type, was renamed to .bad.
    const auto before = std::filesystem::symlink_status(path_).type();
    TSimulatorConfiguration config(path_);
    config.Load();
    EXPECT_EQ(config.ScreenWidth, 1024);
    // After Load, nothing may remain at the settings path, not even a link.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(path_)));
    EXPECT_EQ(std::filesystem::symlink_status(path_ + ".bad").type(), before) << "the file itself is kept";
    const std::string log = ReadFile(Log->FileName());
    EXPECT_NE(log.find("Configuration file " + path_ + " cannot be read ("), std::string::npos);
    EXPECT_NE(log.find(c.reason + "). Kept as " + path_ + ".bad, defaults used\r\n"), std::string::npos) << log;
    // Saving after a failed load writes a fresh default file and leaves the .bad entry as it was.
    config.Save();
    EXPECT_EQ(ReadFile(path_), kDefaultFile);
    EXPECT_EQ(std::filesystem::symlink_status(path_ + ".bad").type(), before);
  }
}

TEST_F(ConfigurationTest, AnUnreadableFileThatCannotBeMovedAsideIsFatal) {
  WriteSettings("garbage");
  std::filesystem::create_directories(path_ + ".bad/full");  // a file cannot replace a folder that holds something
  const std::string path = path_;
  // In a child process, Load cannot rename the unreadable file over the non-empty .bad folder. It
  // must end with code 1 and the message on standard error rather than go on with defaults.
  EXPECT_EXIT(
      {
        TSimulatorConfiguration config(path);
        config.Load();
      },
      ::testing::ExitedWithCode(1), "Cannot read configuration file");
  // The unreadable file is left untouched when it cannot be moved.
  EXPECT_EQ(ReadFile(path_), "garbage");
}

TEST_F(ConfigurationTest, SavingReplacesALinkAtTheFileAndIgnoresOneAtTheOldTemporaryName) {
  const std::string victim = (folder_ / "victim").string();
  const std::string fixedTemporary = path_ + ".tmp";
  // One round puts a link at the settings path itself and the other at path_ + ".tmp". In both
  // rounds, the file the link points to must still read "keep me".
  for (const std::string& at : {path_, fixedTemporary}) {
    SCOPED_TRACE(at);
    std::ofstream(victim, std::ios::binary) << "keep me";
    std::filesystem::remove(path_);
    std::filesystem::remove(fixedTemporary);
    std::filesystem::create_symlink(victim, at);
    TSimulatorConfiguration config(path_);
    config.Save();
    EXPECT_EQ(ReadFile(victim), "keep me");
    EXPECT_EQ(ReadFile(path_), kDefaultFile);
    // A regular file at the settings path shows the link there was replaced, not written through.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path_)));
  }
}

// Records every display call as "name a b c;" in call order, so one string comparison checks both
// the values and their order.
class RecordingDisplay : public TDisplaySettingsTarget {
 public:
  void SetDisplayMode(int32_t w, int32_t h, int32_t bits) override { calls += Format("mode", w, h, bits); }
  void SetSurfaceSize(int32_t w, int32_t h) override { calls += Format("size", w, h, 0); }
  void SetWaitForVerticalBlank(bool wait) override { calls += Format("vsync", wait, 0, 0); }
  void SetExclusiveFullscreen(bool full) override { calls += Format("full", full, 0, 0); }
  std::string calls;

 private:
  // Booleans reach the int parameters as 0 or 1.
  static std::string Format(const char* what, int a, int b, int c) {
    return std::string(what) + " " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c) + ";";
  }
};

TEST(ConfigurationApply, HandsTheDisplaySettingsToTheDisplay) {
  TSimulatorConfiguration config;
  config.Apply();  // without a display nothing happens
  RecordingDisplay display;
  config.Display = &display;
  config.ScreenWidth = 800;
  config.ScreenHeight = 600;
  config.ScreenDepth = 16;
  config.SyncEveryFrame = false;
  config.Apply();
  // Apply is expected to call mode, size, vsync and full, in that order. SyncEveryFrame false
  // gives vsync 0, and Fullscreen keeps its default of true.
  EXPECT_EQ(display.calls, "mode 800 600 16;size 800 600 0;vsync 0 0 0;full 1 0 0;");
}

}  // namespace
}  // namespace lk
