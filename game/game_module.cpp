// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "game/game_module.h"

#include <signal.h>

#include "base/log.h"

namespace lk {

namespace {

// Pairs a tick part bit with the export's symbol and the failure text logged when that export
// fails; CheckPart finds the row by the part the failed outcome names.
struct ExportNames {
  uint32_t part;
  const char* name;
  const char* failureText;
};

// "procedue" is spelt as the log's readers and tools know these lines: not to be corrected.
constexpr ExportNames kTickExports[] = {
    {kTickSetTime, LUMATIK_SYMBOL_SET_TIME, "Game.SetTime procedue raised an exception"},
    {kTickZeroMiss, LUMATIK_SYMBOL_ZERO_MISS, "Game.ZeroMiss procedue raised an exception"},
    {kTickAutomatic, LUMATIK_SYMBOL_AUTOMATIC, "Game.Automatic procedue raised an exception"},
    {kTickIterate, LUMATIK_SYMBOL_ITERATE, "Game.Iterate procedue raised an exception"},
    {kTickReportPlay, LUMATIK_SYMBOL_REPORT_PLAY, "Game.ReportPlay procedure raised an exception"},
    {kPartStateSize, LUMATIK_SYMBOL_STATE_SIZE, "Game.StateSize procedure raised an exception"},
    {kPartSaveState, LUMATIK_SYMBOL_SAVE_STATE, "Game.SaveState procedure raised an exception"},
    {kPartRestoreState, LUMATIK_SYMBOL_RESTORE_STATE, "Game.RestoreState procedure raised an exception"},
};

// The export of a call that failed; fallback when the process could not say.
const ExportNames& TickExport(uint32_t part, uint32_t fallback = kTickIterate) {
  // The part the process named is looked up first, then the fallback, so an outcome that names no
  // known part still gets the text of the export the caller was running.
  for (const uint32_t wanted : {part, fallback})
    for (const ExportNames& names : kTickExports)
      if (names.part == wanted) return names;
  // Reached only when neither part nor fallback matches a row; the fourth row is the Iterate
  // entry.
  return kTickExports[3];
}

// The crash's own message where it is one a module's fault raises; the reason line says the rest.
std::string CrashMessage(const CallOutcome& outcome) {
  // Only the five fault signals put their own message in the fatal line; any other ending leaves
  // it empty, so the reason after "\r" alone explains it.
  switch (outcome.signal) {
    case SIGSEGV:
    case SIGBUS:
    case SIGFPE:
    case SIGILL:
    case SIGABRT: return SignalMessage(outcome.signal);
    default: return {};
  }
}

}  // namespace

// An unlisted signal gets its bare number, e.g. 9 gives "Signal 9".
std::string SignalMessage(int signal) {
  switch (signal) {
    case SIGSEGV: return "Signal SIGSEGV (invalid memory access)";
    case SIGBUS: return "Signal SIGBUS (bus error)";
    case SIGFPE: return "Signal SIGFPE (arithmetic error)";
    case SIGILL: return "Signal SIGILL (illegal instruction)";
    case SIGABRT: return "Signal SIGABRT (aborted)";
    default: return "Signal " + std::to_string(signal);
  }
}

std::string TGameModule::StuckCallText(const std::string& gameName, const char* exportName) {
  // Whole seconds by integer division: the 2000 ms limit gives "within 2 seconds".
  return "Game " + gameName + ": the " + exportName + " procedure did not return within " +
         std::to_string(kCallLimit.count() / 1000) + " seconds";
}

// path_ reads slot_->Path() in the initializer list, which is safe only because slot_ is declared
// before path_ and so is built first.
TGameModule::TGameModule(std::unique_ptr<TModuleSlot> slot, std::string gameName)
    : slot_(std::move(slot)), path_(slot_->Path()), gameName_(std::move(gameName)) {
  CallOutcome outcome;
  process_ = ModuleProcess::Start(path_, kCallLimit, outcome);
  // Each failing case ends the program in Log->Fatal, so no case needs a break.
  switch (outcome.kind) {
    case CallOutcome::Kind::Returned: break;
    case CallOutcome::Kind::Incorrect: Log->Fatal("Incorrect module " + path_);
    case CallOutcome::Kind::Stuck: Log->Fatal(StuckCallText(gameName_, "loading"));
    case CallOutcome::Kind::Ended: Log->Fatal("Cannot load module " + path_ + "\r" + outcome.reason);
    default: {
      Log->Write(outcome.text);
      Log->Fatal("Cannot load module " + path_);
    }
  }

  // A thrown Initialize is handled here rather than in Check so its exception text is logged on
  // its own line and the fatal message stays fixed; every other failure goes through Check.
  outcome = process_->Initialize();
  if (outcome.kind == CallOutcome::Kind::Threw) {
    Log->Write(outcome.text);
    Log->Fatal("Cannot execute Initialize procedure in module " + path_);
  }
  Check(outcome, "Cannot execute Initialize procedure in module " + path_, LUMATIK_SYMBOL_INITIALIZE);
}

// Finalize must run while the process still exists; after the reset, slot_, declared first, is
// destroyed last, so the slot's lock outlives the process.
TGameModule::~TGameModule() {
  Check(process_->Finalize(), "Game.Finalize procedure raised an exception", LUMATIK_SYMBOL_FINALIZE);
  process_.reset();
}

// Returned is the only outcome that comes back; a throw appends its text, a stuck call names the
// export, and anything else appends the crash message and the reason.
void TGameModule::Check(const CallOutcome& outcome, const std::string& failureText, const char* exportName) {
  switch (outcome.kind) {
    case CallOutcome::Kind::Returned: return;
    case CallOutcome::Kind::Threw: Log->Fatal(failureText + outcome.text);
    case CallOutcome::Kind::Stuck: Log->Fatal(StuckCallText(gameName_, exportName));
    default: Log->Fatal(failureText + CrashMessage(outcome) + "\r" + outcome.reason);
  }
}

// Every exchange goes through here; an outcome that names no part is reported as Iterate's
// failure.
void TGameModule::Exchange(TickCall& call) {
  CheckPart(process_->Tick(call), kTickIterate);
}

void TGameModule::CheckPart(const CallOutcome& outcome, uint32_t fallback) {
  if (outcome.Ok()) return;
  const ExportNames& failed = TickExport(outcome.failedPart, fallback);
  Check(outcome, failed.failureText, failed.name);
}

// A successful save may still carry text, which is logged with the game's name instead of ending
// the program.
std::vector<uint8_t> TGameModule::SaveState() {
  std::vector<uint8_t> state;
  const CallOutcome outcome = process_->SaveState(state);
  CheckPart(outcome, kPartSaveState);
  if (!outcome.text.empty()) Log->Write("Game " + gameName_ + ": " + outcome.text);
  return state;
}

// Without the export no exchange is made, and the default report (no game, score 0, not ended) is
// returned.
PlayReport TGameModule::ReportPlay() {
  if (!process_->HasReportPlay()) return {};
  TickCall call;
  call.parts = kTickReportPlay;
  Exchange(call);
  return PlayReport{call.playGame, call.playScore, call.playEnded != 0};
}

bool TGameModule::RestoreState(std::span<const uint8_t> state) {
  bool accepted = false;
  CheckPart(process_->RestoreState(state, accepted), kPartRestoreState);
  return accepted;
}

// All of one tick goes in one exchange; with setTime and automatic set and ReportPlay present,
// parts is Iterate | SetTime | Automatic | ReportPlay.
void TGameModule::Tick(ModuleTick& tick, int32_t count, uint8_t* segments, int32_t& sound) {
  TickCall call;
  call.parts = kTickIterate | (tick.setTime ? kTickSetTime : 0u) | (tick.zeroMiss ? kTickZeroMiss : 0u) |
               (tick.automatic ? kTickAutomatic : 0u) | (process_->HasReportPlay() ? kTickReportPlay : 0u);
  call.hours = tick.hours;
  call.minutes = tick.minutes;
  call.buttons = tick.buttons;
  call.count = count;
  call.segments = segments;
  Exchange(call);
  sound = call.sound;
  // automaticMask is only written when Automatic was asked for; otherwise it keeps the caller's
  // value.
  if (tick.automatic) tick.automaticMask = call.automatic;
  tick.play = PlayReport{call.playGame, call.playScore, call.playEnded != 0};
}

void TGameModule::CallIterate(uint32_t buttons, int32_t count, uint8_t* segments, int32_t& sound) {
  TickCall call;
  call.parts = kTickIterate;
  call.buttons = buttons;
  call.count = count;
  call.segments = segments;
  Exchange(call);
  sound = call.sound;
}

void TGameModule::CallSetTime(int32_t hours, int32_t minutes) {
  TickCall call;
  call.parts = kTickSetTime;
  call.hours = hours;
  call.minutes = minutes;
  Exchange(call);
}

void TGameModule::CallZeroMiss() {
  TickCall call;
  call.parts = kTickZeroMiss;
  Exchange(call);
}

// buttons is always overwritten with what the exchange answered.
void TGameModule::CallAutomatic(int32_t& buttons) {
  TickCall call;
  call.parts = kTickAutomatic;
  Exchange(call);
  buttons = call.automatic;
}

}  // namespace lk
