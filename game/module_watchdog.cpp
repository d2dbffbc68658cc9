#include "game/module_watchdog.h"

#include <utility>

namespace lk {

TModuleWatchdog::TModuleWatchdog(std::chrono::milliseconds limit, Expired expired)
    : limit_(limit), expired_(std::move(expired)), thread_([this] { Watch(); }) {}

TModuleWatchdog::~TModuleWatchdog() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

// Calls come every 10 ms: the thread is woken only when it sleeps without a call to watch.
void TModuleWatchdog::Enter(const char* exportName) {
  bool wake = false;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    inCall_ = true;
    ++callNumber_;
    exportName_ = exportName;
    started_ = std::chrono::steady_clock::now();
    wake = idle_;
  }
  if (wake) wake_.notify_all();
}

void TModuleWatchdog::Leave() {
  const std::lock_guard<std::mutex> lock(mutex_);
  inCall_ = false;
}

void TModuleWatchdog::Watch() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stopping_) {
    if (!inCall_) {
      idle_ = true;
      wake_.wait(lock, [this] { return stopping_ || inCall_; });
      idle_ = false;
      continue;
    }
    // Sleeps to the end of the current call's time; a later call is then watched from its own start.
    const uint64_t call = callNumber_;
    const auto deadline = started_ + limit_;
    wake_.wait_until(lock, deadline, [this] { return stopping_; });
    if (stopping_ || !inCall_ || callNumber_ != call) continue;
    if (std::chrono::steady_clock::now() < deadline) continue;
    const char* name = exportName_;
    lock.unlock();
    expired_(name);
    lock.lock();
    // Reported once: wait for that call to end.
    while (!stopping_ && inCall_ && callNumber_ == call) {
      idle_ = true;
      wake_.wait_for(lock, limit_);
      idle_ = false;
    }
  }
}

}  // namespace lk
