// The program's trace file "Debug.log": one line per entry with the time since start and since the previous
// line, nested blocks, and Fatal, the single way the program gives up.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace lk {

// A millisecond tick count; only unsigned 32-bit differences of it are meaningful (it wraps).
using TickSource = std::function<uint32_t()>;

// Monotonic milliseconds, truncated to 32 bits.
uint32_t MonotonicTicks();

// Shows the error box of Fatal. Replaced by the platform's message box once a window exists; the default
// writes the caption and text to standard error, so an unattended run never blocks on it.
using ErrorBoxHook = std::function<void(std::string_view caption, std::string_view text)>;
void SetErrorBoxHook(ErrorBoxHook hook);

// The text of Fatal's error box for a given error text.
std::string FatalBoxText(std::string_view text);

// Set by Fatal; keeps the log file on disk when the log is freed.
extern bool ErrorReported;

class TVemloLog {
 public:
  // Deletes an existing file of that name and writes "Start logging".
  explicit TVemloLog(std::string fileName, TickSource ticks = MonotonicTicks);
  ~TVemloLog();
  TVemloLog(const TVemloLog&) = delete;
  TVemloLog& operator=(const TVemloLog&) = delete;

  // Each appends one line (opening and closing the file, so a crash loses nothing written before it).
  // A failure to write throws std::ios_base::failure.
  void Write(std::string_view text);
  void BeginBlock(std::string_view text);
  void EndBlock();
  void EndBlockWith(std::string_view text);

  // Writes "Error: " + text, shows the error box and ends the process with exit code 1 through std::exit,
  // so static objects are still released; the file stays on disk.
  [[noreturn]] void Fatal(std::string_view text);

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
  TickSource ticks_;
};

// The program's one log. Empty until OpenApplicationLog runs, which the program does first thing; released
// with the other static objects at process end (after every other user of it).
extern std::unique_ptr<TVemloLog> Log;

// Creates Log as fileName ("Debug.log" in the folder the program keeps its state in), to be deleted at a
// clean exit.
void OpenApplicationLog(const std::string& fileName);

}  // namespace lk
