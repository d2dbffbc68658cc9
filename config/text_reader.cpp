// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "config/text_reader.h"

#include <charconv>
#include <string>
#include <iterator>

#include "config/ascii_text.h"

namespace lk {

namespace {

// Only spaces are trimmed, not tabs; an all-space line gives an empty view.
std::string_view TrimSpaces(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

// The whole text as a decimal integer of type T (an optional sign, digits, nothing else).
template <typename T>
std::optional<T> ParseInteger(std::string_view text) {
  // from_chars takes a "-" but not a "+", so a leading plus is removed here; a lone "+" then
  // leaves nothing and fails the empty check.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  T value{};
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // Trailing characters fail the parse, so "12x" or "12 " gives no value; text out of T's range
  // gives no value either.
  if (result.ec != std::errc() || result.ptr != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// The same rules for floating-point text; from_chars accepts an exponent, so "1e3" gives 1000.
template <typename T>
std::optional<T> ParseFloat(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  T value{};
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// -1 marks a character that is no hex digit.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

TEmulatorGroupItem& TEmulatorGroupItem::FindOrAdd(std::string_view name) {
  // The map key is upper-cased while the child keeps its name as first written; a repeated name
  // returns the existing child.
  auto [place, added] = index_.try_emplace(UpperAsciiText(name), nullptr);
  if (added) {
    // items_ owns the children; the raw pointer in index_ stays valid as the vector grows, since
    // each child lives in its own allocation.
    items_.push_back(std::make_unique<TEmulatorGroupItem>(this, std::string(name)));
    place->second = items_.back().get();
  }
  return *place->second;
}

TEmulatorGroupItem* TEmulatorGroupItem::Find(std::string_view name) const {
  const auto place = index_.find(UpperAsciiText(name));
  return place == index_.end() ? nullptr : place->second;
}

std::string UnescapeText(std::string_view text) {
  std::string plain;
  plain.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // A "#" as the last character is kept as it stands.
    if (text[i] != '#' || i + 1 == text.size()) {
      plain += text[i];
    } else if (text[i + 1] == '#') {
      plain += '#';
      ++i;
    } else if (i + 2 < text.size() && IsDigit(text[i + 1]) && IsDigit(text[i + 2])) {
      plain += static_cast<char>((text[i + 1] - '0') * 10 + (text[i + 2] - '0'));
      i += 2;
    }
    // Any other "#" is dropped and the next character read normally.
  }
  return plain;
}

TEmulatorTextReader::TEmulatorTextReader(std::istream& stream)
    : TEmulatorReader(stream), content_(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()) {
  // content_ is filled in the initializer list, so a stream that failed during the read throws
  // before any parsing.
  if (stream.bad()) throw std::ios_base::failure("Stream read error");
  // Called from the base constructor, Load reaches only the empty base ParseLine, so root_ stays
  // empty until a derived constructor loads again.
  Load();
}

void TEmulatorTextReader::Load() {
  // Cleared first so that a second Load rebuilds the tree instead of merging into it.
  root_.Clear();
  const std::string& content = content_;
  current_ = &root_;
  depth_ = 0;
  // Files edited elsewhere end their lines with LF alone or CR alone; raw CR and LF never occur inside a
  // line, since strings carry them escaped.
  size_t start = 0;
  for (;;) {
    const size_t end = content.find_first_of("\r\n", start);
    if (end == std::string::npos) break;
    ParseLine(std::string_view(content).substr(start, end - start));
    // A CR LF pair counts as one end; LF then CR counts as two, leaving an empty line between
    // them, which the group reader skips.
    start = end + (content.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  // The last line needs no terminator.
  if (start < content.size()) ParseLine(std::string_view(content).substr(start));
  // Reset after parsing so reads start at the root even when the file leaves groups open.
  current_ = &root_;
  depth_ = 0;
}

// A missing group is added empty, so reads inside it return their defaults.
void TEmulatorTextReader::BeginGroup(std::string_view name) { current_ = &current_->FindOrAdd(name); }

void TEmulatorTextReader::EndGroup() {
  // At the root, EndGroup does nothing.
  if (current_->Parent() != nullptr) current_ = current_->Parent();
}

const std::string* TEmulatorTextReader::ValueText(std::string_view name) const {
  const TEmulatorGroupItem* item = current_->Find(name);
  // Null both for a missing name and for a group node that holds no value.
  if (item == nullptr || !item->Value()) return nullptr;
  return &*item->Value();
}

void TEmulatorTextReader::ReadBinary(std::string_view name, void* buffer, size_t size) {
  const std::string* text = ValueText(name);
  if (text == nullptr) return;
  auto* bytes = static_cast<uint8_t*>(buffer);
  // Stops after size bytes, at the end of the text or at the first pair that is not hex; bytes
  // past that keep what the buffer held, so "0AFF" with size 4 fills 0x0A and 0xFF and leaves two
  // bytes as they were.
  for (size_t i = 0; i < size && 2 * i + 1 < text->size(); ++i) {
    const int high = HexDigit((*text)[2 * i]);
    const int low = HexDigit((*text)[2 * i + 1]);
    if (high < 0 || low < 0) break;
    bytes[i] = static_cast<uint8_t>(high * 16 + low);
  }
}

std::string TEmulatorTextReader::ReadString(std::string_view name, std::string_view defaultValue) {
  const TEmulatorGroupItem* item = current_->Find(name);
  if (item == nullptr) return std::string(defaultValue);
  // A name present only as a group gives an empty string, not the default.
  if (!item->Value()) return {};
  const std::string& text = *item->Value();
  // The quotes are dropped without looking at them.
  if (text.size() < 2) return {};
  // A stored value of "a##b" with its quotes gives a#b: the first and last characters go, then the
  // escapes are undone.
  return UnescapeText(std::string_view(text).substr(1, text.size() - 2));
}

uint8_t TEmulatorTextReader::ReadByte(std::string_view name, uint8_t defaultValue) {
  // Parsed as a 32-bit integer and then truncated, so 300 reads as 44 and -1 as 255.
  return static_cast<uint8_t>(ReadInteger(name, defaultValue));
}

uint16_t TEmulatorTextReader::ReadWord(std::string_view name, uint16_t defaultValue) {
  // The same truncation to 16 bits: 65536 reads as 0.
  return static_cast<uint16_t>(ReadInteger(name, defaultValue));
}

int32_t TEmulatorTextReader::ReadInteger(std::string_view name, int32_t defaultValue) {
  const std::string* text = ValueText(name);
  if (text == nullptr) return defaultValue;
  // Unparseable text gives the default, the same as a missing name.
  return ParseInteger<int32_t>(*text).value_or(defaultValue);
}

int64_t TEmulatorTextReader::ReadInt64(std::string_view name, int64_t defaultValue) {
  const std::string* text = ValueText(name);
  if (text == nullptr) return defaultValue;
  return ParseInteger<int64_t>(*text).value_or(defaultValue);
}

float TEmulatorTextReader::ReadSingle(std::string_view name, float defaultValue) {
  const std::string* text = ValueText(name);
  if (text == nullptr) return defaultValue;
  return ParseFloat<float>(*text).value_or(defaultValue);
}

double TEmulatorTextReader::ReadDouble(std::string_view name, double defaultValue) {
  const std::string* text = ValueText(name);
  if (text == nullptr) return defaultValue;
  return ParseFloat<double>(*text).value_or(defaultValue);
}

long double TEmulatorTextReader::ReadExtended(std::string_view name, long double defaultValue) {
  const std::string* text = ValueText(name);
  if (text == nullptr) return defaultValue;
  return ParseFloat<long double>(*text).value_or(defaultValue);
}

bool TEmulatorTextReader::ReadBoolean(std::string_view name, bool defaultValue) {
  const std::string* text = ValueText(name);
  if (text == nullptr) return defaultValue;
  const auto value = ParseInteger<int32_t>(*text);
  // Any nonzero integer is true; a word such as "true" is no integer and gives the default.
  return value ? *value != 0 : defaultValue;
}

TEmulatorGroupTextReader::TEmulatorGroupTextReader(std::istream& stream) : TEmulatorTextReader(stream) {
  // Parses again now that the override below is reachable, since the base constructor's pass built
  // nothing.
  Load();
}

void TEmulatorGroupTextReader::ParseLine(std::string_view line) {
  line = TrimSpaces(line);
  // The prefix includes its space, so a bare "GROUP" line opens no group; 64 nested groups are
  // accepted and a 65th throws.
  if (StartsWithAscii(line, "GROUP ")) {
    // The tree is freed recursively: its depth must stay far from what a thread's stack can hold.
    if (depth_ == kMaxGroupDepth)
      throw ETextFormatError("Groups nested deeper than " + std::to_string(kMaxGroupDepth) + " levels");
    // The name is the rest of the trimmed line; reopening an existing group name continues that
    // group.
    current_ = &current_->FindOrAdd(line.substr(6));
    ++depth_;
  } else if (SameAsciiText(line, "END")) {
    // An "end" with no group open is ignored.
    if (current_->Parent() != nullptr) {
      current_ = current_->Parent();
      --depth_;
    }
  } else {
    // The first " = " splits the line, so "a = b = c" gives name a and value "b = c"; lines
    // without it, blank ones included, are skipped.
    const size_t equals = line.find(" = ");
    if (equals == std::string_view::npos) return;
    // The value is kept raw, quotes included; a repeated name keeps the last value.
    current_->FindOrAdd(line.substr(0, equals)).SetValue(std::string(line.substr(equals + 3)));
  }
}

}  // namespace lk
