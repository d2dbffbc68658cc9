// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Loads a built game module through dlopen, exactly as the host does, and drives it by its exports.
#pragma once

#include <dlfcn.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "modules/contract/module_contract.h"

namespace lk::test {

inline std::string ModulePath(const std::string& name) { return std::string(LUMATIK_MODULE_DIR) + "/" + name + ".so"; }

class LoadedModule {
 public:
  // Loads NAME.so (fire_game, ocean_game, cook_game, egg_game) and calls Initialize.
  explicit LoadedModule(const std::string& name, int32_t segmentCount)
      : LoadedModule(File{ModulePath(name)}, segmentCount) {}

  // A module file by its path; a copy of a module under another path loads as a second, independent module.
  struct File {
    std::string path;
  };
  LoadedModule(const File& file, int32_t segmentCount)
      : segments(static_cast<size_t>(segmentCount), 0), handle_(dlopen(file.path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    const std::string name = file.path;
    if (handle_ == nullptr) throw std::runtime_error(std::string("dlopen: ") + dlerror());
    exports_ = LumatikBindExports(
        [](void* library, const char* symbol) { return reinterpret_cast<LumatikAnyProc*>(dlsym(library, symbol)); },
        handle_);
    // Every module of ours has the optional SetTime and ZeroMiss too.
    if (!LumatikHasRequiredExports(&exports_) || !exports_.setTime || !exports_.zeroMiss) {
      dlclose(handle_);
      throw std::runtime_error("missing export in " + name);
    }
    exports_.initialize();
  }

  ~LoadedModule() {
    exports_.finalize();
    dlclose(handle_);
  }

  LoadedModule(const LoadedModule&) = delete;
  LoadedModule& operator=(const LoadedModule&) = delete;

  // One 10 ms tick with these buttons held; the segments land in `segments`, the sound code is returned.
  int32_t Tick(uint32_t buttons = 0) {
    int32_t sound = -2;
    exports_.iterate(buttons, static_cast<int32_t>(segments.size()), segments.data(), &sound);
    return sound;
  }

  // Ticks `count` times with the same buttons; returns every sound code that was not -1, in order.
  std::vector<int32_t> Run(int count, uint32_t buttons = 0) {
    std::vector<int32_t> sounds;
    for (int i = 0; i < count; ++i) {
      const int32_t s = Tick(buttons);
      if (s != -1) sounds.push_back(s);
    }
    return sounds;
  }

  void IterateRaw(uint32_t buttons, int32_t count, uint8_t* buffer, int32_t* sound) {
    exports_.iterate(buttons, count, buffer, sound);
  }
  void SetTime(int32_t h, int32_t m) { exports_.setTime(h, m); }
  void ZeroMiss() { exports_.zeroMiss(); }
  bool HasAutomatic() const { return exports_.automatic != nullptr; }
  int32_t Automatic() {
    int32_t buttons = -1;
    exports_.automatic(&buttons);
    return buttons;
  }
  // The resume and records extension.
  bool HasState() const { return LumatikHasStateExports(&exports_) != 0; }
  std::vector<uint8_t> SaveState() {
    int32_t size = -1;
    exports_.stateSize(&size);
    if (size < 0) throw std::runtime_error("StateSize answered a negative size");
    std::vector<uint8_t> state(static_cast<size_t>(size));
    int32_t written = -1;
    exports_.saveState(state.data(), size, &written);
    if (written != size) throw std::runtime_error("SaveState wrote another size than StateSize gave");
    return state;
  }
  bool RestoreState(const std::vector<uint8_t>& state) {
    int32_t accepted = -1;
    exports_.restoreState(state.data(), static_cast<int32_t>(state.size()), &accepted);
    if (accepted != 0 && accepted != 1) throw std::runtime_error("RestoreState answered neither 0 nor 1");
    return accepted == 1;
  }
  struct Play {
    int32_t game, score, ended;
    bool operator==(const Play&) const = default;
  };
  Play ReportPlay() {
    Play p{-1, -1, -1};
    exports_.reportPlay(&p.game, &p.score, &p.ended);
    return p;
  }

  void Reinitialize() {
    exports_.finalize();
    exports_.initialize();
  }

  bool Lit(int segment) const { return segments.at(static_cast<size_t>(segment)) != 0; }

  std::vector<uint8_t> segments;

 private:
  void* handle_;
  LumatikModuleExports exports_{};
};

// Reads a number from the three digits and the lead segment, given their segment numbers (a to g each);
// -1 if a digit shows no figure of the table. Blank digits read as nothing (leading blanks).
struct DigitSegments {
  int lead;
  int d1[7], d2[7], d3[7];
};

inline int ReadDigit(const LoadedModule& m, const int (&seg)[7]) {
  static const uint8_t table[11][7] = {{1, 1, 1, 1, 1, 1, 0}, {0, 1, 1, 0, 0, 0, 0}, {1, 1, 0, 1, 1, 0, 1},
                                       {1, 1, 1, 1, 0, 0, 1}, {0, 1, 1, 0, 0, 1, 1}, {1, 0, 1, 1, 0, 1, 1},
                                       {1, 0, 1, 1, 1, 1, 1}, {1, 1, 1, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1, 1},
                                       {1, 1, 1, 1, 0, 1, 1}, {0, 0, 0, 0, 0, 0, 0}};
  for (int d = 0; d < 11; ++d) {
    bool same = true;
    for (int i = 0; i < 7; ++i) same = same && (m.Lit(seg[i]) == (table[d][i] != 0));
    if (same) return d;  // 10 = blank
  }
  return -1;
}

// The number shown on the digits (score display), or -1 when the digits do not form one.
inline int ReadNumber(const LoadedModule& m, const DigitSegments& s) {
  int value = 0;
  bool started = m.Lit(s.lead);
  if (started) value = 1;
  for (const auto* seg : {&s.d1, &s.d2, &s.d3}) {
    const int d = ReadDigit(m, *seg);
    if (d < 0) return -1;
    if (d == 10) {
      if (started) return -1;
      continue;
    }
    value = value * 10 + d;
    started = true;
  }
  return started ? value : -1;
}

}  // namespace lk::test
