// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "tests/support/fixture_packages.h"

#include <minizip/zip.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "shell/picture_table.h"

namespace lk::test {

namespace {

// Writes the low 16 bits of v to a string, low byte first.
void Put16(std::string& out, uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}

void Put32(std::string& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// Rounds to the nearest whole number with a floor of 2: 144 * 0.01 = 1.44 rounds to 1 and is
// raised to 2.
int32_t Scaled(int32_t layout, double scale) {
  return std::max(2, static_cast<int32_t>(std::lround(layout * scale)));
}

// A square of the cursor colour in the top-left quarter, magenta (the colour key) everywhere else.
Bitmap CursorPicture(int32_t size) {
  // The constructor fills everything with the key colour, then the loops paint a size/2 square: a
  // 24-pixel cursor gets 12 by 12.
  Bitmap cursor(size, size, 0xFF00FF);
  for (int32_t y = 0; y < size / 2; ++y) {
    for (int32_t x = 0; x < size / 2; ++x) cursor.Set(x, y, kCursorColour);
  }
  return cursor;
}

Bitmap IntroPicture(int32_t width, int32_t height) {
  Bitmap intro(width, height);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      // The fade grows from 0 on the left to just under 48 at the right edge; the red channel
      // drops by it, capped at 0x30 = 48.
      const uint32_t fade = static_cast<uint32_t>(x * 48 / std::max(1, width));
      const uint32_t r = ((kIntroColour >> 16) & 0xFF) - std::min<uint32_t>(fade, 0x30);
      intro.Set(x, y, Rgb(r, (kIntroColour >> 8) & 0xFF, kIntroColour & 0xFF));
    }
  }
  return intro;
}

// The length is held in a single byte in front of the text.
std::string ShortString(const std::string& text) { return static_cast<char>(text.size()) + text; }

// The first nine fields of a game description in the compact form.
std::string Description(int32_t number) {
  // Two digits at least: 7 becomes "07", 12 stays "12".
  const std::string digits = (number < 10 ? "0" : "") + std::to_string(number);
  std::string bytes;
  for (const std::string& field : {std::string("game.so"), "Fixture game " + digits, "LK-GAME-" + digits,
                                   std::string("Fixtures"), std::string("Lumatik"), std::string("2026"),
                                   std::string("Nothing"), std::string("Nobody"), std::string("Nobody")}) {
    bytes += ShortString(field);
  }
  return bytes;
}

// A language header followed by a [STRINGS] section holding only the on and off texts.
const char* kStrings =
    "NAME = \"English\"\r\nLOCALE = 0409\r\nINDEX = 1\r\n\r\n[STRINGS]\r\nSOn = \"On\"\r\nSOff = \"Off\"\r\n";

}  // namespace

// Writes an uncompressed 24-bit BMP: a 14-byte file header and a 40-byte info header, hence offset
// 54. Each row is padded to a multiple of 4 bytes; width 5 gives 15 bytes, padded to 16.
std::string BmpBytes(const Bitmap& picture) {
  const uint32_t rowBytes = (static_cast<uint32_t>(picture.width) * 3 + 3) & ~3u;
  const uint32_t dataSize = rowBytes * static_cast<uint32_t>(picture.height);
  std::string out = "BM";
  Put32(out, 54 + dataSize);
  Put32(out, 0);
  Put32(out, 54);
  Put32(out, 40);
  Put32(out, static_cast<uint32_t>(picture.width));
  Put32(out, static_cast<uint32_t>(picture.height));
  Put16(out, 1);
  Put16(out, 24);
  // Compression 0 means uncompressed; the four zero words that follow are resolution and colour
  // counts.
  Put32(out, 0);
  Put32(out, dataSize);
  for (int i = 0; i < 4; ++i) Put32(out, 0);
  out.reserve(out.size() + dataSize);
  // BMP rows run bottom-up, and each 0xRRGGBB pixel is written as blue, green, red.
  for (int32_t y = picture.height - 1; y >= 0; --y) {
    for (int32_t x = 0; x < picture.width; ++x) {
      const uint32_t pixel = picture.At(x, y);
      out += static_cast<char>(pixel & 0xFF);
      out += static_cast<char>((pixel >> 8) & 0xFF);
      out += static_cast<char>((pixel >> 16) & 0xFF);
    }
    out.append(rowBytes - static_cast<uint32_t>(picture.width) * 3, '\0');
  }
  return out;
}

