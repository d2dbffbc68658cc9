// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Readers of named, typed values. The group text reader parses the settings file format into a tree of
// groups and values; every read answers the caller's default when the name is missing or its text does
// not convert, so reading never fails because of content.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lk {

// The text is not a settings file this reader can hold (groups nested too deep).
class ETextFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Groups of a parsed text may nest this deep; a deeper "group" line makes the reader's constructor throw
// ETextFormatError.
inline constexpr int kMaxGroupDepth = 64;

// One node of the parsed file: a group, a value, or (after a value line reusing a group's name) both.
class TEmulatorGroupItem {
 public:
  TEmulatorGroupItem(TEmulatorGroupItem* parent, std::string name) : parent_(parent), name_(std::move(name)) {}

  // The child of that name (letter case ignored), appended without a value when there is none.
  TEmulatorGroupItem& FindOrAdd(std::string_view name);
  // The child of that name (letter case ignored), or null.
  TEmulatorGroupItem* Find(std::string_view name) const;
  void Clear() {
    items_.clear();
    index_.clear();
  }

  TEmulatorGroupItem* Parent() const { return parent_; }
  const std::string& Name() const { return name_; }
  const std::optional<std::string>& Value() const { return value_; }
  void SetValue(std::string value) { value_ = std::move(value); }
  const std::vector<std::unique_ptr<TEmulatorGroupItem>>& Items() const { return items_; }

 private:
  TEmulatorGroupItem* parent_;
  std::string name_;
  std::optional<std::string> value_;
  std::vector<std::unique_ptr<TEmulatorGroupItem>> items_;
  // Children by upper-cased name, so a file of many names does not cost quadratic time.
  std::unordered_map<std::string, TEmulatorGroupItem*> index_;
};

class TEmulatorReader {
 public:
  // The stream stays the caller's.
  explicit TEmulatorReader(std::istream& stream) : stream_(stream) {}
  virtual ~TEmulatorReader() = default;
  TEmulatorReader(const TEmulatorReader&) = delete;
  TEmulatorReader& operator=(const TEmulatorReader&) = delete;

  virtual void BeginGroup(std::string_view /*name*/) {}
  virtual void EndGroup() {}
  virtual void ReadBinary(std::string_view name, void* buffer, size_t size) = 0;
  virtual std::string ReadString(std::string_view name, std::string_view defaultValue) = 0;
  virtual uint8_t ReadByte(std::string_view name, uint8_t defaultValue) = 0;
  virtual uint16_t ReadWord(std::string_view name, uint16_t defaultValue) = 0;
  virtual int32_t ReadInteger(std::string_view name, int32_t defaultValue) = 0;
  virtual int64_t ReadInt64(std::string_view name, int64_t defaultValue) = 0;
  virtual float ReadSingle(std::string_view name, float defaultValue) = 0;
  virtual double ReadDouble(std::string_view name, double defaultValue) = 0;
  virtual long double ReadExtended(std::string_view name, long double defaultValue) = 0;
  virtual bool ReadBoolean(std::string_view name, bool defaultValue) = 0;

 protected:
  std::istream& stream_;
};

// Reads the whole stream at construction (stream errors propagate as exceptions) and hands every line
// (ended by CR LF, LF or CR) to ParseLine, which ignores it here: TEmulatorGroupTextReader is the one that builds the tree.
class TEmulatorTextReader : public TEmulatorReader {
 public:
  explicit TEmulatorTextReader(std::istream& stream);

  void BeginGroup(std::string_view name) override;
  void EndGroup() override;
  void ReadBinary(std::string_view name, void* buffer, size_t size) override;
  std::string ReadString(std::string_view name, std::string_view defaultValue) override;
  uint8_t ReadByte(std::string_view name, uint8_t defaultValue) override;
  uint16_t ReadWord(std::string_view name, uint16_t defaultValue) override;
  int32_t ReadInteger(std::string_view name, int32_t defaultValue) override;
  int64_t ReadInt64(std::string_view name, int64_t defaultValue) override;
  float ReadSingle(std::string_view name, float defaultValue) override;
  double ReadDouble(std::string_view name, double defaultValue) override;
  long double ReadExtended(std::string_view name, long double defaultValue) override;
  bool ReadBoolean(std::string_view name, bool defaultValue) override;

  const TEmulatorGroupItem& Root() const { return root_; }

 protected:
  // Parses the text read at construction again. Derived readers call it at the end of their own
  // constructor: ParseLine is virtual, and a base constructor cannot reach the derived override.
  void Load();
  virtual void ParseLine(std::string_view /*line*/) {}

  TEmulatorGroupItem root_{nullptr, {}};
  TEmulatorGroupItem* current_ = &root_;
  int depth_ = 0;  // while parsing: groups between the root and current_

 private:
  std::string content_;
  const std::string* ValueText(std::string_view name) const;
};

class TEmulatorGroupTextReader : public TEmulatorTextReader {
 public:
  explicit TEmulatorGroupTextReader(std::istream& stream);

 protected:
  void ParseLine(std::string_view line) override;
};

// The inverse of EscapeText; a "#" before anything but "#" or two digits is dropped, a final "#" stays.
std::string UnescapeText(std::string_view text);

}  // namespace lk
