#include "game/game_module.h"

#include "game/guarded_call.h"
#include "shell/log.h"

namespace lk {

TGameModule::TGameModule(std::unique_ptr<TModuleSlot> slot) : slot_(std::move(slot)), path_(slot_->Path()) {
  // Loading runs the module's own initialisers, so it is guarded like any other call into it.
  std::string reason;
  if (const std::optional<std::string> failure =
          FailureOf([&] { ModuleHandle = DynamicLibrary::Load(path_, &reason); }))
    reason = *failure;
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

  if (const std::optional<std::string> failure = FailureOf([this] { Initialize(); })) {
    Log->Write(*failure);
    Log->Fatal("Cannot execute Initialize procedure in module " + path_);
  }
}

TGameModule::~TGameModule() {
  GuardedCall("Game.Finalize procedure raised an exception", [this] { Finalize(); });
  ModuleHandle.reset();
}

void TGameModule::CallIterate(uint32_t buttons, int32_t count, uint8_t* segments, int32_t& sound) {
  GuardedCall("Game.Iterate procedue raised an exception", [&] { Iterate(buttons, count, segments, &sound); });
}

void TGameModule::CallSetTime(int32_t hours, int32_t minutes) {
  if (SetTime) GuardedCall("Game.SetTime procedue raised an exception", [&] { SetTime(hours, minutes); });
}

void TGameModule::CallZeroMiss() {
  if (ZeroMiss) GuardedCall("Game.ZeroMiss procedue raised an exception", [this] { ZeroMiss(); });
}

void TGameModule::CallAutomatic(int32_t& buttons) {
  if (Automatic)
    GuardedCall("Game.Automatic procedue raised an exception", [&] { Automatic(&buttons); });
  else
    buttons = 0;
}

}  // namespace lk
