// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// What the module host does to itself once the module is loaded and before its first export runs, so that the
// module can compute its game and nothing else (docs/architecture.md, "The module sandbox", says what is allowed
// and why).
#pragma once

#include <string>

namespace lk {

// While the module is loaded its own initialisers run: from then on the process may not reach other processes
// or the network (no sockets, no programs started, no signals but to itself, no tracing). Anything of that sends
// SIGSYS to the handler as with FilterSystemCalls. False with the reason on failure.
bool FilterLoadingCalls(int channel, std::string& why);

// Everything but the system-call filter: no descriptor but the channel, an empty environment, the root as working
// folder, limits on memory, processor time and processes, no core files, new user, network and mount namespaces
// where the kernel gives them without privileges, and no new privileges. False with the reason on failure.
bool LimitHostProcess(int channel, std::string& why);

// The system-call filter: anything not allowed sends SIGSYS to the handler, which reports the call's number over
// the channel and then ends the process with SIGSYS. False with the reason on failure.
bool FilterSystemCalls(int channel, std::string& why);

}  // namespace lk
