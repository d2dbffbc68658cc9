// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "storage/file_system.h"
#include "storage/resource_limits.h"
#include "tests/storage/jpeg_fixture.h"
#include "tests/support/package_fixture.h"

namespace lk {
namespace {

using test::AsText;

using test::Packed;

// Eight by eight pixels with red 200, green 40 and blue rising by 3 per pixel, from 0 to 189,
// returned as a byte string for a package member.
std::string Jpeg() {
  std::vector<uint8_t> samples;
  for (int i = 0; i < 8 * 8; ++i) samples.insert(samples.end(), {200, 40, uint8_t(i * 3)});
  return AsText(test::EncodeJpeg(8, 8, 3, samples));
}

// A minimal PCM wave: one channel at 8 bits and 11025 Hz, so the byte rate is 11025 and the block
// align is 1, with a four-byte data chunk. The RIFF size 40 counts "WAVE" (4), the fmt chunk (8 +
// 16) and the data chunk (8 + 4).
std::string WaveFile() {
  test::ByteBuilder b;
  b.Text("RIFF").U32(40).Text("WAVE").Text("fmt ").U32(16).U16(1).U16(1).U32(11025).U32(11025).U16(1).U16(8);
  b.Text("data").U32(4).Bytes({0x80, 0x90, 0xA0, 0xB0});
  return AsText(b.Get());
}

// Builds one package holding plain and packed forms of each kind plus broken members. It is built
// on the first call to Archive in a test and kept for the rest of that test.
class MemberLoader : public test::PackageFolder {
 protected:
  TZipFile& Archive() {
    if (!archive_) {
      // A BMP made of headers alone. It has 54 bytes of file and info header declaring 16384 x
      // 16384 pixels at 24 bits, then 8 zero bytes, 62 bytes in all as its size field says, with
      // no pixel data.
      const std::string huge = [] {
        test::ByteBuilder b;
        b.Text("BM").U32(62).U32(0).U32(54).U32(40).U32(16384).U32(16384).U16(1).U16(24).U32(0).U32(0);
        b.U32(0).U32(0).U32(0).U32(0).U32(0).U32(0);
        return AsText(b.Get());
      }();
      archive_ = std::make_unique<TZipFile>(Package(
          "Pics.lkp", {{"Red.bmp", test::OnePixelBmp(0xFF0000)},
                       {"RedPacked.BMP", Packed(test::OnePixelBmp(0xFF0000))},
                       {"Photo.jpg", Jpeg()},
                       {"PhotoPacked.JPG", Packed(Jpeg())},
                       {"Sound.wav", WaveFile()},
                       {"SoundPacked.wav", Packed(WaveFile())},
                       {"Photo.jpeg", Jpeg()},
                       {"Broken.bmp", "BM not really"},
                       {"Tiny.bmp", "B"},
                       {"Huge.bmp", huge},
                       {"Huge.jpg", Packed(huge)},
                       {"Broken.wav", "RIFF but no more"},
                       {"Garbage.wav", "neither RIFF nor packed"}}));
    }
    // The reference stays valid until TearDown resets archive_.
    return *archive_;
  }
  // The archive is released before the base class tears down the package folder it was opened
  // from.
  void TearDown() override {
    archive_.reset();
    PackageFolder::TearDown();
  }
  std::unique_ptr<TZipFile> archive_;
};

// Members with upper-case extensions (.BMP, .JPG) load too. A packed member must decode to exactly
// the pixels or samples of its plain twin.
TEST_F(MemberLoader, PackedPicturesAndWavesEqualTheirPlainForms) {
  const Bitmap red = TSimulatorFileSystem::LoadGraphicFrom(Archive(), "Red.bmp");
  EXPECT_EQ(red.pixels, std::vector<uint32_t>{0xFF0000});
  EXPECT_EQ(TSimulatorFileSystem::LoadGraphicFrom(Archive(), "RedPacked.BMP").pixels, red.pixels);

  const Bitmap photo = TSimulatorFileSystem::LoadGraphicFrom(Archive(), "Photo.jpg");
  EXPECT_EQ(photo.width, 8);
  EXPECT_EQ(TSimulatorFileSystem::LoadGraphicFrom(Archive(), "PhotoPacked.JPG").pixels, photo.pixels);

  Wave plain, packed;
  TSimulatorFileSystem::LoadWaveFrom(Archive(), "Sound.wav", plain);
  TSimulatorFileSystem::LoadWaveFrom(Archive(), "SoundPacked.wav", packed);
  EXPECT_EQ(plain.sampleRate, 11025);
  EXPECT_EQ(plain.data, (std::vector<uint8_t>{0x80, 0x90, 0xA0, 0xB0}));
  EXPECT_EQ(packed.sampleRate, plain.sampleRate);
  EXPECT_EQ(packed.data, plain.data);
}

// LoadFile copies the member's bytes unchanged and leaves the stream rewound to 0.
TEST_F(MemberLoader, LoadFileLeavesOneBlockInTheLog) {
  TMemoryStream stream;
  TSimulatorFileSystem::LoadFile(Archive(), "Sound.wav", stream);
  EXPECT_EQ(AsText(stream.Bytes()), WaveFile());
  EXPECT_EQ(stream.Position(), 0u);
  std::vector<std::string> texts;
  std::istringstream lines(LogText());
  for (std::string line; std::getline(lines, line);) {
    // Each log line's text follows "): ". The length drops those 3 characters and the trailing CR,
    // so "x): end\r" yields "end".
    const size_t start = line.find("): ");
    texts.push_back(line.substr(start + 3, line.size() - start - 4));  // without the CR
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"Start logging", "Open file Sound.wav", "  begin", "  end"}));
}

