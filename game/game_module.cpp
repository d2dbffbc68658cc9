#include "game/game_module.h"

#include "base/log.h"
#include "game/guarded_call.h"

namespace lk {

std::string TGameModule::StuckCallText(const std::string& gameName, const char* exportName) {
  return "Game " + gameName + ": the " + exportName + " procedure did not return within " +
         std::to_string(kCallLimit.count() / 1000) + " seconds";
}

TGameModule::TGameModule(std::unique_ptr<TModuleSlot> slot, std::string gameName)
    : slot_(std::move(slot)),
      path_(slot_->Path()),
      gameName_(std::move(gameName)),
      watchdog_(kCallLimit, [this](const char* exportName) { Log->Fatal(StuckCallText(gameName_, exportName)); }) {
  // Loading runs the module's own initialisers, so it is guarded like any other call into it.
  std::string reason;
  watchdog_.Enter("loading");
  std::optional<std::string> failure = FailureOf([&] { ModuleHandle = DynamicLibrary::Load(path_, &reason); });
  watchdog_.Leave();
  if (failure) reason = *failure;
  if (!ModuleHandle) {
    Log->Write(reason);
    Log->Fatal("Cannot load module " + path_);
  }
  Initialize = ModuleHandle->Lookup<InitializeProc>("Initialize");
  Finalize = ModuleHandle->Lookup<FinalizeProc>("Finalize");
  Iterate = ModuleHandle->Lookup<IterateProc>("Iterate");
  if (!Initialize || !Finalize || !Iterate) Log->Fatal("Incorrect module " + path_);
  SetTime = ModuleHandle->Lookup<SetTimeProc>("SetTime");
  ZeroMiss = ModuleHandle->Lookup<ZeroMissProc>("ZeroMiss");
  Automatic = ModuleHandle->Lookup<AutomaticProc>("Automatic");

  watchdog_.Enter("Initialize");
  failure = FailureOf([this] { Initialize(); });
  watchdog_.Leave();
  if (failure) {
    Log->Write(*failure);
    Log->Fatal("Cannot execute Initialize procedure in module " + path_);
  }
}

TGameModule::~TGameModule() {
  WatchedCall("Finalize", "Game.Finalize procedure raised an exception", [this] { Finalize(); });
  ModuleHandle.reset();
}

void TGameModule::CallIterate(uint32_t buttons, int32_t count, uint8_t* segments, int32_t& sound) {
  WatchedCall("Iterate", "Game.Iterate procedue raised an exception",
              [&] { Iterate(buttons, count, segments, &sound); });
}

void TGameModule::CallSetTime(int32_t hours, int32_t minutes) {
  if (SetTime) WatchedCall("SetTime", "Game.SetTime procedue raised an exception", [&] { SetTime(hours, minutes); });
}

void TGameModule::CallZeroMiss() {
  if (ZeroMiss) WatchedCall("ZeroMiss", "Game.ZeroMiss procedue raised an exception", [this] { ZeroMiss(); });
}

void TGameModule::CallAutomatic(int32_t& buttons) {
  if (Automatic)
    WatchedCall("Automatic", "Game.Automatic procedue raised an exception", [&] { Automatic(&buttons); });
  else
    buttons = 0;
}

}  // namespace lk
