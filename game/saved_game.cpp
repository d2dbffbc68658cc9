// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "game/saved_game.h"

#include <charconv>
#include <span>

#include "sandbox/module_protocol.h"
#include "storage/sha256.h"

namespace lk {

namespace {

// DecodeSavedGame compares the first line with this byte for byte, so changing the text makes
// files that carry the old text unreadable.
constexpr std::string_view kFirstLine = "LUMATIK SAVED GAME 1";

// The hex SHA-256 of the bytes, which are viewed as unsigned bytes in place.
std::string DigestOf(std::string_view bytes) {
  return Sha256Hex(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

// Exactly 64 lower-case hexadecimal digits; upper-case digits are refused.
bool IsDigest(std::string_view text) {
  if (text.size() != 64) return false;
  for (const char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// Reads "<name> <value>\n" from the front of rest; the value without the name.
std::optional<std::string_view> Field(std::string_view& rest, std::string_view name) {
  // The line is consumed even when it does not match, so each later field is still read from the
  // line after. The caller checks all the results together.
  const size_t end = rest.find('\n');
  if (end == std::string_view::npos) return std::nullopt;
  const std::string_view line = rest.substr(0, end);
  rest.remove_prefix(end + 1);
  // The line must hold the name, then one space. An empty value after the space passes here, and
  // Count refuses it.
  if (line.size() <= name.size() || line.substr(0, name.size()) != name || line[name.size()] != ' ')
    return std::nullopt;
  return line.substr(name.size() + 1);
}

// A null field stays null. The text must be decimal digits only, all of it consumed, and no larger
// than largest; the limit of 9 digits keeps from_chars from overflowing size_t. With largest 1,
// "2", "+1" and "1x" all give nullopt.
std::optional<size_t> Count(std::optional<std::string_view> text, size_t largest) {
  if (!text || text->empty() || text->size() > 9) return std::nullopt;
  size_t value = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (error != std::errc{} || end != text->data() + text->size() || value > largest) return std::nullopt;
  return value;
}

}  // namespace

// The body is the segment bytes, then the state bytes. The head ends with the cheated line, and
// the check digest covers head + body. For 2 segments and 3 state bytes the header says "segments
// 2" and "state 3", and 5 bytes follow the check line.
std::string EncodeSavedGame(const SavedGame& game) {
  std::string body(game.segments.begin(), game.segments.end());
  body.append(game.state.begin(), game.state.end());
  std::string head(kFirstLine);
  head += "\nmodule " + game.moduleDigest + "\nsegments " + std::to_string(game.segments.size()) + "\nstate " +
          std::to_string(game.state.size()) + "\ncheated " + (game.cheated ? "1" : "0") + "\n";
  return head + "check " + DigestOf(head + body) + "\n" + body;
}

std::optional<SavedGame> DecodeSavedGame(std::string_view bytes, std::string& why) {
  std::string_view rest = bytes;
  const size_t firstEnd = rest.find('\n');
  if (firstEnd == std::string_view::npos || rest.substr(0, firstEnd) != kFirstLine) {
    why = "not a saved game of this program";
    return std::nullopt;
  }
  rest.remove_prefix(firstEnd + 1);
  const std::optional<std::string_view> module = Field(rest, "module");
  const std::optional<size_t> segments = Count(Field(rest, "segments"), kMaxChannelSegments);
  const std::optional<size_t> state = Count(Field(rest, "state"), kMaxStateBytes);
  const std::optional<size_t> cheated = Count(Field(rest, "cheated"), 1);
  // The check covers the lines above it and the bytes below.
  const std::string_view head = bytes.substr(0, static_cast<size_t>(rest.data() - bytes.data()));
  // The check line is read after head is taken, so head is exactly the lines from the first one
  // through "cheated", the same text the encoder hashed.
  const std::optional<std::string_view> check = Field(rest, "check");
  // Any bad or out-of-order header line fails here with one shared message, because the fields are
  // read in a fixed order.
  if (!module || !IsDigest(*module) || !segments || !state || !cheated || !check || !IsDigest(*check)) {
    why = "its header is damaged";
    return std::nullopt;
  }
  // Short files and files with extra trailing bytes are both refused. Both counts are bounded by
  // Count, so their sum stays small.
  if (rest.size() != *segments + *state) {
    why = "it holds " + std::to_string(rest.size()) + " bytes where its header says " +
          std::to_string(*segments + *state);
    return std::nullopt;
  }
  // The digest is computed again over the same head text and body the encoder hashed.
  if (DigestOf(std::string(head) + std::string(rest)) != *check) {
    why = "its bytes have changed since it was saved";
    return std::nullopt;
  }
  SavedGame game;
  game.moduleDigest = std::string(*module);
  // Count(..., 1) allows only 0 or 1, so 1 is the only value that sets cheated.
  game.cheated = *cheated == 1;
  // The first *segments bytes are the segment buffer; everything after them is the module's state.
  game.segments.assign(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(*segments));
  game.state.assign(rest.begin() + static_cast<std::ptrdiff_t>(*segments), rest.end());
  return game;
}

}  // namespace lk