std::string WaveBytes() {
  // 64 samples of 128, the mid level of unsigned 8-bit PCM. The header is 44 bytes and the RIFF
  // size excludes its first 8, hence 36 plus the data.
  const std::string samples(64, static_cast<char>(128));
  std::string out = "RIFF";
  Put32(out, static_cast<uint32_t>(36 + samples.size()));
  out += "WAVEfmt ";
  Put32(out, 16);
  Put16(out, 1);      // PCM
  Put16(out, 1);      // mono
  Put32(out, 22050);  // samples per second
  Put32(out, 22050);  // bytes per second
  Put16(out, 1);      // block alignment
  Put16(out, 8);      // bits per sample
  out += "data";
  Put32(out, static_cast<uint32_t>(samples.size()));
  return out + samples;
}

Bitmap PatternPicture(int32_t width, int32_t height, uint32_t colour) {
  Bitmap picture(width, height, colour);
  // A 4 by 4 grid of blocks; cells where the column and row indices sum to an odd number use the
  // colour XOR 0x404040.
  const uint32_t other = colour ^ 0x404040;
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      if (((x * 4 / std::max(1, width)) + (y * 4 / std::max(1, height))) % 2 == 1) picture.Set(x, y, other);
    }
  }
  return picture;
}

// Creates a new archive with minizip. Level 0 stores members; any other level deflates at that
// level.
void WriteZip(const std::filesystem::path& path, const Members& members, int compressionLevel) {
  zipFile zip = zipOpen64(path.string().c_str(), APPEND_STATUS_CREATE);
  if (zip == nullptr) throw std::runtime_error("Cannot create " + path.string());
  for (const auto& [name, data] : members) {
    zip_fileinfo info{};
    const int method = compressionLevel == 0 ? 0 : Z_DEFLATED;
    // The || chain stops at the first failing step. The archive is then closed before throwing, so
    // the handle is not left open.
    if (zipOpenNewFileInZip(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method, compressionLevel) !=
            ZIP_OK ||
        zipWriteInFileInZip(zip, data.data(), static_cast<unsigned>(data.size())) != ZIP_OK ||
        zipCloseFileInZip(zip) != ZIP_OK) {
      zipClose(zip, nullptr);
      throw std::runtime_error("Cannot write " + name + " into " + path.string());
    }
  }
  if (zipClose(zip, nullptr) != ZIP_OK) throw std::runtime_error("Cannot close " + path.string());
}

// Writes Base/Base.lkp with strings, cursors in five sizes, a picture for each ImageInfos row
// after row 0, a wave for each sound and two flags. It then writes Games/Game1.lkp up to
// options.games, each holding a description and two previews.
void WriteFixturePackages(const std::filesystem::path& appFolder, const FixtureOptions& options) {
  std::filesystem::create_directories(appFolder / "Base");
  std::filesystem::create_directories(appFolder / "Games");
  const double scale = options.pictureScale;

  Members base{{"Strings.txt", kStrings}};
  for (const int32_t size : {24, 32, 48, 64, 96}) {
    base.emplace_back("Mouses/MouseCursor" + std::to_string(size) + ".bmp", BmpBytes(CursorPicture(size)));
  }
  for (size_t row = 1; row < ImageInfos.size(); ++row) {
    const TImageInfo& info = ImageInfos[row];
    const int32_t width = Scaled(info.Width, scale);
    const int32_t height = Scaled(info.Height, scale);
    const Bitmap picture = info.FileName == "Intro.bmp"
                               ? IntroPicture(width, height)
                               : PatternPicture(width, height, 0x102030u * static_cast<uint32_t>(row % 7 + 1));
    base.emplace_back(info.FileName, BmpBytes(picture));
  }
  for (const TSoundInfo& sound : SoundInfos) base.emplace_back(sound.FileName, WaveBytes());
  base.emplace_back("Flag1.bmp", BmpBytes(PatternPicture(Scaled(144, scale), Scaled(96, scale), 0xC02020)));
  base.emplace_back("Flag2.bmp", BmpBytes(PatternPicture(Scaled(144, scale), Scaled(96, scale), 0x2020C0)));
  // Drops the named member so a test can work with a base package that lacks it.
  std::erase_if(base, [&](const auto& member) { return member.first == options.omittedBaseMember; });
  WriteZip(appFolder / "Base" / "Base.lkp", base, options.compressionLevel);

  // Numbering starts at 1, so a games count of 0 or less writes no game packages.
  for (int32_t number = 1; number <= options.games; ++number) {
    const Members game{
        {"Game.cfg", Description(number)},
        {"Preview1.bmp", BmpBytes(PatternPicture(Scaled(144, scale), Scaled(96, scale), 0x208020))},
        {"Preview2.bmp", BmpBytes(PatternPicture(Scaled(144, scale), Scaled(96, scale), 0x802080))},
    };
    WriteZip(appFolder / "Games" / ("Game" + std::to_string(number) + ".lkp"), game, options.compressionLevel);
  }
}

}  // namespace lk::test
