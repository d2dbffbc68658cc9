// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "base/log.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <span>
#include <system_error>
#include <thread>

namespace lk {

bool ErrorReported = false;
std::unique_ptr<TVemloLog> Log;

namespace {

void ShowNoBox(std::string_view /*caption*/, std::string_view /*text*/) {}

ErrorBoxHook& BoxHook() {
  static ErrorBoxHook hook = ShowNoBox;
  return hook;
}

// Never destroyed: Fatal may run while static objects are being released.
struct LastRelease {
  std::mutex mutex;
  std::function<void()> hook;
  std::thread::id owner;
};
LastRelease& TheLastRelease() {
  static LastRelease* release = new LastRelease;
  return *release;
}

std::string FormatLine(uint32_t sinceStart, uint32_t sinceLast, int32_t level, std::string_view text) {
  char times[40];
  std::snprintf(times, sizeof times, "%6u (%4u): ", static_cast<unsigned>(sinceStart),
                static_cast<unsigned>(sinceLast));
  std::string line(times);
  if (level > 0) line.append(static_cast<size_t>(level) * 2, ' ');
  line.append(text);
  line.append("\r\n");
  return line;
}

}  // namespace

uint32_t MonotonicTicks() {
  auto since = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

void SetErrorBoxHook(ErrorBoxHook hook) { BoxHook() = hook ? std::move(hook) : ShowNoBox; }

void SetLastReleaseHook(std::function<void()> hook) {
  LastRelease& release = TheLastRelease();
  const std::lock_guard<std::mutex> lock(release.mutex);
  release.hook = std::move(hook);
  release.owner = std::this_thread::get_id();
}

void EndProcess(int exitCode) {
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  std::function<void()> hook;
  {
    LastRelease& release = TheLastRelease();
    const std::lock_guard<std::mutex> lock(release.mutex);
    if (release.owner == std::this_thread::get_id()) hook = std::move(release.hook);
  }
  if (hook) hook();
  std::_Exit(exitCode);
}

std::string FatalBoxText(std::string_view text) {
  std::string box(text);
  box += "\r\rProgram will be terminated\rPlease send Debug.log file to developer";
  return box;
}

TVemloLog::TVemloLog(std::string fileName, TickSource ticks) : fileName_(std::move(fileName)), ticks_(std::move(ticks)) {
  std::error_code ignored;
  std::filesystem::remove(fileName_, ignored);
  startTicks_ = lastTicks_ = ticks_();
  Write("Start logging");
}

TVemloLog::TVemloLog(std::string fileName, TFileHandle claimedFile, TickSource ticks)
    : fileName_(std::move(fileName)), ticks_(std::move(ticks)), claim_(std::move(claimedFile)) {
  if (claim_) (void)::ftruncate(claim_.Get(), 0);
  startTicks_ = lastTicks_ = ticks_();
  Write("Start logging");
}

TVemloLog::~TVemloLog() {
  // Deleted while the lock is still held: a copy starting now finds either our locked file or none.
  if (!ErrorReported && deleteOnExit_) {
    std::error_code ignored;
    std::filesystem::remove(fileName_, ignored);
  }
}

void TVemloLog::Write(std::string_view text) {
  const std::lock_guard<std::mutex> lock(mutex_);
  const uint32_t sinceStart = ticks_() - startTicks_;
  const uint32_t sinceLast = ticks_() - lastTicks_;
  const std::string line = FormatLine(sinceStart, sinceLast, level_, text);
  if (!onStandardError_) {
    errno = 0;
    bool written = false;
    if (claim_) {
      // The claimed file itself, whatever has been put at its name since.
      try {
        WriteAll(claim_, std::span(reinterpret_cast<const uint8_t*>(line.data()), line.size()), fileName_);
        written = true;
      } catch (const EFileError&) {
      }
    } else {
      std::ofstream file(fileName_, std::ios::binary | std::ios::app);
      if (file) file << line;
      if (file) file.close();
      written = static_cast<bool>(file);
    }
    if (!written) {
      const int reason = errno;
      onStandardError_ = true;
      std::cerr << "Cannot write the log file " << fileName_ << (reason != 0 ? ": " : "")
                << (reason != 0 ? std::strerror(reason) : "") << "; the log goes to standard error\n";
    }
  }
  if (onStandardError_) std::cerr << ReadableLines(line) << std::flush;
  lastTicks_ = ticks_();
}

bool TVemloLog::OnStandardError() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return onStandardError_;
}

void TVemloLog::BeginBlock(std::string_view text) {
  Write(text);
  ++level_;
  Write("begin");
  ++level_;
}

void TVemloLog::EndBlock() {
  --level_;
  Write("end");
  --level_;
}

void TVemloLog::EndBlockWith(std::string_view text) {
  --level_;
  Write(std::string("end // ").append(text));
  --level_;
}

namespace {
// The thread of the Fatal that ends the process, once one has begun.
std::atomic<std::thread::id> fatalThread{};
}  // namespace

bool FatalInProgress() { return fatalThread.load() != std::thread::id{}; }

void TVemloLog::Fatal(std::string_view text) {
  // One Fatal ends the process; a second one from another thread (the watchdog, a signal) only waits for it,
  // and one raised while the box is shown ends at once.
  const std::thread::id self = std::this_thread::get_id();
  std::thread::id nobody{};
  if (!fatalThread.compare_exchange_strong(nobody, self)) {
    if (nobody == self) EndProcess(1);
    for (;;) pause();
  }
  ErrorReported = true;
  try {
    // A text of several lines ("\r" between them, as in the box) takes one log line each. The lines that give
    // the reason come first, so that the log still ends with its "Error: " line, where readers look for it.
    const size_t firstEnd = std::min(text.find('\r'), text.size());
    for (size_t start = firstEnd + 1; start <= text.size();) {
      const size_t end = std::min(text.find('\r', start), text.size());
      Write(text.substr(start, end - start));
      start = end + 1;
    }
    Write(std::string("Error: ").append(text.substr(0, firstEnd)));
  } catch (const std::exception&) {
    // The message and the exit matter more than the lines.
  }
  // The box's text, whole lines for a terminal: also where the box cannot be shown or waits unseen.
  std::cerr << ReadableLines("Error: " + FatalBoxText(text)) << std::endl;
  BoxHook()("Error", FatalBoxText(text));
  EndProcess(1);
}

std::string NumberedLogName(const std::string& fileName, int copy) {
  if (copy <= 1) return fileName;
  const std::filesystem::path path(fileName);
  std::filesystem::path numbered = path.parent_path() / path.stem();
  numbered += "." + std::to_string(copy) + path.extension().string();
  return numbered.string();
}

namespace {

constexpr int kMostCopies = 64;

// Opens and locks the file at name when no other process holds it. Empty when another copy does, or the file
// cannot be opened at all (the log then goes to standard error as for any file it cannot write).
TFileHandle ClaimLogFile(const std::string& name, bool& heldByAnother) {
  heldByAnother = false;
  for (;;) {
    TFileHandle file(::open(name.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644));
    if (!file) return {};
    if (::flock(file.Get(), LOCK_EX | LOCK_NB) != 0) {
      heldByAnother = errno == EWOULDBLOCK;
      return {};
    }
    // The copy that held it may have deleted it between our open and our lock: then lock the one at the name.
    struct stat opened {};
    struct stat named {};
    if (::fstat(file.Get(), &opened) != 0) return {};
    if (::lstat(name.c_str(), &named) == 0 && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino) {
      if (!S_ISREG(opened.st_mode)) return {};
      return file;
    }
  }
}

}  // namespace

void OpenApplicationLog(const std::string& fileName) {
  for (int copy = 1; copy <= kMostCopies; ++copy) {
    const std::string name = NumberedLogName(fileName, copy);
    bool heldByAnother = false;
    TFileHandle claimed = ClaimLogFile(name, heldByAnother);
    if (heldByAnother) continue;
    if (claimed) {
      Log = std::make_unique<TVemloLog>(name, std::move(claimed));
    } else {
      Log = std::make_unique<TVemloLog>(name);
    }
    Log->SetDeleteOnExit(true);
    return;
  }
  // So many copies at once are not expected; this one still never touches another's log.
  Log = std::make_unique<TVemloLog>(NumberedLogName(fileName, static_cast<int>(::getpid())));
  Log->SetDeleteOnExit(true);
}

}  // namespace lk
