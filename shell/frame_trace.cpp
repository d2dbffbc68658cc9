// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "shell/frame_trace.h"

#include <chrono>
#include <cinttypes>
#include <cstdlib>

namespace lk {

std::unique_ptr<FrameTrace> FrameTrace::FromEnvironment() {
  const char* path = std::getenv(kTraceFramesVariable);
  if (path == nullptr || *path == '\0') return nullptr;
  auto trace = std::make_unique<FrameTrace>(path);
  if (!trace->IsOpen()) return nullptr;
  return trace;
}

FrameTrace::FrameTrace(const std::string& path) : file_(std::fopen(path.c_str(), "w")) {}

FrameTrace::~FrameTrace() {
  if (file_) std::fclose(file_);
}

void FrameTrace::Line(const char* what, int64_t value) {
  if (!file_) return;
  // Wall-clock time, so that a script can set it against the moment it started the program.
  const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::system_clock::now().time_since_epoch());
  std::fprintf(file_, "%" PRId64 " %s %" PRId64 "\n", static_cast<int64_t>(now.count()), what, value);
  // Flushed at once: a script reads the file while the program runs.
  std::fflush(file_);
}

void FrameTrace::Frame(int32_t page) {
  if (page != lastPage_) Line("page", page);
  lastPage_ = page;
  Line("frame", page);
}

void FrameTrace::Key(int32_t code) { Line("key", code); }

}  // namespace lk
