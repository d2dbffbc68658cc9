// A game module loaded from its cache slot: the library, its six entry points and the slot's lock, all held
// until the module is unloaded. Every call into the module is guarded (game/guarded_call.h) and watched: one
// that has not returned within two seconds ends the program, naming the game and the export.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/guarded_call.h"
#include "game/module_slot.h"
#include "game/module_watchdog.h"
#include "modules/contract/module_contract.h"
#include "platform/dynamic_library.h"

namespace lk {

class TGameModule {
 public:
  // LoadModule: loads the slot's file, binds "Initialize", "Finalize" and "Iterate" (all required) and
  // "SetTime", "ZeroMiss", "Automatic" (each optional), then calls Initialize. Every failure ends the program.
  // gameName names the game in the message of a call that does not return.
  explicit TGameModule(std::unique_ptr<TModuleSlot> slot, std::string gameName = {});
  // UnloadModule: Finalize, then the library is released, then the slot.
  ~TGameModule();
  TGameModule(const TGameModule&) = delete;
  TGameModule& operator=(const TGameModule&) = delete;

  void CallIterate(uint32_t buttons, int32_t count, uint8_t* segments, int32_t& sound);
  // Nothing when the module does not export SetTime.
  void CallSetTime(int32_t hours, int32_t minutes);
  // Nothing when the module does not export ZeroMiss.
  void CallZeroMiss();
  // buttons := 0 when the module does not export Automatic.
  void CallAutomatic(int32_t& buttons);

  const std::string& Path() const { return path_; }

  // How long one call into the module may take.
  static constexpr std::chrono::milliseconds kCallLimit{2000};
  // The message when a call has not returned within kCallLimit.
  static std::string StuckCallText(const std::string& gameName, const char* exportName);

 private:
  template <typename Call>
  void WatchedCall(const char* exportName, std::string_view failureText, Call&& call) {
    watchdog_.Enter(exportName);
    GuardedCall(failureText, call);
    watchdog_.Leave();
  }

  std::unique_ptr<TModuleSlot> slot_;  // released last: the lock outlives the loaded library
  TModuleSignalGuard signalGuard_;
  std::string path_;
  std::string gameName_;
  TModuleWatchdog watchdog_;
  std::unique_ptr<DynamicLibrary> ModuleHandle;
  LumatikModuleExports exports_{};
};

}  // namespace lk
