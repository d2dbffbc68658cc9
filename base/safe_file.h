// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The one way the program opens files on disk. Reading opens only regular files (a FIFO or device in a
// folder must not make the program wait forever); writing creates new files, never through a link left at
// the path by someone else.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace lk {

// A file that cannot be opened, read or written; the text names the path and the reason.
class EFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An open file descriptor, closed with the object.
class TFileHandle {
 public:
  TFileHandle() = default;
  explicit TFileHandle(int descriptor) : descriptor_(descriptor) {}
  ~TFileHandle() { Reset(); }
  TFileHandle(TFileHandle&& other) noexcept : descriptor_(other.Release()) {}
  TFileHandle& operator=(TFileHandle&& other) noexcept;
  TFileHandle(const TFileHandle&) = delete;
  TFileHandle& operator=(const TFileHandle&) = delete;

  int Get() const { return descriptor_; }
  explicit operator bool() const { return descriptor_ >= 0; }
  // Hands the descriptor to the caller, who closes it.
  int Release();
  void Reset();

 private:
  int descriptor_ = -1;
};

// Opens an existing regular file read-only. The open does not wait on a FIFO, and anything but a regular
// file (FIFO, device, folder) is refused. Throws EFileError.
TFileHandle OpenRegularFileForReading(const std::string& path);

// The whole content of a regular file of at most maxSize bytes. Throws EFileError.
std::string ReadWholeFile(const std::string& path, size_t maxSize);

// Creates path as a new, empty file for writing: a file or link already there is removed first, and the
// creation fails rather than follow a link or open a file someone put there in between. Throws EFileError.
TFileHandle CreateNewFile(const std::string& path, mode_t mode = 0644);

// Opens a regular file for appending, creating it when missing; never through a symbolic link, and a FIFO
// or device there is refused. Throws EFileError.
TFileHandle OpenForAppending(const std::string& path, mode_t mode = 0644);

// Writes every byte at the file's current position. Throws EFileError naming path.
void WriteAll(const TFileHandle& file, std::span<const uint8_t> bytes, const std::string& path);

// Replaces the file at path with bytes so that, whenever the process or the machine stops, the path holds
// either the whole old content or the whole new one. The bytes go to a temporary file of a unique name in the
// same folder ("<name>.XXXXXX", created exclusively, so two processes saving the same file at once never meet
// and a link planted there is never followed), are forced to disk, renamed over path (a link at path is
// replaced, not written through) and the folder is forced to disk so the rename survives a power cut. The
// temporary file is removed when a step fails. Throws EFileError naming the path and the reason.
void WriteFileDurably(const std::string& path, std::span<const uint8_t> bytes, mode_t mode = 0644);
void WriteFileDurably(const std::string& path, std::string_view text, mode_t mode = 0644);

// The steps of WriteFileDurably, in order; a test hook runs after each to stop the process there.
enum class DurableWriteStep { TemporaryCreated, Written, FileSynced, Renamed, FolderSynced };
using DurableWriteStepHook = void (*)(DurableWriteStep step);
void SetDurableWriteStepHook(DurableWriteStepHook hook);

}  // namespace lk
