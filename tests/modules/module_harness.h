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
      : segments(static_cast<size_t>(segmentCount), 0), handle_(dlopen(ModulePath(name).c_str(), RTLD_NOW | RTLD_LOCAL)) {
    if (handle_ == nullptr) throw std::runtime_error(std::string("dlopen: ") + dlerror());
    initialize_ = Symbol<LumatikInitializeProc>(LUMATIK_SYMBOL_INITIALIZE);
    finalize_ = Symbol<LumatikFinalizeProc>(LUMATIK_SYMBOL_FINALIZE);
    iterate_ = Symbol<LumatikIterateProc>(LUMATIK_SYMBOL_ITERATE);
    setTime_ = Symbol<LumatikSetTimeProc>(LUMATIK_SYMBOL_SET_TIME);
    zeroMiss_ = Symbol<LumatikZeroMissProc>(LUMATIK_SYMBOL_ZERO_MISS);
    automatic_ = reinterpret_cast<LumatikAutomaticProc*>(dlsym(handle_, LUMATIK_SYMBOL_AUTOMATIC));
    initialize_();
  }

  ~LoadedModule() {
    finalize_();
    dlclose(handle_);
  }

  LoadedModule(const LoadedModule&) = delete;
  LoadedModule& operator=(const LoadedModule&) = delete;

  // One 10 ms tick with these buttons held; the segments land in `segments`, the sound code is returned.
  int32_t Tick(uint32_t buttons = 0) {
    int32_t sound = -2;
    iterate_(buttons, static_cast<int32_t>(segments.size()), segments.data(), &sound);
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
    iterate_(buttons, count, buffer, sound);
  }
  void SetTime(int32_t h, int32_t m) { setTime_(h, m); }
  void ZeroMiss() { zeroMiss_(); }
  bool HasAutomatic() const { return automatic_ != nullptr; }
  int32_t Automatic() {
    int32_t buttons = -1;
    automatic_(&buttons);
    return buttons;
  }
  void Reinitialize() {
    finalize_();
    initialize_();
  }

  bool Lit(int segment) const { return segments.at(static_cast<size_t>(segment)) != 0; }

  std::vector<uint8_t> segments;

 private:
  template <class Proc>
  Proc* Symbol(const char* name) {
    void* p = dlsym(handle_, name);
    if (p == nullptr) throw std::runtime_error(std::string("missing export ") + name);
    return reinterpret_cast<Proc*>(p);
  }

  void* handle_;
  LumatikInitializeProc* initialize_ = nullptr;
  LumatikFinalizeProc* finalize_ = nullptr;
  LumatikIterateProc* iterate_ = nullptr;
  LumatikSetTimeProc* setTime_ = nullptr;
  LumatikZeroMissProc* zeroMiss_ = nullptr;
  LumatikAutomaticProc* automatic_ = nullptr;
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
