// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// A package archive written with minizip's zip layer. The archive is built under a temporary name and
// takes its real name only when Finish succeeds, so a failed build never leaves a half package behind.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace lk {

enum class ZipMethod { Stored, Deflated };

class ZipWriter {
 public:
  // Throws std::runtime_error when the file cannot be created.
  explicit ZipWriter(std::filesystem::path path);
  ~ZipWriter();
  ZipWriter(const ZipWriter&) = delete;
  ZipWriter& operator=(const ZipWriter&) = delete;

  void Add(const std::string& name, std::span<const uint8_t> bytes, ZipMethod method);
  void Finish();

 private:
  std::filesystem::path path_;
  std::filesystem::path temporary_;
  void* zip_ = nullptr;
};

}  // namespace lk
