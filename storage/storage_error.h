// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The exception that storage classes raise: it carries the text the caller reports or wraps.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace lk {

class EStorageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reading past the end of a memory stream.
class EStreamReadError : public EStorageError {
 public:
  EStreamReadError() : EStorageError("Stream read error") {}
};

// A package that cannot be opened or read. what() is the program's fixed text ("Error in zip-file <path>");
// Reason() says why in words ("the file is empty", "the data of \"Face1.bmp\" fails its CRC check"), the same
// words lkpack check prints.
class PackageError : public EStorageError {
 public:
  PackageError(const std::string& programText, std::string path, std::string reason)
      : EStorageError(programText), path_(std::move(path)), reason_(std::move(reason)) {}
  const std::string& Path() const { return path_; }
  const std::string& Reason() const { return reason_; }

 private:
  std::string path_;
  std::string reason_;
};

// The line that follows a message's fixed first line: "<package path>: <reason>" for a package, the failure's
// own text otherwise.
inline std::string FailureDetail(const std::exception& failure) {
  if (const auto* package = dynamic_cast<const PackageError*>(&failure))
    return package->Path() + ": " + package->Reason();
  return failure.what();
}

// The failure's text, and for a package a second line with FailureDetail ("\r" between them, as in a box).
inline std::string TextWithDetail(const std::exception& failure) {
  if (dynamic_cast<const PackageError*>(&failure) == nullptr) return failure.what();
  return std::string(failure.what()) + "\r" + FailureDetail(failure);
}

// Why, in words: a package's reason, or the failure's own text.
inline std::string FailureReason(const std::exception& failure) {
  if (const auto* package = dynamic_cast<const PackageError*>(&failure)) return package->Reason();
  return failure.what();
}

}  // namespace lk
