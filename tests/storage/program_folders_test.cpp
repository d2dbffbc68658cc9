// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Where the program reads and writes: the portable program folder, or the installed form with the user's XDG
// folders, chosen from the program folder and the environment.
#include "storage/program_folders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>

namespace lk {
namespace {

// Answers the probe's four questions from its fields: environment variables, paths that exist,
// folders that are writable (exact strings, trailing slash included) and the password database's
// home. The lambdas capture this, so the FakeSystem must outlive every use of its probe.
struct FakeSystem {
  std::map<std::string, std::string> environment;
  std::set<std::string> existing;
  std::set<std::string> writable;
  std::string passwordHome;

  TFolderProbe Probe() const {
    TFolderProbe probe;
    probe.Environment = [this](const char* name) -> std::optional<std::string> {
      const auto found = environment.find(name);
      if (found == environment.end()) return std::nullopt;
      return found->second;
    };
    probe.Exists = [this](const std::string& path) { return existing.count(path) > 0; };
    probe.Writable = [this](const std::string& folder) { return writable.count(folder) > 0; };
    probe.PasswordHome = [this] { return passwordHome; };
    return probe;
  }
};

// The data folder relative to the program folder: /usr/bin/ with ../share/lumatik/ gives the
// /usr/share/lumatik/ that the cases expect.
constexpr const char* kData = "../share/lumatik/";

// A build's program folder: the packages beside the program, both folders writable.
FakeSystem PortableFolder(bool writable) {
  FakeSystem system;
  system.environment["HOME"] = "/home/ada";
  system.existing = {"/opt/lk/Base/Base.lkp"};
  if (writable) system.writable = {"/opt/lk/", "/opt/lk/Base/"};
  return system;
}

// An installed program: /usr/bin/lumatik, the packages in /usr/share/lumatik, nothing writable there.
FakeSystem Installed(std::map<std::string, std::string> environment) {
  FakeSystem system;
  system.environment = std::move(environment);
  system.existing = {"/usr/share/lumatik/Base/Base.lkp"};
  system.passwordHome = "/home/from-passwd";
  return system;
}

// roots are listed first root first: when installed, the user's data root comes before the
// program's packages.
struct Expected {
  bool portable;
  std::vector<std::string> roots;
  std::string config, cache, state;
};

// TFolderRequest holds the --portable flag and the --config-dir value. A writable program folder
// with its packages is portable, and so is any folder when the flag is set. Otherwise the XDG
// folders below the home are used, with the program folder still read as the second package root.
TEST(ProgramFolders, TheFormAndItsFolders) {
  struct Case {
    const char* what;
    FakeSystem system;
    std::string executable;
    TFolderRequest request;
    Expected expected;
  };
  // In the portable form, settings go to Base/, the cache to Base/Cached/ and the state to the
  // program folder itself. An XDG variable counts only if it is absolute and not empty.
  // --config-dir moves only the settings and gains a trailing slash, so /tmp/cfg becomes
  // /tmp/cfg/.
  const Case cases[] = {
      {"a writable program folder with its packages is portable", PortableFolder(true), "/opt/lk/", {},
       {true, {"/opt/lk/"}, "/opt/lk/Base/", "/opt/lk/Base/Cached/", "/opt/lk/"}},
      {"a read-only program folder writes into the home; it reads the packages beside the program",
       PortableFolder(false), "/opt/lk/", {},
       {false,
        {"/home/ada/.local/share/lumatik/", "/opt/lk/"},
        "/home/ada/.config/lumatik/",
        "/home/ada/.cache/lumatik/",
        "/home/ada/.local/state/lumatik/"}},
      {"--portable holds even where the folder looks read-only", PortableFolder(false), "/opt/lk/", {true, ""},
       {true, {"/opt/lk/"}, "/opt/lk/Base/", "/opt/lk/Base/Cached/", "/opt/lk/"}},
      {"installed, the XDG defaults below HOME", Installed({{"HOME", "/home/ada"}}), "/usr/bin/", {},
       {false,
        {"/home/ada/.local/share/lumatik/", "/usr/share/lumatik/"},
        "/home/ada/.config/lumatik/",
        "/home/ada/.cache/lumatik/",
        "/home/ada/.local/state/lumatik/"}},
      {"installed, the XDG variables (with or without a trailing slash)",
       Installed({{"HOME", "/home/ada"},
                  {"XDG_CONFIG_HOME", "/x/config"},
                  {"XDG_CACHE_HOME", "/x/cache/"},
                  {"XDG_STATE_HOME", "/x/state"},
                  {"XDG_DATA_HOME", "/x/data"}}),
       "/usr/bin/", {},
       {false, {"/x/data/lumatik/", "/usr/share/lumatik/"}, "/x/config/lumatik/", "/x/cache/lumatik/",
        "/x/state/lumatik/"}},
      {"relative or empty XDG variables do not count",
       Installed({{"HOME", "/home/ada"}, {"XDG_CONFIG_HOME", "config"}, {"XDG_CACHE_HOME", ""}}), "/usr/bin/", {},
       {false,
        {"/home/ada/.local/share/lumatik/", "/usr/share/lumatik/"},
        "/home/ada/.config/lumatik/",
        "/home/ada/.cache/lumatik/",
        "/home/ada/.local/state/lumatik/"}},
      {"no HOME: the password database's home", Installed({}), "/usr/bin/", {},
       {false,
        {"/home/from-passwd/.local/share/lumatik/", "/usr/share/lumatik/"},
        "/home/from-passwd/.config/lumatik/",
        "/home/from-passwd/.cache/lumatik/",
        "/home/from-passwd/.local/state/lumatik/"}},
      {"--config-dir moves only the settings", Installed({{"HOME", "/home/ada"}}), "/usr/bin/", {false, "/tmp/cfg"},
       {false,
        {"/home/ada/.local/share/lumatik/", "/usr/share/lumatik/"},
        "/tmp/cfg/",
        "/home/ada/.cache/lumatik/",
        "/home/ada/.local/state/lumatik/"}},
      {"--config-dir in the portable form", PortableFolder(true), "/opt/lk/", {false, "/tmp/cfg/"},
       {true, {"/opt/lk/"}, "/tmp/cfg/", "/opt/lk/Base/Cached/", "/opt/lk/"}},
  };
  // Whatever the form, ProgramFolder is the executable's folder as given.
  for (const Case& c : cases) {
    const TProgramFolders folders = ResolveProgramFolders(c.executable, kData, c.request, c.system.Probe());
    EXPECT_EQ(folders.Portable, c.expected.portable) << c.what;
    EXPECT_EQ(folders.ProgramFolder, c.executable) << c.what;
    EXPECT_EQ(folders.PackageRoots, c.expected.roots) << c.what;
    EXPECT_EQ(folders.ConfigFolder, c.expected.config) << c.what;
    EXPECT_EQ(folders.CacheFolder, c.expected.cache) << c.what;
    EXPECT_EQ(folders.StateFolder, c.expected.state) << c.what;
  }
}

// Settings and the user's trusted modules live in the config folder, the shipped trusted modules
// in Base/ of the program's data root, and the log in the state folder.
TEST(ProgramFolders, TheFilesOfTheFolders) {
  const TProgramFolders installed =
      ResolveProgramFolders("/usr/bin/", kData, {}, Installed({{"HOME", "/home/ada"}}).Probe());
  EXPECT_EQ(installed.SettingsFile(), "/home/ada/.config/lumatik/LKConfig.cfg");
  EXPECT_EQ(installed.UserTrustedModulesFile(), "/home/ada/.config/lumatik/UserTrustedModules.txt");
  EXPECT_EQ(installed.TrustedModulesFile(), "/usr/share/lumatik/Base/TrustedModules.txt");
  EXPECT_EQ(installed.LogFile(), "/home/ada/.local/state/lumatik/Debug.log");

  const TProgramFolders portable = PortableFolders("/opt/lk/");
  EXPECT_EQ(portable.SettingsFile(), "/opt/lk/Base/LKConfig.cfg");
  EXPECT_EQ(portable.UserTrustedModulesFile(), "/opt/lk/Base/UserTrustedModules.txt");
  EXPECT_EQ(portable.TrustedModulesFile(), "/opt/lk/Base/TrustedModules.txt");
  EXPECT_EQ(portable.LogFile(), "/opt/lk/Debug.log");
}

// The user's data: beside the packages the user adds when installed, below Base/ when portable.
TEST(ProgramFolders, TheSavedGamesFolder) {
  struct Case {
    const char* what;
    FakeSystem system;
    std::string saved;
  };
  const Case cases[] = {
      {"portable", PortableFolder(true), "/opt/lk/Base/Saved/"},
      {"installed, the XDG default", Installed({{"HOME", "/home/ada"}}), "/home/ada/.local/share/lumatik/Saved/"},
      {"installed, XDG_DATA_HOME", Installed({{"HOME", "/home/ada"}, {"XDG_DATA_HOME", "/x/data"}}),
       "/x/data/lumatik/Saved/"},
      {"installed, a relative XDG_DATA_HOME does not count",
       Installed({{"HOME", "/home/ada"}, {"XDG_DATA_HOME", "data"}}), "/home/ada/.local/share/lumatik/Saved/"},
  };
  for (const Case& c : cases) {
    // The executable's folder follows from where the fake has Base.lkp: portable cases use
    // /opt/lk/ and installed ones use /usr/bin/.
    const std::string executable = c.system.Probe().Exists("/opt/lk/Base/Base.lkp") ? "/opt/lk/" : "/usr/bin/";
    const TProgramFolders folders = ResolveProgramFolders(executable, kData, {}, c.system.Probe());
    EXPECT_EQ(folders.SavedFolder, c.saved) << c.what;
    const std::vector<std::string> writable = folders.WritableFolders();
    // The saved-games folder must be among the folders that get created.
    EXPECT_NE(std::find(writable.begin(), writable.end(), c.saved), writable.end()) << c.what;
  }
}

// A relative HOME is ignored and the password home is empty, so no home remains and the call
// throws a runtime_error that names the home folder.
TEST(ProgramFolders, NoHomeAtAllIsAClearError) {
  FakeSystem system = Installed({{"HOME", "relative/home"}});
  system.passwordHome = "";
  try {
    ResolveProgramFolders("/usr/bin/", kData, {}, system.Probe());
    FAIL() << "no home folder was accepted";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("home folder"), std::string::npos) << error.what();
  }
}

// Forcing portable where no Base.lkp lies beside the program throws invalid_argument.
TEST(ProgramFolders, PortableNeedsThePackagesBesideTheProgram) {
  EXPECT_THROW(ResolveProgramFolders("/usr/bin/", kData, {true, ""}, Installed({{"HOME", "/home/ada"}}).Probe()),
               std::invalid_argument);
}

// Uses a real folder under the test temp dir, cleared first so that earlier runs leave nothing
// behind.
TEST(ProgramFolders, CreatesTheWritableFoldersAndReportsThoseItCannot) {
  const std::filesystem::path root =
      std::filesystem::path(::testing::TempDir()) / "program_folders_create";
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root);
  // A plain file at root/file makes any folder below it impossible to create.
  std::ofstream(root / "file") << "in the way";
  TProgramFolders folders;
  folders.PackageRoots = {root.string() + "/"};
  folders.ConfigFolder = (root / "config/lumatik/").string();
  folders.CacheFolder = (root / "file/lumatik/").string();  // below a file: cannot be made
  folders.StateFolder = (root / "state/deep/lumatik/").string();
  folders.SavedFolder = (root / "data/lumatik/Saved/").string();
  // Only the folders that could not be made come back, and the rest are made together with all
  // their parents.
  EXPECT_EQ(CreateWritableFolders(folders), std::vector<std::string>{folders.CacheFolder});
  EXPECT_TRUE(std::filesystem::is_directory(folders.ConfigFolder));
  EXPECT_TRUE(std::filesystem::is_directory(folders.StateFolder));
  const auto permissions = std::filesystem::status(folders.ConfigFolder).permissions();
  // Created folders get owner-only permissions, 0700.
  EXPECT_EQ(permissions & std::filesystem::perms::all, std::filesystem::perms::owner_all) << "private to the user";
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace lk
