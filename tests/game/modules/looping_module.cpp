// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// A game module whose Iterate never returns: it spins, as a module with an endless loop in its rules would.
// The file "looping" appears in the program's working folder once it spins, so that a test knows the program is
// stuck now. The module's own process may write no file: a watcher process it starts while it is being loaded
// (before the module is confined) leaves the file when the module raises a flag in memory they share, and ends
// with the module's process.
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <new>

#include "modules/contract/module_contract.h"

namespace {

volatile bool spinning = true;
std::atomic<int>* spinningNow = nullptr;

__attribute__((constructor)) void StartWatcher() {
  void* shared = mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (shared == MAP_FAILED) return;
  spinningNow = new (shared) std::atomic<int>(0);
  const pid_t module = getpid();
  if (fork() != 0) return;
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != module) _exit(0);
  for (int fd = 0; fd < 1024; ++fd) close(fd);
  while (spinningNow->load() == 0) usleep(10000);
  const int marker = open("looping", O_WRONLY | O_CREAT, 0600);
  if (marker >= 0) close(marker);
  _exit(0);
}

}  // namespace

LUMATIK_MODULE_EXPORT void Initialize() {}
LUMATIK_MODULE_EXPORT void Finalize() {}
LUMATIK_MODULE_EXPORT void Iterate(uint32_t, int32_t, uint8_t*, int32_t* sound) {
  *sound = LUMATIK_NO_SOUND;
  if (spinningNow != nullptr) spinningNow->store(1);
  while (spinning) {
  }
}
