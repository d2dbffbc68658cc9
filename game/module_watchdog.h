// Watches the calls into a game module from a thread of its own: a call that has not returned within its
// limit (a module looping inside an export) is reported once, while the main thread is still stuck in it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace lk {

class TModuleWatchdog {
 public:
  // Called on the watchdog's thread with the name given to Enter; in the program it ends the process.
  using Expired = std::function<void(const char* exportName)>;

  TModuleWatchdog(std::chrono::milliseconds limit, Expired expired);
  ~TModuleWatchdog();
  TModuleWatchdog(const TModuleWatchdog&) = delete;
  TModuleWatchdog& operator=(const TModuleWatchdog&) = delete;

  // A call into the module begins (exportName must outlive the call) and ends; calls do not nest.
  void Enter(const char* exportName);
  void Leave();

 private:
  void Watch();

  const std::chrono::milliseconds limit_;
  const Expired expired_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  bool inCall_ = false;
  bool idle_ = false;  // the thread sleeps until the next call begins
  uint64_t callNumber_ = 0;
  const char* exportName_ = "";
  std::chrono::steady_clock::time_point started_;
  std::thread thread_;
};

}  // namespace lk
