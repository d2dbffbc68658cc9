// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "base/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace lk {

namespace {

[[noreturn]] void Fail(const std::string& path, const char* what, int error) {
  std::string text = path + ": " + what;
  if (error != 0) text.append(": ").append(std::strerror(error));
  throw EFileError(text);
}

// Opens with O_NONBLOCK, so that a FIFO does not wait for its other end, and keeps only a regular file.
TFileHandle OpenRegular(const std::string& path, int flags, mode_t mode) {
  TFileHandle file(::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, mode));
  if (!file) Fail(path, "cannot open", errno);
  struct stat status {};
  if (::fstat(file.Get(), &status) != 0) Fail(path, "cannot open", errno);
  if (!S_ISREG(status.st_mode)) Fail(path, "not a regular file", 0);
  // Reads of a regular file wait for the disk as usual.
  const int fileFlags = ::fcntl(file.Get(), F_GETFL);
  if (fileFlags < 0 || ::fcntl(file.Get(), F_SETFL, fileFlags & ~O_NONBLOCK) != 0) Fail(path, "cannot open", errno);
  return file;
}

std::atomic<DurableWriteStepHook> durableWriteStepHook{nullptr};

void Reached(DurableWriteStep step) {
  if (const DurableWriteStepHook hook = durableWriteStepHook.load()) hook(step);
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Removes the temporary file unless the rename has taken it over.
class TemporaryFile {
 public:
  explicit TemporaryFile(std::string name) : name_(std::move(name)) {}
  ~TemporaryFile() {
    if (!name_.empty()) ::unlink(name_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  void Keep() { name_.clear(); }

 private:
  std::string name_;
};

}  // namespace

TFileHandle& TFileHandle::operator=(TFileHandle&& other) noexcept {
  if (this != &other) {
    Reset();
    descriptor_ = other.Release();
  }
  return *this;
}

int TFileHandle::Release() {
  const int descriptor = descriptor_;
  descriptor_ = -1;
  return descriptor;
}

void TFileHandle::Reset() {
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = -1;
}

TFileHandle OpenRegularFileForReading(const std::string& path) { return OpenRegular(path, O_RDONLY, 0); }

TFileHandle OpenForAppending(const std::string& path, mode_t mode) {
  return OpenRegular(path, O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW, mode);
}

std::string ReadWholeFile(const std::string& path, size_t maxSize) {
  const TFileHandle file = OpenRegularFileForReading(path);
  std::string content;
  char piece[16384];
  for (;;) {
    const ssize_t n = ::read(file.Get(), piece, sizeof piece);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail(path, "cannot read", errno);
    if (n == 0) return content;
    if (content.size() + static_cast<size_t>(n) > maxSize) Fail(path, "file too large", 0);
    content.append(piece, static_cast<size_t>(n));
  }
}

TFileHandle CreateNewFile(const std::string& path, mode_t mode) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) Fail(path, "cannot remove the old file", errno);
  TFileHandle file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
  if (!file) Fail(path, "cannot create", errno);
  return file;
}

void WriteAll(const TFileHandle& file, std::span<const uint8_t> bytes, const std::string& path) {
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(file.Get(), bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) Fail(path, "cannot write", n < 0 ? errno : EIO);
    written += static_cast<size_t>(n);
  }
}

void SetDurableWriteStepHook(DurableWriteStepHook hook) { durableWriteStepHook.store(hook); }

void WriteFileDurably(const std::string& path, std::span<const uint8_t> bytes, mode_t mode) {
  // mkostemp opens with O_CREAT | O_EXCL: a name already taken, a link among them, is never opened.
  std::vector<char> name(path.begin(), path.end());
  for (const char c : std::string_view(".XXXXXX")) name.push_back(c);
  name.push_back('\0');
  TFileHandle file(::mkostemp(name.data(), O_CLOEXEC));
  if (!file) Fail(path, "cannot create a temporary file", errno);
  const std::string temporaryName(name.data());
  TemporaryFile temporary(temporaryName);
  Reached(DurableWriteStep::TemporaryCreated);
  // mkostemp leaves the file private to the owner; the file gets the mode a plain creation would give it.
  if (::fchmod(file.Get(), mode) != 0) Fail(temporaryName, "cannot set the mode", errno);
  WriteAll(file, bytes, temporaryName);
  Reached(DurableWriteStep::Written);
  if (::fsync(file.Get()) != 0) Fail(temporaryName, "cannot write to disk", errno);
  if (::close(file.Release()) != 0) Fail(temporaryName, "cannot write to disk", errno);
  Reached(DurableWriteStep::FileSynced);
  if (::rename(temporaryName.c_str(), path.c_str()) != 0) Fail(path, "cannot replace", errno);
  temporary.Keep();
  Reached(DurableWriteStep::Renamed);
  const std::string folder = FolderOf(path);
  const TFileHandle folderHandle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folderHandle) Fail(folder, "cannot open the folder", errno);
  // Some file systems cannot sync a folder at all (EINVAL); their renames are as safe as they can be.
  if (::fsync(folderHandle.Get()) != 0 && errno != EINVAL) Fail(folder, "cannot write the folder to disk", errno);
  Reached(DurableWriteStep::FolderSynced);
}

void WriteFileDurably(const std::string& path, std::string_view text, mode_t mode) {
  WriteFileDurably(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), mode);
}

}  // namespace lk
