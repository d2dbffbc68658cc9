// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "game/module_slot.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace lk {

std::string ModuleSlotFileName(int32_t number) { return std::to_string(number) + ".so"; }

namespace {

// A library that could not really be unloaded (one with unique symbols, for instance) stays mapped from its
// file, and the loader hands out that old library again for the same path: this process cannot reuse the slot.
bool StillLoadedHere(const std::string& path) {
  void* handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
  if (handle == nullptr) return false;
  dlclose(handle);
  return true;
}

// Only a plain file of this folder alone can be a slot: a FIFO would block the loader's own open, and the
// file is about to be overwritten, which through a link would change a file elsewhere.
bool IsPlainFile(const struct stat& status) { return S_ISREG(status.st_mode) && status.st_nlink == 1; }

}  // namespace

std::unique_ptr<TModuleSlot> TModuleSlot::Take(const std::string& cacheFolder, std::string* whyNone) {
  std::error_code folderError;
  std::filesystem::create_directories(cacheFolder, folderError);
  if (folderError) {
    if (whyNone != nullptr) *whyNone = "Folder " + cacheFolder + " cannot be created: " + folderError.message();
    return nullptr;
  }
  bool anyOpened = false;
  int openError = 0;
  for (int32_t number = 0; number < kModuleSlotCount; ++number) {
    std::string path = cacheFolder + ModuleSlotFileName(number);
    struct stat status {};
    if (lstat(path.c_str(), &status) == 0 && !IsPlainFile(status)) continue;
    if (StillLoadedHere(path)) continue;
    const int descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (descriptor < 0) {
      openError = errno;
      continue;
    }
    anyOpened = true;
    // Checked again on what was opened: the folder may have changed since the look above.
    if (fstat(descriptor, &status) == 0 && IsPlainFile(status) && flock(descriptor, LOCK_EX | LOCK_NB) == 0)
      return std::unique_ptr<TModuleSlot>(new TModuleSlot(number, std::move(path), descriptor));
    close(descriptor);
  }
  if (whyNone != nullptr && !anyOpened && (openError == EROFS || openError == EACCES || openError == EPERM))
    *whyNone = "Folder " + cacheFolder + " is not writable";
  return nullptr;
}

TModuleSlot::~TModuleSlot() { close(descriptor_); }

std::string TModuleSlot::FileName() const { return ModuleSlotFileName(number_); }

void TModuleSlot::Write(std::span<const uint8_t> bytes) {
  // The file keeps its inode (and with it the lock); only its content is replaced.
  if (ftruncate(descriptor_, 0) != 0) throw std::system_error(errno, std::generic_category(), path_);
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = pwrite(descriptor_, bytes.data() + written, bytes.size() - written, static_cast<off_t>(written));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw std::system_error(errno, std::generic_category(), path_);
    written += static_cast<size_t>(n);
  }
}

}  // namespace lk
