// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "shell/screenshot.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "platform/png_file.h"

namespace lk {

namespace {

constexpr const char* kProgramFolder = "Lumatik";

// Creates the parent folder first, then saves. Returns an empty string on success, or else a
// message naming the path, which the write's future hands back.
std::string WriteScreenshot(const Bitmap& frame, const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  if (error) return "Cannot save screenshot " + path.string() + ": " + error.message();
  if (!SavePng(frame, path.string())) return "Cannot save screenshot " + path.string();
  return {};
}

}  // namespace

// std::tm stores years counted from 1900 and months counted from 0, hence the additions. The name
// has fixed width and fits the 64-byte buffer.
std::string ScreenshotFileName(const std::tm& local) {
  char name[64];
  std::snprintf(name, sizeof name, "Lumatik-%04d%02d%02d-%02d%02d%02d.png", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return name;
}

// Prefers XDG_PICTURES_DIR, then HOME/Pictures, each with the program's subfolder. Returns an
// empty path when neither variable is set and non-empty.
std::filesystem::path ScreenshotFolder() {
  const char* pictures = std::getenv("XDG_PICTURES_DIR");
  if (pictures != nullptr && *pictures != '\0') return std::filesystem::path(pictures) / kProgramFolder;
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') return std::filesystem::path(home) / "Pictures" / kProgramFolder;
  return {};
}

std::filesystem::path FreeScreenshotPath(const std::filesystem::path& folder, const std::tm& local,
                                         const std::vector<std::filesystem::path>& beingWritten) {
  // A path counts as taken when it exists on disk or when an unfinished write of this writer will
  // create it, since that file may not exist yet.
  const auto taken = [&beingWritten](const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error) ||
           std::find(beingWritten.begin(), beingWritten.end(), path) != beingWritten.end();
  };
  const std::filesystem::path plain = folder / ScreenshotFileName(local);
  if (!taken(plain)) return plain;
  const std::string stem = plain.stem().string();
  // Tries numbered names in turn (stem-2.png, stem-3.png and so on) until one is free.
  for (int32_t n = 2;; ++n) {
    const std::filesystem::path numbered = folder / (stem + "-" + std::to_string(n) + ".png");
    if (!taken(numbered)) return numbered;
  }
}

// Blocks until every pending write has ended, so no write task outlives the writer.
ScreenshotWriter::~ScreenshotWriter() { Wait(); }

std::filesystem::path ScreenshotWriter::Save(Bitmap frame, const std::filesystem::path& folder,
                                             const std::tm& local) {
  std::vector<std::filesystem::path> beingWritten;
  // Paths of pending writes are passed along so that two saves within the same second get
  // different names.
  for (const Write& write : writes_) beingWritten.push_back(write.path);
  std::filesystem::path path = FreeScreenshotPath(folder, local, beingWritten);
  // The frame is moved into the task, so the write runs on its own thread while the caller goes
  // on.
  writes_.push_back(Write{path, std::async(std::launch::async, [frame = std::move(frame), path] {
                            return WriteScreenshot(frame, path);
                          })});
  return path;
}

std::vector<std::string> ScreenshotWriter::FinishedFailures() {
  std::vector<std::string> failures;
  for (auto it = writes_.begin(); it != writes_.end();) {
    // Only writes that are already done are collected and removed; running ones are left for a
    // later call or for Wait.
    if (it->failure.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      ++it;
      continue;
    }
    std::string failure = it->failure.get();
    if (!failure.empty()) failures.push_back(std::move(failure));
    it = writes_.erase(it);
  }
  return failures;
}

void ScreenshotWriter::Wait() {
  for (Write& write : writes_) write.failure.wait();
}

}  // namespace lk
