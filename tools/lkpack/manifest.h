// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// A package manifest ("package.lkm"): the settings text format with ";" comments and LF or CR LF line
// ends, read into the format's own tree. Every accessor that cannot give what the builder needs throws
// EManifestError with the manifest's path and the group in plain words.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "config/text_reader.h"

namespace lk {

class EManifestError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One group of a manifest, with the way to name it in messages.
class TManifestGroup {
 public:
  TManifestGroup(const TEmulatorGroupItem& item, std::string where) : item_(item), where_(std::move(where)) {}

  const std::string& Name() const { return item_.Name(); }
  const std::string& Where() const { return where_; }

  // A quoted value, unescaped and in Windows-1252.
  std::optional<std::string> Text(std::string_view name) const;
  std::string RequireText(std::string_view name) const;
  // A plain decimal value.
  std::optional<int64_t> Number(std::string_view name) const;
  int64_t RequireNumber(std::string_view name, int64_t low, int64_t high) const;
  // A hexadecimal RRGGBB colour as 0x00RRGGBB.
  std::optional<uint32_t> Colour(std::string_view name) const;

  std::optional<TManifestGroup> Group(std::string_view name) const;
  TManifestGroup RequireGroup(std::string_view name) const;
  // Sub-groups in the order they first appear.
  std::vector<TManifestGroup> Groups() const;
  // Plain values (name, quoted text) in order, for lists such as Buttons.
  std::vector<std::pair<std::string, std::string>> TextValues() const;

  [[noreturn]] void Fail(std::string_view problem) const;

 private:
  const TEmulatorGroupItem* Find(std::string_view name) const;
  const TEmulatorGroupItem& item_;
  std::string where_;
};

class TManifest {
 public:
  // Throws EManifestError when the file cannot be read.
  explicit TManifest(const std::filesystem::path& path);

  TManifestGroup Root() const;
  const std::filesystem::path& Path() const { return path_; }
  // A path of the manifest, relative to its folder unless absolute.
  std::filesystem::path Resolve(std::string_view relative) const;

 private:
  std::filesystem::path path_;
  std::unique_ptr<TEmulatorGroupTextReader> reader_;
};

// The text of a manifest with comments removed and every line ended by CR LF: ";" starts a comment
// outside double quotes.
std::string NormaliseManifestText(std::string_view text);

}  // namespace lk
