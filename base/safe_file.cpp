#include "base/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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

}  // namespace lk
