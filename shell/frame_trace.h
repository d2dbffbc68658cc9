// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// A record of what the user sees and when, for measuring the program as it feels: one line per presented
// frame, per page change and per key press, each with the wall-clock time in microseconds. Off unless the
// environment variable LUMATIK_TRACE_FRAMES names a file to write.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace lk {

inline constexpr const char* kTraceFramesVariable = "LUMATIK_TRACE_FRAMES";

class FrameTrace {
 public:
  // The trace the environment asks for, or none. A file that cannot be written means no trace.
  static std::unique_ptr<FrameTrace> FromEnvironment();
  explicit FrameTrace(const std::string& path);
  ~FrameTrace();
  FrameTrace(const FrameTrace&) = delete;
  FrameTrace& operator=(const FrameTrace&) = delete;

  bool IsOpen() const { return file_ != nullptr; }
  // "<us> frame <page>", preceded by "<us> page <page>" when the page differs from the last frame's.
  void Frame(int32_t page);
  // "<us> key <code>"
  void Key(int32_t code);

 private:
  void Line(const char* what, int64_t value);

  std::FILE* file_ = nullptr;
  int32_t lastPage_ = -1;
};

}  // namespace lk
