// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

/* The contract between the program and a game module, in plain C: what a module exports, what the host passes
 * and what comes back. It must stay valid C and C++ (modules/contract/c_check.c compiles it as C).
 *
 * Layering: modules/contract/ is the one folder of modules/ that everything may include: the module framework,
 * the host (config/, game/), lkpack, the tests and the benchmarks. It includes nothing but <stdint.h>; nothing
 * else of modules/ is included from outside modules/.
 *
 * A game module is a shared library that exports these functions by name, with C linkage and the platform's
 * default calling convention; none returns a value. Initialize, Finalize and Iterate are required; SetTime,
 * ZeroMiss, Automatic and the extension's four are optional, and a module exports nothing else. The host calls
 * Initialize once after loading; then per 10 ms tick SetTime (when the system-time setting is on), ZeroMiss (no
 * misses), Automatic (automatic play; its mask is ORed into the buttons) and Iterate; Finalize once before
 * unloading. Calls never overlap, and none comes before Initialize or after Finalize. The extension's exports
 * (resume and records, described below) are called between ticks.
 *
 * The segment buffer belongs to the host: one byte per segment of the game description, byte i being segment i
 * of its segment list, kept from tick to tick. Iterate gets its length as count and writes 0 (off) or 1 (lit)
 * into the first min(count, N) bytes, N being the module's own segment count; it leaves the bytes from N on as
 * they were, copies nothing when count < 1, and never keeps the address after the call. The sound code and the
 * automatic mask are host memory in the same way. */
#ifndef LUMATIK_MODULE_CONTRACT_H
#define LUMATIK_MODULE_CONTRACT_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The exports' function types; a pointer to one is what the host binds by name. */
typedef void LumatikInitializeProc(void);
typedef void LumatikFinalizeProc(void);
/* One 10 ms step: the buttons held (bits below), the segment buffer, and the sound code to play or
 * LUMATIK_NO_SOUND. */
typedef void LumatikIterateProc(uint32_t buttons, int32_t count, uint8_t* segments, int32_t* sound);
/* The device clock; out-of-range values are clamped to 0..23 and 0..59. */
typedef void LumatikSetTimeProc(int32_t hours, int32_t minutes);
/* Misses back to zero. */
typedef void LumatikZeroMissProc(void);
/* The button mask the module's own player presses now. */
typedef void LumatikAutomaticProc(int32_t* buttons);

/* --- The resume and records extension -------------------------------------------------------------------------
 * A module may hand its whole state to the host as bytes and take it back, so that a device left now continues
 * later exactly where it was: the same segments and sounds, tick for tick, for the same buttons. The bytes are
 * the module's own: it chooses their layout and puts its own identity and version in them, and the host keeps
 * them unread beside the module file they came from. A module exports the three state functions together or
 * none of them; a host treats a partial set as none (LumatikHasStateExports). ReportPlay stands alone.
 * All four are called between Initialize and Finalize, never during another call, like the others.
 *
 * StateSize: the number of bytes SaveState writes now (0 when there is nothing to save).
 * SaveState: writes the state into the host's buffer of `capacity` bytes; `written` gets the number of bytes,
 *   or 0 when the buffer is too small or nothing was saved (the buffer's content is then undefined).
 * RestoreState: takes back bytes one SaveState of this module wrote. `accepted` gets 1 when the state was
 *   restored whole, 0 when it was refused: damaged, cut short, too long, another module's, or of a version the
 *   module does not understand (a newer one). A refused state changes nothing: the device plays on as before.
 *   The next Iterate after an accepted one continues from the restored state (it redraws the segments as they
 *   were when saved).
 * ReportPlay: what the device plays, for records. `game` gets LUMATIK_PLAY_NONE (the clock, its settings or
 *   demonstration), LUMATIK_PLAY_GAME_A or LUMATIK_PLAY_GAME_B (a game started, in play or over); `score` the
 *   score of that game (0 with LUMATIK_PLAY_NONE); `ended` 1 while the game shows that it is over (Game Over),
 *   else 0. A host keeps a record when `ended` turns 1. Any of the three pointers may be null. */
typedef void LumatikStateSizeProc(int32_t* size);
typedef void LumatikSaveStateProc(uint8_t* buffer, int32_t capacity, int32_t* written);
typedef void LumatikRestoreStateProc(const uint8_t* state, int32_t length, int32_t* accepted);
typedef void LumatikReportPlayProc(int32_t* game, int32_t* score, int32_t* ended);

/* ReportPlay's game values. */
#define LUMATIK_PLAY_NONE   0
#define LUMATIK_PLAY_GAME_A 1
#define LUMATIK_PLAY_GAME_B 2

/* The exports' names. */
#define LUMATIK_SYMBOL_INITIALIZE "Initialize"
#define LUMATIK_SYMBOL_FINALIZE "Finalize"
#define LUMATIK_SYMBOL_ITERATE "Iterate"
#define LUMATIK_SYMBOL_SET_TIME "SetTime"
#define LUMATIK_SYMBOL_ZERO_MISS "ZeroMiss"
#define LUMATIK_SYMBOL_AUTOMATIC "Automatic"
#define LUMATIK_SYMBOL_STATE_SIZE    "StateSize"
#define LUMATIK_SYMBOL_SAVE_STATE    "SaveState"
#define LUMATIK_SYMBOL_RESTORE_STATE "RestoreState"
#define LUMATIK_SYMBOL_REPORT_PLAY   "ReportPlay"

