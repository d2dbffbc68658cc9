// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "storage/program_folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#ifndef LUMATIK_DATA_FOLDER
#error "LUMATIK_DATA_FOLDER is set by the build"
#endif

namespace lk {

namespace {

constexpr const char* kProgramName = "lumatik/";

std::string WithSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

// An XDG variable counts only when it holds an absolute path; otherwise the default below the home folder.
std::string XdgFolder(const TFolderProbe& probe, const char* variable, const std::string& home,
                      const char* fallback) {
  const std::optional<std::string> value = probe.Environment(variable);
  // An empty or relative value is ignored. XDG_CONFIG_HOME="/x" gives "/x/lumatik/", while "x"
  // falls back to the home folder plus ".config/lumatik/".
  if (value && !value->empty() && value->front() == '/') return WithSlash(*value) + kProgramName;
  return home + fallback + kProgramName;
}

std::string HomeFolder(const TFolderProbe& probe) {
  std::optional<std::string> home = probe.Environment("HOME");
  // A HOME that is unset, empty or relative is replaced by the password database's entry, which
  // must pass the same absolute-path test.
  if (!home || home->empty() || home->front() != '/') home = probe.PasswordHome();
  if (!home || home->empty() || home->front() != '/')
    throw std::runtime_error("Cannot find the home folder: HOME is not set to an absolute path");
  return WithSlash(*home);
}

std::string Absolute(const std::string& folder) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(folder, error);
  // lexically_normal folds "/usr/bin/../share/lumatik/" to "/usr/share/lumatik/". When absolute()
  // fails, the folder is kept as given.
  return WithSlash(error ? folder : absolute.lexically_normal().string());
}

}  // namespace

TProgramFolders PortableFolders(const std::string& programFolder) {
  TProgramFolders folders;
  folders.Portable = true;
  folders.ProgramFolder = programFolder;
  folders.PackageRoots = {programFolder};
  folders.ConfigFolder = programFolder + "Base/";
  folders.CacheFolder = programFolder + "Base/Cached/";
  // In the portable form, Debug.log lands beside the executable.
  folders.StateFolder = programFolder;
  folders.SavedFolder = programFolder + "Base/Saved/";
  return folders;
}

TProgramFolders ResolveProgramFolders(const std::string& executableFolder, const std::string& dataFolder,
                                      const TFolderRequest& request, const TFolderProbe& probe) {
  // Both forms turn on this one file. Counting as writable needs both the folder and its Base/
  // subfolder to be writable.
  const bool packagesBeside = probe.Exists(executableFolder + "Base/Base.lkp");
  const bool writable = probe.Writable(executableFolder) && probe.Writable(executableFolder + "Base/");
  if (request.ForcePortable && !packagesBeside)
    throw std::invalid_argument("--portable: the program folder " + executableFolder +
                                " holds no Base/Base.lkp; an installed program keeps its packages elsewhere");
  TProgramFolders folders;
  // ForcePortable skips the writability test, but after the throw above it still requires the
  // packages beside the program.
  if (request.ForcePortable || (packagesBeside && writable)) {
    folders = PortableFolders(executableFolder);
  } else {
    const std::string home = HomeFolder(probe);
    // A program folder whose packages cannot be written is read in place. Otherwise the build's
    // data folder is used, resolved against the executable's folder.
    const std::string programRoot = packagesBeside ? executableFolder : Absolute(executableFolder + dataFolder);
    folders.Portable = false;
    folders.ProgramFolder = executableFolder;
    // The user's data root comes first, so its packages win name clashes. ProgramRoot() reads
    // back() to get the program's own root.
    folders.PackageRoots = {XdgFolder(probe, "XDG_DATA_HOME", home, ".local/share/"), programRoot};
    folders.ConfigFolder = XdgFolder(probe, "XDG_CONFIG_HOME", home, ".config/");
    folders.CacheFolder = XdgFolder(probe, "XDG_CACHE_HOME", home, ".cache/");
    folders.StateFolder = XdgFolder(probe, "XDG_STATE_HOME", home, ".local/state/");
    // Saved data follows the user's data root, for example "/home/u/.local/share/lumatik/Saved/".
    folders.SavedFolder = folders.PackageRoots.front() + "Saved/";
  }
  // The command-line config folder overrides either form; it is made absolute and given a trailing
  // slash.
  if (!request.ConfigFolder.empty()) folders.ConfigFolder = Absolute(request.ConfigFolder);
  return folders;
}

TFolderProbe SystemProbe() {
  TFolderProbe probe;
  probe.Environment = [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  };
  probe.Exists = [](const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
  };
  // access() answers for the real user and sees a read-only mount, which root's permission bits do not show.
  probe.Writable = [](const std::string& folder) { return ::access(folder.c_str(), W_OK) == 0; };
  probe.PasswordHome = []() -> std::string {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf answers -1 when the system sets no bound, and 16384 bytes are used then.
    std::string buffer(size > 0 ? static_cast<size_t>(size) : 16384, '\0');
    passwd entry{};
    passwd* found = nullptr;
    // A nonzero result is an error, and a null found means there is no entry. Both give an empty
    // home, which HomeFolder rejects.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) return {};
    return found->pw_dir != nullptr ? std::string(found->pw_dir) : std::string();
  };
  return probe;
}

std::string ExecutableFolder() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  // When /proc/self/exe cannot be read, the current folder is used instead.
  if (error) return "./";
  return self.parent_path().string() + "/";
}

const char* InstalledDataFolder() { return LUMATIK_DATA_FOLDER; }

std::vector<std::string> CreateWritableFolders(const TProgramFolders& folders) {
  std::vector<std::string> failed;
  for (const std::string& folder : folders.WritableFolders()) {
    std::error_code error;
    // Folders that already exist are left alone, so their permissions are not changed.
    if (std::filesystem::is_directory(folder, error)) continue;
    // Folders of our own in the user's XDG folders are private (the XDG rule, 0700).
    const mode_t previous = ::umask(077);
    std::filesystem::create_directories(folder, error);
    ::umask(previous);
    // Each folder is checked again after creation, and each one that is still not a folder is
    // reported while the loop goes on with the rest.
    if (error || !std::filesystem::is_directory(folder, error)) failed.push_back(folder);
  }
  return failed;
}

}  // namespace lk
