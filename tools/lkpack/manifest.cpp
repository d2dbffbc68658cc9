// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "tools/lkpack/manifest.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "config/ascii_text.h"
#include "tools/lkpack/text_1252.h"

namespace lk {
namespace {

// Removing a trailing CR turns CR LF lines into bare lines before NormaliseManifestText adds its
// own CR LF.
std::string_view TrimRight(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// Needs at least two characters, so a lone quote does not count as both ends.
bool IsQuoted(std::string_view value) { return value.size() >= 2 && value.front() == '"' && value.back() == '"'; }

}  // namespace

// The loop runs while start <= size, so a last line without a newline is still kept, and a text
// ending in LF gains an empty line. "a\n" becomes "a\r\n\r\n", and an empty text becomes "\r\n".
// Each double quote flips the quoted state, so a ";" between quotes stays in the line. Leading
// blanks are kept.
std::string NormaliseManifestText(std::string_view text) {
  std::string result;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
      if (line[i] == '"') quoted = !quoted;
      if (line[i] == ';' && !quoted) {
        line = line.substr(0, i);
        break;
      }
    }
    result += TrimRight(line);
    result += "\r\n";
    start = end + 1;
  }
  return result;
}

// The whole file is read in binary, so CR bytes reach the normaliser, and the reader is built from
// the normalised text.
TManifest::TManifest(const std::filesystem::path& path) : path_(path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw EManifestError(path.string() + ": cannot read the manifest");
  std::ostringstream content;
  content << file.rdbuf();
  std::istringstream normalised(NormaliseManifestText(content.str()));
  reader_ = std::make_unique<TEmulatorGroupTextReader>(normalised);
}

TManifestGroup TManifest::Root() const { return TManifestGroup(reader_->Root(), path_.string()); }

// Relative paths are taken from the manifest's folder, not the working directory.
std::filesystem::path TManifest::Resolve(std::string_view relative) const {
  const std::filesystem::path given(relative);
  if (given.is_absolute()) return given;
  return path_.parent_path() / given;
}

const TEmulatorGroupItem* TManifestGroup::Find(std::string_view name) const { return item_.Find(name); }

void TManifestGroup::Fail(std::string_view problem) const { throw EManifestError(where_ + ": " + std::string(problem)); }

// A missing name, or one that names a group, gives nullopt. An unquoted value fails. Errors from
// unescaping or the Windows-1252 conversion are rethrown through Fail with the name, and Fail
// never returns, so nothing follows the catch.
std::optional<std::string> TManifestGroup::Text(std::string_view name) const {
  const TEmulatorGroupItem* found = Find(name);
  if (found == nullptr || !found->Value()) return std::nullopt;
  const std::string& value = *found->Value();
  if (!IsQuoted(value)) Fail(std::string(name) + " must be a text in double quotes");
  try {
    return To1252(UnescapeText(std::string_view(value).substr(1, value.size() - 2)));
  } catch (const std::exception& error) {
    Fail(std::string(name) + ": " + error.what());
  }
}

std::string TManifestGroup::RequireText(std::string_view name) const {
  auto text = Text(name);
  if (!text) Fail(std::string(name) + " is missing");
  return *text;
}

// The whole value must be decimal digits with an optional minus sign. "12 ", "+5" and "0x10" fail,
// and so does a value outside int64_t's range.
std::optional<int64_t> TManifestGroup::Number(std::string_view name) const {
  const TEmulatorGroupItem* found = Find(name);
  if (found == nullptr || !found->Value()) return std::nullopt;
  const std::string& value = *found->Value();
  int64_t number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (error != std::errc() || end != value.data() + value.size())
    Fail(std::string(name) + " must be a whole number, not " + value);
  return number;
}

// low and high are both inclusive.
int64_t TManifestGroup::RequireNumber(std::string_view name, int64_t low, int64_t high) const {
  const auto number = Number(name);
  if (!number) Fail(std::string(name) + " is missing");
  if (*number < low || *number > high)
    Fail(std::string(name) + " must be from " + std::to_string(low) + " to " + std::to_string(high));
  return *number;
}

// A colour is read as quoted text, so it must be written in quotes, and it must have exactly six
// hex digits in either case. "FF8000" gives 0xFF8000, while "FFF" fails the length test.
std::optional<uint32_t> TManifestGroup::Colour(std::string_view name) const {
  const auto text = Text(name);
  if (!text) return std::nullopt;
  uint32_t colour = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), colour, 16);
  if (text->size() != 6 || error != std::errc() || end != text->data() + text->size())
    Fail(std::string(name) + " must be a colour RRGGBB in hexadecimal");
  return colour;
}

// An item with a value is a plain entry, not a group, so it gives nullopt. Each level appends to
// where_, giving messages such as "path: group A: group B".
std::optional<TManifestGroup> TManifestGroup::Group(std::string_view name) const {
  const TEmulatorGroupItem* found = Find(name);
  if (found == nullptr || found->Value()) return std::nullopt;
  return TManifestGroup(*found, where_ + ": group " + found->Name());
}

TManifestGroup TManifestGroup::RequireGroup(std::string_view name) const {
  auto group = Group(name);
  if (!group) Fail("group " + std::string(name) + " is missing");
  return *group;
}

std::vector<TManifestGroup> TManifestGroup::Groups() const {
  std::vector<TManifestGroup> groups;
  for (const auto& child : item_.Items())
    if (!child->Value()) groups.emplace_back(*child, where_ + ": group " + child->Name());
  return groups;
}

// Every plain value must be quoted text, or the whole call fails through RequireText.
std::vector<std::pair<std::string, std::string>> TManifestGroup::TextValues() const {
  std::vector<std::pair<std::string, std::string>> values;
  for (const auto& child : item_.Items())
    if (child->Value()) values.emplace_back(child->Name(), RequireText(child->Name()));
  return values;
}

}  // namespace lk
