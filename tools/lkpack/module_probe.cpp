#include "tools/lkpack/module_probe.h"

#include <dlfcn.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <sstream>
#include <stdexcept>

#include "modules/contract/module_contract.h"

namespace lk {
namespace {

constexpr int32_t ProbeBufferSize = 4096;
constexpr uint8_t Sentinel = 0xA5;
constexpr int ProbeSeconds = 20;
constexpr size_t MaxAnswer = 64 * 1024;
constexpr int SettleTicks = 5;

struct Pipe {
  int ends[2] = {-1, -1};
  ~Pipe() {
    for (int end : ends)
      if (end >= 0) close(end);
  }
};

// The child's whole standard output, or nothing more once the time is up.
std::string ReadAnswer(int input, pid_t child, bool& timedOut) {
  std::string answer;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(ProbeSeconds);
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) {
      timedOut = true;
      kill(child, SIGKILL);
      return answer;
    }
    pollfd wait{input, POLLIN, 0};
    if (poll(&wait, 1, static_cast<int>(left)) <= 0) continue;
    char piece[4096];
    const ssize_t got = read(input, piece, sizeof piece);
    if (got <= 0) return answer;
    if (answer.size() < MaxAnswer) answer.append(piece, static_cast<size_t>(got));
  }
}

}  // namespace

ModuleProbe ProbeModule(const std::filesystem::path& program, const std::filesystem::path& library) {
  Pipe output;
  if (pipe(output.ends) != 0) throw std::runtime_error("cannot start the module probe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, output.ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, output.ends[0]);
  const std::string programText = program.string();
  const std::string libraryText = library.string();
  char* arguments[] = {const_cast<char*>(programText.c_str()), const_cast<char*>(ProbeCommand),
                       const_cast<char*>(libraryText.c_str()), nullptr};
  pid_t child = 0;
  const int spawned = posix_spawn(&child, programText.c_str(), &actions, nullptr, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start the module probe " + programText);
  close(output.ends[1]);
  output.ends[1] = -1;

  bool timedOut = false;
  const std::string answer = ReadAnswer(output.ends[0], child, timedOut);
  int status = 0;
  waitpid(child, &status, 0);
  if (timedOut) throw std::runtime_error("the module did not answer within " + std::to_string(ProbeSeconds) + " seconds");
  if (WIFSIGNALED(status))
    throw std::runtime_error("the module crashed (signal " + std::to_string(WTERMSIG(status)) + ")");

  std::istringstream lines(answer);
  std::string word;
  ModuleProbe probe;
  bool counted = false;
  while (lines >> word) {
    if (word == "error") {
      std::string reason;
      std::getline(lines, reason);
      throw std::runtime_error(reason.empty() ? "the module probe failed" : reason.substr(1));
    }
    if (word == "segments") {
      counted = static_cast<bool>(lines >> probe.segmentCount);
    } else if (word == "lit") {
      int32_t segment = 0;
      while (lines >> segment) probe.clockSegments.push_back(segment);
    }
  }
  if (!counted || WEXITSTATUS(status) != 0)
    throw std::runtime_error("the module ended the probe without an answer (exit code " +
                             std::to_string(WEXITSTATUS(status)) + ")");
  return probe;
}

int RunModuleProbe(const std::filesystem::path& library) {
  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    std::printf("error the module cannot be loaded: %s\n", dlerror());
    return 1;
  }
  const LumatikModuleExports exports = LumatikBindExports(
      [](void* opened, const char* symbol) { return reinterpret_cast<LumatikAnyProc*>(dlsym(opened, symbol)); },
      handle);
  if (!LumatikHasRequiredExports(&exports)) {
    std::printf("error the module lacks Initialize, Finalize or Iterate\n");
    return 1;
  }
  exports.initialize();
  std::vector<uint8_t> buffer(ProbeBufferSize, Sentinel);
  int32_t sound = LUMATIK_NO_SOUND;
  exports.iterate(0, ProbeBufferSize, buffer.data(), &sound);
  int32_t count = 0;
  while (count < ProbeBufferSize && buffer[static_cast<size_t>(count)] != Sentinel) ++count;
  for (int32_t i = 0; i < ProbeBufferSize; ++i) {
    const uint8_t byte = buffer[static_cast<size_t>(i)];
    if (i < count ? byte > 1 : byte != Sentinel) {
      std::printf("error the module wrote %d into byte %d of the segment buffer\n", byte, i);
      return 1;
    }
  }
  std::printf("segments %d\n", count);
  if (count > 0) {
    // The device's Time button shows the clock; a few idle ticks let the display settle on it.
    if (exports.setTime != nullptr) exports.setTime(10, 10);
    exports.iterate(LUMATIK_BUTTON_TIME, count, buffer.data(), &sound);
    for (int tick = 0; tick < SettleTicks; ++tick) exports.iterate(0, count, buffer.data(), &sound);
    std::printf("lit");
    for (int32_t i = 0; i < count; ++i)
      if (buffer[static_cast<size_t>(i)] != 0) std::printf(" %d", i);
    std::printf("\n");
  }
  std::fflush(stdout);
  // Finalize and dlclose are left to the process's end: a probe needs nothing more from the module.
  return 0;
}

}  // namespace lk
