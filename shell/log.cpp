/*
 * Writes the program's trace file and ends the program on a fatal error. Each Write reopens the
 * file in append mode. It stamps the line with the milliseconds since the log began and since the
 * previous line, and indents it by the block level that BeginBlock and EndBlock raise and lower.
 * Fatal sets the shared ErrorReported flag, logs the error line by line, passes the whole text to
 * the current error box hook and exits. Because that flag is set, the destructor keeps the file.
 */
#include "shell/log.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

namespace lk {

bool ErrorReported = false;
std::unique_ptr<TVemloLog> Log;

namespace {

void WriteBoxToStandardError(std::string_view caption, std::string_view text) {
  std::cerr << caption << ": " << text << std::endl;
}

// A function-local static, so the hook exists from the first call whatever the order of static
// initialisation.
ErrorBoxHook& BoxHook() {
  static ErrorBoxHook hook = WriteBoxToStandardError;
  return hook;
}

// For 1234 and 5 ms this gives "  1234 (   5): ", then two spaces per level, the text and CRLF; a
// level of 0 or below adds no indent.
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

// The running executable's folder with a trailing slash, read from the /proc/self/exe link; "./"
// when that link cannot be read.
std::string ExecutableFolder() {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return "./";
  return self.parent_path().string() + "/";
}

}  // namespace

uint32_t MonotonicTicks() {
  auto since = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

// An empty hook puts the standard-error default back, so Fatal always has a box to show.
void SetErrorBoxHook(ErrorBoxHook hook) { BoxHook() = hook ? std::move(hook) : WriteBoxToStandardError; }

std::string FatalBoxText(std::string_view text) {
  std::string box(text);
  box += "\r\rProgram will be terminated\rPlease send Debug.log file to developer";
  return box;
}

TVemloLog::TVemloLog(std::string fileName, TickSource ticks) : fileName_(std::move(fileName)), ticks_(std::move(ticks)) {
  std::error_code ignored;
  std::filesystem::remove(fileName_, ignored);
  // Start and last share one reading, so the first line shows 0 for both.
  startTicks_ = lastTicks_ = ticks_();
  Write("Start logging");
}

TVemloLog::~TVemloLog() {
  // ErrorReported wins over deleteOnExit, so a fatal run keeps its file even as std::exit frees
  // Log.
  if (!ErrorReported && deleteOnExit_) {
    std::error_code ignored;
    std::filesystem::remove(fileName_, ignored);
  }
}

void TVemloLog::Write(std::string_view text) {
  std::ofstream file(fileName_, std::ios::binary | std::ios::app);
  if (!file) throw std::ios_base::failure("Cannot open " + fileName_);
  // Unsigned subtraction keeps both differences right across the 32-bit wrap.
  const uint32_t sinceStart = ticks_() - startTicks_;
  const uint32_t sinceLast = ticks_() - lastTicks_;
  file << FormatLine(sinceStart, sinceLast, level_, text);
  file.close();
  if (!file) throw std::ios_base::failure("Cannot write " + fileName_);
  lastTicks_ = ticks_();
}

// The text is written at level n, "begin" at n+1 and the block's lines at n+2; EndBlock and
// EndBlockWith undo both steps.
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

void TVemloLog::Fatal(std::string_view text) {
  // Set before anything that can throw, so the file survives whatever follows.
  ErrorReported = true;
  try {
    // A text of several lines ("\r" between them, as in the box) takes one log line each.
    const size_t firstEnd = std::min(text.find('\r'), text.size());
    Write(std::string("Error: ").append(text.substr(0, firstEnd)));
    // For "A\rB" this writes "Error: A" then "B"; a text without '\r' makes start exceed the size,
    // and the loop is skipped.
    for (size_t start = firstEnd + 1; start <= text.size();) {
      const size_t end = std::min(text.find('\r', start), text.size());
      Write(text.substr(start, end - start));
      start = end + 1;
    }
  } catch (const std::exception&) {
    // The box and the exit matter more than the line.
  }
  // The box gets the whole text with its "\r" breaks, not the split lines.
  BoxHook()("Error", FatalBoxText(text));
  std::exit(1);
}

void OpenApplicationLog() {
  Log = std::make_unique<TVemloLog>(ExecutableFolder() + "Debug.log");
  Log->SetDeleteOnExit(true);
}

}  // namespace lk
