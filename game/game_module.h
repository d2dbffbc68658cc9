// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// A game module loaded from its cache slot into a process of its own (sandbox/module_process.h): the host
// process and the slot's lock, both held until the module is unloaded. Every failure of the module (an
// exception, a crash, a forbidden call, the process's end, a call that has not returned within two seconds)
// ends the program through Log->Fatal with the message of the export that was running.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "game/module_slot.h"
#include "modules/contract/module_contract.h"
#include "sandbox/module_process.h"

namespace lk {

// What the device plays after a tick, as ReportPlay answers (none for a module without it).
struct PlayReport {
  int32_t game = LUMATIK_PLAY_NONE;
  int32_t score = 0;
  bool ended = false;
};

// The calls of one tick, passed to the module in one exchange.
struct ModuleTick {
  bool setTime = false;
  bool zeroMiss = false;
  bool automatic = false;  // its mask is ORed into buttons before Iterate
  int32_t hours = 0;
  int32_t minutes = 0;
  uint32_t buttons = 0;
  int32_t automaticMask = 0;  // Automatic's answer (0 when the module has no Automatic)
  PlayReport play;            // ReportPlay's answer after Iterate
};

class TGameModule {
 public:
  // LoadModule: starts the module's process, which loads the slot's file, binds "Initialize", "Finalize" and
  // "Iterate" (all required) and "SetTime", "ZeroMiss", "Automatic" (each optional); then calls Initialize.
  // Every failure ends the program. gameName names the game in the message of a call that does not return.
  explicit TGameModule(std::unique_ptr<TModuleSlot> slot, std::string gameName = {});
  // UnloadModule: Finalize, then the process ends, then the slot is released.
  ~TGameModule();
  TGameModule(const TGameModule&) = delete;
  TGameModule& operator=(const TGameModule&) = delete;

  // SetTime, ZeroMiss and Automatic as the tick asks, then Iterate, then ReportPlay when the module has it.
  void Tick(ModuleTick& tick, int32_t count, uint8_t* segments, int32_t& sound);

  void CallIterate(uint32_t buttons, int32_t count, uint8_t* segments, int32_t& sound);
  // Nothing when the module does not export SetTime.
  void CallSetTime(int32_t hours, int32_t minutes);
  // Nothing when the module does not export ZeroMiss.
  void CallZeroMiss();
  // buttons := 0 when the module does not export Automatic.
  void CallAutomatic(int32_t& buttons);

  // The resume extension: whether the module has it, its state now (empty when it saved nothing), and whether
  // it took back a state. A module's failure in them ends the program as in any export.
  bool HasStateExports() const { return process_->HasStateExports(); }
  bool HasReportPlay() const { return process_->HasReportPlay(); }
  std::vector<uint8_t> SaveState();
  // What the device plays now; none for a module without ReportPlay.
  PlayReport ReportPlay();
  bool RestoreState(std::span<const uint8_t> state);

  const std::string& Path() const { return path_; }

  // How long one call into the module may take.
  static constexpr std::chrono::milliseconds kCallLimit{2000};
  // The message when a call has not returned within kCallLimit.
  static std::string StuckCallText(const std::string& gameName, const char* exportName);

 private:
  void Exchange(TickCall& call);
  // Check with the failure text of the export the outcome names (fallback's when it names none).
  void CheckPart(const CallOutcome& outcome, uint32_t fallback);
  // Ends the program when the outcome is a failure; failureText is that of the export that was running.
  void Check(const CallOutcome& outcome, const std::string& failureText, const char* exportName);

  std::unique_ptr<TModuleSlot> slot_;  // released last: the lock outlives the module's process
  std::string path_;
  std::string gameName_;
  std::unique_ptr<ModuleProcess> process_;
};

// The message a module's crash with this signal is reported with.
std::string SignalMessage(int signal);

}  // namespace lk
