// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "config/text_writer.h"

#include <charconv>
#include <cstdio>
#include <ios>

namespace lk {

std::string EscapeText(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    // Bytes are compared unsigned, so bytes of 128 and up are copied as they are rather than
    // escaped.
    const auto code = static_cast<uint8_t>(c);
    if (c == '#') {
      escaped += "##";
    } else if (code < 32) {
      char digits[4];
      // Always two digits, matching the reader's two-digit rule: a tab (9) becomes "#09"; the
      // buffer holds "#", two digits and the terminator.
      std::snprintf(digits, sizeof digits, "#%.2d", code);
      escaped += digits;
    } else {
      escaped += c;
    }
  }
  return escaped;
}

std::string FloatText(long double value, int significantDigits) {
  char text[64];
  // to_chars ignores the locale, so a German or French desktop still writes "1.5".
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, significantDigits);
  return std::string(text, result.ptr);
}

void TEmulatorTextWriter::WriteLine(std::string_view text) {
  // Two spaces per open group; the reader trims them.
  stream_ << std::string(static_cast<size_t>(indent_), ' ') << text << "\r\n";
  if (!stream_) throw std::ios_base::failure("Stream write error");
}

void TEmulatorTextWriter::WriteValue(std::string_view name, std::string_view valueText) {
  std::string line(name);
  // The separator with its spaces is what the group reader splits on.
  line += " = ";
  line += valueText;
  WriteLine(line);
}

void TEmulatorTextWriter::WriteBinary(std::string_view name, const void* buffer, size_t size) {
  static constexpr char Hex[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(size * 2);
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  for (size_t i = 0; i < size; ++i) {
    text += Hex[bytes[i] >> 4];
    text += Hex[bytes[i] & 15];
  }
  // Two upper-case hex digits per byte, so {0x0A, 0xFF} gives "0AFF"; an empty name is written as
  // "Binary".
  WriteValue(name.empty() ? "Binary" : name, text);
}

void TEmulatorTextWriter::WriteString(std::string_view name, std::string_view text) {
  std::string quoted(1, '"');
  // Quotes inside the text are not escaped; the reader drops only the first and last character, so
  // they survive.
  quoted.append(EscapeText(text)).push_back('"');
  WriteValue(name, quoted);
}

// std::to_string promotes uint8_t to an integer, so 65 writes "65", not a character.
void TEmulatorTextWriter::WriteByte(std::string_view name, uint8_t value) { WriteValue(name, std::to_string(value)); }
void TEmulatorTextWriter::WriteWord(std::string_view name, uint16_t value) { WriteValue(name, std::to_string(value)); }
void TEmulatorTextWriter::WriteInteger(std::string_view name, int32_t value) { WriteValue(name, std::to_string(value)); }
void TEmulatorTextWriter::WriteInt64(std::string_view name, int64_t value) { WriteValue(name, std::to_string(value)); }
// 7, 15 and 18 significant digits for float, double and long double.
void TEmulatorTextWriter::WriteSingle(std::string_view name, float value) { WriteValue(name, FloatText(value, 7)); }
void TEmulatorTextWriter::WriteDouble(std::string_view name, double value) { WriteValue(name, FloatText(value, 15)); }
void TEmulatorTextWriter::WriteExtended(std::string_view name, long double value) {
  WriteValue(name, FloatText(value, 18));
}
// Written as 1 or 0, integers that ReadBoolean accepts.
void TEmulatorTextWriter::WriteBoolean(std::string_view name, bool value) { WriteValue(name, value ? "1" : "0"); }

void TEmulatorTextWriter::BeginGroup(std::string_view name) {
  // The group line takes the current indent; its contents take two more.
  WriteLine(std::string("group ").append(name));
  indent_ += 2;
}

void TEmulatorTextWriter::EndGroup() {
  indent_ -= 2;
  // Clamped so that an unbalanced EndGroup writes "end" at column 0 rather than with a negative
  // indent.
  if (indent_ < 0) indent_ = 0;
  WriteLine("end");
}

}  // namespace lk