/* The exports of one loaded module; an optional one the module lacks is null. */
typedef struct LumatikModuleExports {
  LumatikInitializeProc* initialize;
  LumatikFinalizeProc* finalize;
  LumatikIterateProc* iterate;
  LumatikSetTimeProc* setTime;
  LumatikZeroMissProc* zeroMiss;
  LumatikAutomaticProc* automatic;
  LumatikStateSizeProc* stateSize;
  LumatikSaveStateProc* saveState;
  LumatikRestoreStateProc* restoreState;
  LumatikReportPlayProc* reportPlay;
} LumatikModuleExports;

/* How a host finds an export of a loaded library by name (null when there is none). The answer is any function
 * pointer; LumatikBindExports gives each its export's own type. */
typedef void LumatikAnyProc(void);
typedef LumatikAnyProc* LumatikLookupProc(void* library, const char* name);

static inline LumatikModuleExports LumatikBindExports(LumatikLookupProc* lookup, void* library) {
  LumatikModuleExports exports;
  exports.initialize = (LumatikInitializeProc*)lookup(library, LUMATIK_SYMBOL_INITIALIZE);
  exports.finalize = (LumatikFinalizeProc*)lookup(library, LUMATIK_SYMBOL_FINALIZE);
  exports.iterate = (LumatikIterateProc*)lookup(library, LUMATIK_SYMBOL_ITERATE);
  exports.setTime = (LumatikSetTimeProc*)lookup(library, LUMATIK_SYMBOL_SET_TIME);
  exports.zeroMiss = (LumatikZeroMissProc*)lookup(library, LUMATIK_SYMBOL_ZERO_MISS);
  exports.automatic = (LumatikAutomaticProc*)lookup(library, LUMATIK_SYMBOL_AUTOMATIC);
  exports.stateSize = (LumatikStateSizeProc*)lookup(library, LUMATIK_SYMBOL_STATE_SIZE);
  exports.saveState = (LumatikSaveStateProc*)lookup(library, LUMATIK_SYMBOL_SAVE_STATE);
  exports.restoreState = (LumatikRestoreStateProc*)lookup(library, LUMATIK_SYMBOL_RESTORE_STATE);
  exports.reportPlay = (LumatikReportPlayProc*)lookup(library, LUMATIK_SYMBOL_REPORT_PLAY);
  return exports;
}

/* Whether the three required exports are there. */
static inline int LumatikHasRequiredExports(const LumatikModuleExports* exports) {
  return exports->initialize != 0 && exports->finalize != 0 && exports->iterate != 0;
}

/* Whether the module can save and restore its state: all three state exports are there. */
static inline int LumatikHasStateExports(const LumatikModuleExports* exports) {
  return exports->stateSize != 0 && exports->saveState != 0 && exports->restoreState != 0;
}

/* Marks a definition as one of the module's exports (C linkage, visible outside the library). */
#if defined(__GNUC__)
#define LUMATIK_VISIBLE __attribute__((visibility("default")))
#else
#define LUMATIK_VISIBLE
#endif
#ifdef __cplusplus
#define LUMATIK_MODULE_EXPORT extern "C" LUMATIK_VISIBLE
#else
#define LUMATIK_MODULE_EXPORT LUMATIK_VISIBLE
#endif

/* The exports, declared once so that a module's definition with another signature does not compile. */
LUMATIK_VISIBLE LumatikInitializeProc Initialize;
LUMATIK_VISIBLE LumatikFinalizeProc Finalize;
LUMATIK_VISIBLE LumatikIterateProc Iterate;
LUMATIK_VISIBLE LumatikSetTimeProc SetTime;
LUMATIK_VISIBLE LumatikZeroMissProc ZeroMiss;
LUMATIK_VISIBLE LumatikAutomaticProc Automatic;
LUMATIK_VISIBLE LumatikStateSizeProc StateSize;
LUMATIK_VISIBLE LumatikSaveStateProc SaveState;
LUMATIK_VISIBLE LumatikRestoreStateProc RestoreState;
LUMATIK_VISIBLE LumatikReportPlayProc ReportPlay;

/* The button bits of Iterate's mask; a set bit means the button is held during this call. Bits 7, 8 and 13 to
 * 31 carry nothing, and a module ignores the bits of buttons its device does not have. */
#define LUMATIK_BUTTON_GAME_A UINT32_C(0x1)
#define LUMATIK_BUTTON_GAME_B UINT32_C(0x2)
#define LUMATIK_BUTTON_TIME UINT32_C(0x4)
#define LUMATIK_BUTTON_ALARM UINT32_C(0x8)
#define LUMATIK_BUTTON_RESET UINT32_C(0x10) /* the device's all-clear button */
#define LUMATIK_BUTTON_LEFT UINT32_C(0x20)
#define LUMATIK_BUTTON_RIGHT UINT32_C(0x40)
#define LUMATIK_BUTTON_UP_LEFT UINT32_C(0x200)
#define LUMATIK_BUTTON_UP_RIGHT UINT32_C(0x400)
#define LUMATIK_BUTTON_DOWN_LEFT UINT32_C(0x800)
#define LUMATIK_BUTTON_DOWN_RIGHT UINT32_C(0x1000)

/* Sound codes: none this step, and the alarm's (the same in every game); codes 1 to 4 are the game's own, matched
 * against the sound indexes of its description. */
#define LUMATIK_NO_SOUND (-1)
#define LUMATIK_ALARM_SOUND 5

#ifdef __cplusplus
}
#endif

#endif
