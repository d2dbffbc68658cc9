// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Where the program reads its packages and where it writes. Two forms:
//   portable:  everything below the program folder (the executable's), as the build folder app/ has it:
//              Base/ and Games/ are read there, Base/LKConfig.cfg, Base/Cached/ and Debug.log written there.
//   installed: the executable in <prefix>/bin, the packages in <prefix>/share/lumatik (never written), and
//              what the program writes in the user's XDG folders: settings and the user's trusted-module list
//              in $XDG_CONFIG_HOME/lumatik, the module cache in $XDG_CACHE_HOME/lumatik, Debug.log in
//              $XDG_STATE_HOME/lumatik; packages the user drops into $XDG_DATA_HOME/lumatik/Games and .../Base
//              are read beside the installed ones; the devices left in play and the games' records are kept in
//              $XDG_DATA_HOME/lumatik/Saved (Base/Saved in the portable form).
// The program folder is portable when it holds Base/Base.lkp and it can be written; otherwise the installed form
// holds, reading the packages from the program folder when they are there.
//
// To add a folder (say, one for pictures): a field in TProgramFolders, its value in PortableFolders and in
// ResolveProgramFolders (both forms), and, if the program writes there, an entry in WritableFolders.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lk {

struct TProgramFolders {
  bool Portable = true;
  std::string ProgramFolder;  // the executable's folder
  // The folders that hold Base/ and Games/, in the order they win a name clash: the user's first, the program's
  // own last (the one with Base/Base.lkp and the build's trusted-module list). Read only.
  std::vector<std::string> PackageRoots;
  std::string ConfigFolder;  // the settings file and the user's trusted-module list
  std::string CacheFolder;   // the module cache slots
  std::string StateFolder;   // Debug.log
  std::string SavedFolder;   // the devices left in play and the games' records: the user's own data
  // Every folder above ends with "/".

  const std::string& ProgramRoot() const { return PackageRoots.back(); }
  std::string SettingsFile() const { return ConfigFolder + "LKConfig.cfg"; }
  std::string TrustedModulesFile() const { return ProgramRoot() + "Base/TrustedModules.txt"; }
  std::string UserTrustedModulesFile() const { return ConfigFolder + "UserTrustedModules.txt"; }
  std::string LogFile() const { return StateFolder + "Debug.log"; }
  // The user's own game controller mappings.
  std::string ControllerMappingsFile() const { return ConfigFolder + "gamecontrollerdb.txt"; }
  // The window's last size: state, but a portable folder keeps it beside the settings, where it always was.
  std::string WindowSizeFile() const { return (Portable ? ConfigFolder : StateFolder) + "WindowSize.txt"; }
  // The folders the program writes into, each to exist before it is used.
  std::vector<std::string> WritableFolders() const { return {ConfigFolder, CacheFolder, StateFolder, SavedFolder}; }
};

// The portable form of a program folder (ending with "/"), as the program has always used it.
TProgramFolders PortableFolders(const std::string& programFolder);

// What the command line asks of the folders.
struct TFolderRequest {
  bool ForcePortable = false;  // the portable form even when the program folder cannot be written
  std::string ConfigFolder;    // empty: the form's own
};

// What the choice of the form looks at, so that it can be tested without touching the real system.
struct TFolderProbe {
  std::function<std::optional<std::string>(const char* name)> Environment;  // a variable's value, if set
  std::function<bool(const std::string& path)> Exists;
  std::function<bool(const std::string& folder)> Writable;
  std::function<std::string()> PasswordHome;  // the user's home from the password database, or empty
};

// The probe over the running system: getenv, the file system, access(W_OK), getpwuid_r.
TFolderProbe SystemProbe();

// The folders for an executable in executableFolder (ending with "/"); dataFolder is where an installed build
// keeps its packages, relative to the executable's folder ("../share/lumatik/"). Throws std::invalid_argument
// when ForcePortable is asked of a folder without the packages beside the program, std::runtime_error when no
// home folder can be found for the installed form; both with a text for the user.
TProgramFolders ResolveProgramFolders(const std::string& executableFolder, const std::string& dataFolder,
                                      const TFolderRequest& request, const TFolderProbe& probe);

// The folder of the running executable with a trailing "/" ("./" when it cannot be told).
std::string ExecutableFolder();

// The folder of installed packages relative to the executable's, fixed by the build.
const char* InstalledDataFolder();

// Creates each writable folder that is missing (with its parents, private to the user); the folders that
// could not be created are answered, for the log.
std::vector<std::string> CreateWritableFolders(const TProgramFolders& folders);

}  // namespace lk
