// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// One numbered file of the module cache ("Base/Cached/<n>.so", n 0 to 99). A running copy of the program
// holds an advisory lock (flock) on its slot's file for as long as the object lives, which is as long as the
// module is loaded; a locked slot is not free. (A loaded library can be deleted here, so whether the file can
// be deleted says nothing about whether it is in use.)
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace lk {

inline constexpr int32_t kModuleSlotCount = 100;

class TModuleSlot {
 public:
  // Creates the cache folder (and its parents) when missing, then locks the first slot no other object or
  // process holds and whose library this process no longer has loaded. A slot that is not a plain file with
  // a single link (a FIFO, a link, a folder) is left alone. Null when none of the hundred can be taken;
  // whyNone then says why, when it is not that every slot is in use (the folder cannot be written).
  static std::unique_ptr<TModuleSlot> Take(const std::string& cacheFolder, std::string* whyNone = nullptr);
  ~TModuleSlot();
  TModuleSlot(const TModuleSlot&) = delete;
  TModuleSlot& operator=(const TModuleSlot&) = delete;

  int32_t Number() const { return number_; }
  // n + ".so", no leading zeros.
  std::string FileName() const;
  std::string Path() const { return path_; }

  // Replaces the slot file's content with bytes. Throws std::runtime_error on failure.
  void Write(std::span<const uint8_t> bytes);

 private:
  TModuleSlot(int32_t number, std::string path, int descriptor)
      : number_(number), path_(std::move(path)), descriptor_(descriptor) {}

  int32_t number_;
  std::string path_;
  int descriptor_;  // open and locked for the object's life
};

// The file name of slot n.
std::string ModuleSlotFileName(int32_t number);

}  // namespace lk
