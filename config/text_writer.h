// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Writers of named, typed values. The text writer produces the settings file format: one value per line as
// "name = value", nested "group NAME" ... "end" blocks indented by two spaces, every line ended by CR LF.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace lk {

class TEmulatorWriter {
 public:
  // The stream stays the caller's and must outlive the writer.
  explicit TEmulatorWriter(std::ostream& stream) : stream_(stream) {}
  virtual ~TEmulatorWriter() = default;
  TEmulatorWriter(const TEmulatorWriter&) = delete;
  TEmulatorWriter& operator=(const TEmulatorWriter&) = delete;

  virtual void WriteBinary(std::string_view name, const void* buffer, size_t size) = 0;
  virtual void WriteString(std::string_view name, std::string_view text) = 0;
  virtual void WriteByte(std::string_view name, uint8_t value) = 0;
  virtual void WriteWord(std::string_view name, uint16_t value) = 0;
  virtual void WriteInteger(std::string_view name, int32_t value) = 0;
  virtual void WriteInt64(std::string_view name, int64_t value) = 0;
  virtual void WriteSingle(std::string_view name, float value) = 0;
  virtual void WriteDouble(std::string_view name, double value) = 0;
  virtual void WriteExtended(std::string_view name, long double value) = 0;
  virtual void WriteBoolean(std::string_view name, bool value) = 0;
  virtual void BeginGroup(std::string_view /*name*/) {}
  virtual void EndGroup() {}

  void Write(std::string_view name, std::string_view text) { WriteString(name, text); }
  void Write(std::string_view name, const char* text) { WriteString(name, text); }
  void Write(std::string_view name, int32_t value) { WriteInteger(name, value); }
  void Write(std::string_view name, bool value) { WriteBoolean(name, value); }

 protected:
  std::ostream& stream_;
};

// A failing stream throws std::ios_base::failure from the write that met it.
class TEmulatorTextWriter : public TEmulatorWriter {
 public:
  using TEmulatorWriter::TEmulatorWriter;

  void WriteBinary(std::string_view name, const void* buffer, size_t size) override;
  void WriteString(std::string_view name, std::string_view text) override;
  void WriteByte(std::string_view name, uint8_t value) override;
  void WriteWord(std::string_view name, uint16_t value) override;
  void WriteInteger(std::string_view name, int32_t value) override;
  void WriteInt64(std::string_view name, int64_t value) override;
  void WriteSingle(std::string_view name, float value) override;
  void WriteDouble(std::string_view name, double value) override;
  void WriteExtended(std::string_view name, long double value) override;
  void WriteBoolean(std::string_view name, bool value) override;
  void BeginGroup(std::string_view name) override;
  void EndGroup() override;

 private:
  void WriteLine(std::string_view text);
  void WriteValue(std::string_view name, std::string_view valueText);
  int indent_ = 0;
};

// "#" becomes "##", every byte below 32 "#" and two decimal digits; everything else stays.
std::string EscapeText(std::string_view text);

// Floating-point text in the general format with the given significant digits, always with "." as the
// decimal separator.
std::string FloatText(long double value, int significantDigits);

}  // namespace lk
