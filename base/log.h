// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The program's trace file "Debug.log": one line per entry with the time since start and since the previous
// line, nested blocks, and Fatal, the single way the program gives up.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "base/readable_lines.h"
#include "base/safe_file.h"

namespace lk {

// A millisecond tick count; only unsigned 32-bit differences of it are meaningful (it wraps).
using TickSource = std::function<uint32_t()>;

// Monotonic milliseconds, truncated to 32 bits.
uint32_t MonotonicTicks();

// Shows the error box of Fatal in a window. Fatal writes its text to standard error before, so the default
// shows nothing and an unattended run never blocks on it.
using ErrorBoxHook = std::function<void(std::string_view caption, std::string_view text)>;
void SetErrorBoxHook(ErrorBoxHook hook);

// Runs just before Fatal ends the process, on the thread that set it only (the one that owns the display),
// to give the screen back; the other releases of the process are skipped.
void SetLastReleaseHook(std::function<void()> hook);

// The text of Fatal's error box for a given error text.
std::string FatalBoxText(std::string_view text);

// Ends the process at once with that exit code: standard output and error are flushed, the last release hook
// runs, and no static object is destroyed (their order across files is not ours to rely on, and another
// thread may still be using them).
[[noreturn]] void EndProcess(int exitCode);

// Whether a Fatal has begun to end the process (its box may be waiting for the user).
bool FatalInProgress();

// Set by Fatal; keeps the log file on disk when the log is freed.
extern bool ErrorReported;

class TVemloLog {
 public:
  // Deletes an existing file of that name and writes "Start logging".
  explicit TVemloLog(std::string fileName, TickSource ticks = MonotonicTicks);
  // Takes over a file this process has claimed (opened and locked, see OpenApplicationLog): it is emptied rather
  // than deleted, so that the lock stays on the file that carries the name, and the lock is held until the log
  // is freed.
  TVemloLog(std::string fileName, TFileHandle claimedFile, TickSource ticks = MonotonicTicks);
  ~TVemloLog();
  TVemloLog(const TVemloLog&) = delete;
  TVemloLog& operator=(const TVemloLog&) = delete;

  // Each appends one line, unbuffered, so a crash loses nothing written before it. When
  // the file cannot be written (a read-only folder, a full disk) the log says so once on standard error and
  // writes its lines there from then on; the program never stops for it. Safe from any thread.
  void Write(std::string_view text);
  void BeginBlock(std::string_view text);
  void EndBlock();
  void EndBlockWith(std::string_view text);

  // Writes "Error: " + text to the log and to standard error, shows the error box and ends the process with
  // exit code 1 (EndProcess); the file stays on disk. From any thread: the first caller ends the process, a
  // later one from another thread waits for that.
  [[noreturn]] void Fatal(std::string_view text);

  // Whether the lines go to standard error because the file could not be written.
  bool OnStandardError() const;

  const std::string& FileName() const { return fileName_; }
  int32_t Level() const { return level_; }
  bool DeleteOnExit() const { return deleteOnExit_; }
  void SetDeleteOnExit(bool value) { deleteOnExit_ = value; }

 private:
  std::string fileName_;
  int32_t level_ = 0;
  uint32_t startTicks_ = 0;
  uint32_t lastTicks_ = 0;
  bool deleteOnExit_ = false;
  bool onStandardError_ = false;
  TickSource ticks_;
  TFileHandle claim_;
  mutable std::mutex mutex_;
};

// The program's one log. Empty until OpenApplicationLog runs, which the program does first thing; released
// with the other static objects at process end (after every other user of it).
extern std::unique_ptr<TVemloLog> Log;

// Creates Log as fileName ("Debug.log" in the folder the program keeps its state in), to be deleted at a
// clean exit. Another copy of the program running on the same folder holds that file (a lock on it): this copy
// then writes "Debug.2.log" (or the next free number) instead, so that neither empties nor deletes the other's.
void OpenApplicationLog(const std::string& fileName);

// The name of the n-th copy's log: fileName itself for the first, "<stem>.<n><extension>" for the others.
std::string NumberedLogName(const std::string& fileName, int copy);

}  // namespace lk
