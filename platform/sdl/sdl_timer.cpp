// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "platform/sdl/sdl_timer.h"

#include <SDL.h>

#include <map>
#include <mutex>

namespace lk {

namespace {

// What the timer thread may read: the schedules, guarded, and nothing else. A callback that finds its
// schedule gone ends its SDL timer.
struct TimerSchedule {
  uint64_t generation = 0;
  uint32_t interval = 0;
  uint64_t start = 0;  // SDL milliseconds
  uint64_t expiries = 0;
  uint32_t eventType = 0;
};

// After a stall this long (in periods) the schedule starts afresh rather than pushing every missed expiry.
constexpr uint64_t kMostPeriodsBehind = 10;

std::mutex& ScheduleLock() {
  static std::mutex lock;
  return lock;
}

std::map<uint64_t, TimerSchedule>& Schedules() {
  static std::map<uint64_t, TimerSchedule> schedules;
  return schedules;
}

Uint32 OnSdlTimer(Uint32 /*interval*/, void* param) {
  const auto id = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(param));
  std::lock_guard<std::mutex> guard(ScheduleLock());
  auto it = Schedules().find(id);
  if (it == Schedules().end()) return 0;
  TimerSchedule& schedule = it->second;

  SDL_Event event{};
  event.type = schedule.eventType;
  event.user.data1 = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
  event.user.data2 = reinterpret_cast<void*>(static_cast<uintptr_t>(schedule.generation));
  SDL_PushEvent(&event);

  ++schedule.expiries;
  const uint64_t now = SDL_GetTicks64();
  uint64_t due = schedule.start + (schedule.expiries + 1) * schedule.interval;
  if (due + kMostPeriodsBehind * schedule.interval < now) {
    schedule.start = now - schedule.expiries * schedule.interval;
    due = now + schedule.interval;
  }
  return due > now ? static_cast<Uint32>(due - now) : 1;
}

}  // namespace

SdlTimer::SdlTimer(uint64_t id, uint32_t eventType, std::function<void(uint64_t)> onDestroy)
    : id_(id), eventType_(eventType), onDestroy_(std::move(onDestroy)) {}

SdlTimer::~SdlTimer() {
  Stop();
  if (onDestroy_) onDestroy_(id_);
}

bool SdlTimer::Schedule(uint32_t intervalMs, uint64_t generation) {
  {
    std::lock_guard<std::mutex> guard(ScheduleLock());
    Schedules()[id_] = TimerSchedule{generation, intervalMs, SDL_GetTicks64(), 0, eventType_};
  }
  sdlTimer_ = SDL_AddTimer(intervalMs, OnSdlTimer, reinterpret_cast<void*>(static_cast<uintptr_t>(id_)));
  if (sdlTimer_ == 0) {
    std::lock_guard<std::mutex> guard(ScheduleLock());
    Schedules().erase(id_);
    return false;
  }
  return true;
}

void SdlTimer::Cancel() {
  {
    std::lock_guard<std::mutex> guard(ScheduleLock());
    Schedules().erase(id_);
  }
  if (sdlTimer_ != 0) SDL_RemoveTimer(sdlTimer_);
  sdlTimer_ = 0;
}

TimerExpiry ExpiryFromEventData(void* data1, void* data2) {
  return TimerExpiry{static_cast<uint64_t>(reinterpret_cast<uintptr_t>(data1)),
                     static_cast<uint64_t>(reinterpret_cast<uintptr_t>(data2))};
}

}  // namespace lk
