// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Looking at a game module file without running it: it must be an ELF shared library for the machine this
// program runs on, exporting the game interface and nothing else. lkpack check and the program before its trust
// question use the same check. Every offset is bounds-checked, so a damaged or hostile file gives a message,
// never a crash.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "modules/contract/module_contract.h"

namespace lk {

// The exports a game module must have, and those it may have.
inline constexpr const char* RequiredModuleExports[] = {LUMATIK_SYMBOL_INITIALIZE, LUMATIK_SYMBOL_FINALIZE,
                                                        LUMATIK_SYMBOL_ITERATE};
inline constexpr const char* OptionalModuleExports[] = {
    LUMATIK_SYMBOL_SET_TIME,   LUMATIK_SYMBOL_ZERO_MISS,     LUMATIK_SYMBOL_AUTOMATIC,  LUMATIK_SYMBOL_STATE_SIZE,
    LUMATIK_SYMBOL_SAVE_STATE, LUMATIK_SYMBOL_RESTORE_STATE, LUMATIK_SYMBOL_REPORT_PLAY};

// The ELF machine number of the machine this program runs on (62 on x86-64).
uint16_t HostElfMachine();

// The names of the symbols a shared library of this machine defines for others (its dynamic symbol table,
// without undefined symbols, local ones and the linker's section markers). Throws std::runtime_error with
// the reason when the bytes are not such a library: not ELF, another word size, byte order or machine, an
// executable, no dynamic symbol table, or tables that lie outside the file.
std::vector<std::string> SharedLibraryExports(std::span<const uint8_t> bytes);

// Why the bytes cannot be loaded as a game module on this machine (not ELF, another machine, an executable,
// damaged tables, a required export missing), in the words of ModuleFileProblem; nothing when they can. Exports
// beyond the game interface are lkpack's concern, not a reason the module cannot run.
std::optional<std::string> ModuleLoadProblem(std::span<const uint8_t> bytes);

// Why the bytes are not a game module for this machine ("is not an ELF file", "does not export Iterate",
// "exports Cheat, which is not part of the game interface", ...), or nothing when they are.
std::optional<std::string> ModuleFileProblem(std::span<const uint8_t> bytes);

}  // namespace lk
