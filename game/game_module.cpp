#include "game/game_module.h"

#include "base/log.h"
#include "game/guarded_call.h"

namespace lk {

namespace {

LumatikAnyProc* LookupExport(void* library, const char* name) {
  return static_cast<const DynamicLibrary*>(library)->Lookup<LumatikAnyProc>(name);
}

}  // namespace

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
  exports_ = LumatikBindExports(&LookupExport, ModuleHandle.get());
  if (!LumatikHasRequiredExports(&exports_)) Log->Fatal("Incorrect module " + path_);

  watchdog_.Enter(LUMATIK_SYMBOL_INITIALIZE);
  failure = FailureOf([this] { exports_.initialize(); });
  watchdog_.Leave();
  if (failure) {
    Log->Write(*failure);
    Log->Fatal("Cannot execute Initialize procedure in module " + path_);
  }
}

TGameModule::~TGameModule() {
  WatchedCall(LUMATIK_SYMBOL_FINALIZE, "Game.Finalize procedure raised an exception", [this] { exports_.finalize(); });
  ModuleHandle.reset();
}

void TGameModule::CallIterate(uint32_t buttons, int32_t count, uint8_t* segments, int32_t& sound) {
  WatchedCall(LUMATIK_SYMBOL_ITERATE, "Game.Iterate procedue raised an exception",
              [&] { exports_.iterate(buttons, count, segments, &sound); });
}

void TGameModule::CallSetTime(int32_t hours, int32_t minutes) {
  if (!exports_.setTime) return;
  WatchedCall(LUMATIK_SYMBOL_SET_TIME, "Game.SetTime procedue raised an exception",
              [&] { exports_.setTime(hours, minutes); });
}

void TGameModule::CallZeroMiss() {
  if (!exports_.zeroMiss) return;
  WatchedCall(LUMATIK_SYMBOL_ZERO_MISS, "Game.ZeroMiss procedue raised an exception", [this] { exports_.zeroMiss(); });
}

void TGameModule::CallAutomatic(int32_t& buttons) {
  if (!exports_.automatic) {
    buttons = 0;
    return;
  }
  WatchedCall(LUMATIK_SYMBOL_AUTOMATIC, "Game.Automatic procedue raised an exception",
              [&] { exports_.automatic(&buttons); });
}

}  // namespace lk
