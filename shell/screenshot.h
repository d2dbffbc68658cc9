// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// F12: the frame on screen saved as a PNG file in the user's pictures folder. The file is written by a thread
// of its own, so the game's ticks go on at their pace while it is compressed.
#pragma once

#include <ctime>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "platform/bitmap.h"

namespace lk {

// "Lumatik-YYYYMMDD-HHMMSS.png" of a local time.
std::string ScreenshotFileName(const std::tm& local);

// $XDG_PICTURES_DIR/Lumatik, else $HOME/Pictures/Lumatik; empty when neither variable is set.
std::filesystem::path ScreenshotFolder();

// A path in the folder for a shot taken at `local` that names no existing file and no file being written: the
// plain name, else the name with "-2", "-3", ... before the extension.
std::filesystem::path FreeScreenshotPath(const std::filesystem::path& folder, const std::tm& local,
                                         const std::vector<std::filesystem::path>& beingWritten = {});

class ScreenshotWriter {
 public:
  ScreenshotWriter() = default;
  // Waits for the files still being written.
  ~ScreenshotWriter();
  ScreenshotWriter(const ScreenshotWriter&) = delete;
  ScreenshotWriter& operator=(const ScreenshotWriter&) = delete;

  // Starts writing the frame to a free path in `folder` (made as needed) and answers the path.
  std::filesystem::path Save(Bitmap frame, const std::filesystem::path& folder, const std::tm& local);
  // The failures of the writes finished since the last call, one log line each ("Cannot save ...").
  std::vector<std::string> FinishedFailures();
  // Blocks until every write has finished (tests; the end of the program).
  void Wait();

 private:
  struct Write {
    std::filesystem::path path;
    std::future<std::string> failure;  // empty on success
  };
  std::vector<Write> writes_;
};

}  // namespace lk