// Every failure ends the process with code 1. The expected text is the first message line and only
// the start of the second, because the reason in parentheses varies.
TEST_F(MemberLoader, FailuresEndTheProgramWithTheirTextsThenThePackageAndWhy) {
  const std::string package = Archive().Path();
  const auto undecodable = [&](const char* member) {
    return package + ": the picture \"" + member + "\" cannot be decoded (";
  };
  // A .jpeg extension is not taken as a picture kind, so Photo.jpeg fails before any decoding,
  // with a single line.
  const struct {
    const char* member;
    std::string text;  // the first line, then the start of the second
  } cases[] = {
      {"Missing.bmp", "Cannot deflate file Missing.bmp\n" + package + ": it has no member \"Missing.bmp\""},
      {"Photo.jpeg", "Graphic file format undefined in file Photo.jpeg"},
      {"Broken.bmp", "Cannot load graphic-file Broken.bmp\n" + undecodable("Broken.bmp")},
      {"Tiny.bmp", "Cannot load graphic-file Tiny.bmp\n" + undecodable("Tiny.bmp")},
      {"Huge.bmp", "Cannot load graphic-file Huge.bmp\n" + undecodable("Huge.bmp")},
      {"Huge.jpg", "Cannot load graphic-file Huge.jpg\n" + undecodable("Huge.jpg")},  // packed, but a BMP inside
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.member);
    EXPECT_EXIT(TSimulatorFileSystem::LoadGraphicFrom(Archive(), c.member), ::testing::ExitedWithCode(1),
                test::Literally(c.text));
  }
  // A truncated RIFF and a member with no known signature both fail as unreadable waves, with the
  // same two-line shape.
  for (const char* member : {"Broken.wav", "Garbage.wav"}) {
    Wave wave;
    EXPECT_EXIT(TSimulatorFileSystem::LoadWaveFrom(Archive(), member, wave), ::testing::ExitedWithCode(1),
                test::Literally(std::string("Cannot load wave-file ") + member + "\n" + package + ": the sound \"" +
                                member + "\" cannot be read as a wave ("));
  }
}

// The limit follows the extension regardless of its case or any folder prefix, and .cfg counts as
// text.
TEST(MemberSizeLimit, FollowsTheKindOfMember) {
  const std::pair<const char*, uint64_t> cases[] = {
      {"Strings.txt", MaxTextMemberSize}, {"fire.CFG", MaxTextMemberSize},  {"Face.bmp", MaxPictureMemberSize},
      {"Photo.JPG", MaxPictureMemberSize}, {"Sounds/Beep.wav", MaxWaveMemberSize}, {"fire.so", MaxModuleMemberSize},
  };
  for (const auto& [name, limit] : cases) EXPECT_EQ(MaxMemberSizeOf(name), limit) << name;
  // A strings table is a few kilobytes, a picture at most 16 M pixels of 4 bytes with its header, a wave a
  // few minutes of sound.
  EXPECT_EQ(MaxTextMemberSize, 4u << 20);
  // At 4 bytes a pixel, the picture limit lies between all pixels plus a 54-byte header and all
  // pixels plus 1 MiB.
  EXPECT_GE(MaxPictureMemberSize, uint64_t(MaxPicturePixels) * 4 + 54);
  EXPECT_LE(MaxPictureMemberSize, uint64_t(MaxPicturePixels) * 4 + (1u << 20));
  // 48000 × 4 × 60 × 4 = 46080000 bytes.
  EXPECT_LE(MaxWaveMemberSize, 48000u * 4 * 60 * 4) << "more than four minutes of 48 kHz 16-bit stereo";
}

// The size a member declares is checked before it is inflated. A member of exactly the limit
// loads, while one byte more fails with both numbers in the message.
TEST_F(MemberLoader, AMemberLargerThanItsKindAllowsIsRefusedUnread) {
  // Blanks deflate to almost nothing: a small package that would inflate to a lot of memory.
  TZipFile archive(Package("Big.lkp", {{"Strings.txt", std::string(MaxTextMemberSize, ' ')},
                                       {"Over.txt", std::string(MaxTextMemberSize + 1, ' ')},
                                       {"Game.cfg", std::string(MaxTextMemberSize + 1, ' ')},
                                       {"Sound.wav", std::string(MaxWaveMemberSize + 1, ' ')},
                                       {"Face.bmp", std::string(MaxPictureMemberSize + 1, ' ')}}));
  TMemoryStream stream;
  TSimulatorFileSystem::LoadFile(archive, "Strings.txt", stream);
  EXPECT_EQ(stream.Size(), MaxTextMemberSize);
  // Game.cfg gets the text limit, and the others get the limit of their own kind.
  for (const char* member : {"Over.txt", "Game.cfg", "Sound.wav", "Face.bmp"}) {
    SCOPED_TRACE(member);
    EXPECT_EXIT(TSimulatorFileSystem::LoadFile(archive, member, stream), ::testing::ExitedWithCode(1),
                test::Literally(std::string("Cannot deflate file ") + member + "\n" + archive.Path() + ": \"" + member +
                                "\" declares " + std::to_string(MaxMemberSizeOf(member) + 1) +
                                " bytes, more than the " + std::to_string(MaxMemberSizeOf(member)) + " allowed"));
  }
}

}  // namespace
}  // namespace lk
