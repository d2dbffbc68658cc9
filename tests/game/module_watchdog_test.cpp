// The watchdog of module calls with short limits: a call that does not return is reported once with its
// export's name, calls that return are never reported, and the watchdog ends cleanly in the middle of a call.
#include "game/module_watchdog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace lk {
namespace {

using namespace std::chrono_literals;

// What the watchdog reported, for a test thread to wait on.
class Reports {
 public:
  TModuleWatchdog::Expired Sink() {
    return [this](const char* exportName) {
      const std::lock_guard<std::mutex> lock(mutex_);
      names_.emplace_back(exportName);
      changed_.notify_all();
    };
  }
  // Waits (generously, for a loaded machine) until at least count reports came.
  bool WaitFor(size_t count) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, 60s, [&] { return names_.size() >= count; });
  }
  std::vector<std::string> Names() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return names_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> names_;
};

TEST(ModuleWatchdog, ACallThatDoesNotReturnIsReportedOnceWithItsExport) {
  Reports reports;
  TModuleWatchdog watchdog(50ms, reports.Sink());
  watchdog.Enter("Iterate");
  ASSERT_TRUE(reports.WaitFor(1)) << "a stuck call must be reported";
  // Several limits later the same stuck call has still been reported only once.
  std::this_thread::sleep_for(300ms);
  watchdog.Leave();
  EXPECT_EQ(reports.Names(), std::vector<std::string>{"Iterate"});

  // The next stuck call is reported again, with its own name.
  watchdog.Enter("Finalize");
  ASSERT_TRUE(reports.WaitFor(2));
  watchdog.Leave();
  EXPECT_EQ(reports.Names(), (std::vector<std::string>{"Iterate", "Finalize"}));
}

TEST(ModuleWatchdog, CallsThatReturnAreNeverReportedHoweverLongTheyRunTogether) {
  Reports reports;
  // Each call is short; all of them together last several limits.
  TModuleWatchdog watchdog(500ms, reports.Sink());
  const auto end = std::chrono::steady_clock::now() + 1500ms;
  while (std::chrono::steady_clock::now() < end) {
    watchdog.Enter("Iterate");
    watchdog.Leave();
    std::this_thread::sleep_for(10ms);
  }
  EXPECT_TRUE(reports.Names().empty());
}

TEST(ModuleWatchdog, EndsWhileACallRunsWithoutReportingIt) {
  Reports reports;
  {
    TModuleWatchdog watchdog(10s, reports.Sink());
    watchdog.Enter("Iterate");
  }
  EXPECT_TRUE(reports.Names().empty());
}

}  // namespace
}  // namespace lk
