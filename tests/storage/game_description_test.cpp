// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The game description: every field read in its order, the writer producing the same bytes, damaged
// descriptions refused with the program's text and a detail naming the field, and the description member found.
#include "storage/game_description.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "tests/support/byte_builder.h"

namespace lk {
namespace {

using test::ByteBuilder;

// A description with every kind of field, built byte by byte; start[field] is where each field begins.
struct HandMade {
  // The values the bytes were built from, for comparison with what the reader returns.
  GameDescription fields;
  std::vector<uint8_t> bytes;
  // Field name to byte offset, used by the damage cases to cut the bytes or patch a count.
  std::map<std::string, size_t> start;
};

// Fills the fields with edge values: empty texts, 65535 in words, and names long enough to need
// many bytes. It then writes them in reading order. Texts are one length byte plus the text, words
// two bytes, counts four bytes, with each count before its entries. Buttons carry no name.
HandMade MakeDescription() {
  HandMade made;
  GameDescription& d = made.fields;
  d.Plugin = "game.so";
  d.Name = "Name";
  d.Model = "LK-GAME-12";
  d.Series = "";
  d.Manufacturer = "Maker";
  d.Year = "2026";
  d.SimilarTo = "";
  d.Photographer = "Ph";
  d.Programmer = "Pr";
  d.Bitmap1 = "Face1.bmp";
  d.Bitmap2 = "Face2.jpg";
  d.FaceLeft = 3;
  d.FaceTop = 65535;
  d.FaceWidth = 640;
  d.FaceHeight = 258;
  d.Sounds = {{7, "Sounds/a long name for the first sound.wav"}, {65535, "b.wav"}};
  d.Segments = {{1, 2, 3, 4, 5, "Segments/a long name for segment zero.bmp"},
                {65535, 0, 65535, 1, 1, "Segments/a long name for segment one.bmp"}};
  d.Buttons = {{32, 10, 20, 30, 40}};

  ByteBuilder b;
  // The length goes in one byte, so a text longer than 255 characters cannot be written this way.
  auto text = [&](const std::string& field, const std::string& value) {
    made.start[field] = b.Size();
    b.U8(static_cast<uint32_t>(value.size())).Text(value);
  };
  auto word = [&](const std::string& field, int32_t value) {
    made.start[field] = b.Size();
    b.U16(static_cast<uint32_t>(value));
  };
  auto count = [&](const std::string& field, size_t value) {
    made.start[field] = b.Size();
    b.U32(static_cast<uint32_t>(value));
  };
  text("Plugin", d.Plugin);
  text("Name", d.Name);
  text("Model", d.Model);
  text("Series", d.Series);
  text("Manufacturer", d.Manufacturer);
  text("Year", d.Year);
  text("SimilarTo", d.SimilarTo);
  text("Photographer", d.Photographer);
  text("Programmer", d.Programmer);
  text("Bitmaps Bitmap1", d.Bitmap1);
  text("Bitmaps Bitmap2", d.Bitmap2);
  word("Bitmaps Left", d.FaceLeft);
  word("Bitmaps Top", d.FaceTop);
  word("Bitmaps Width", d.FaceWidth);
  word("Bitmaps Height", d.FaceHeight);
  count("Sounds Count", d.Sounds.size());
  for (size_t i = 0; i < d.Sounds.size(); ++i) {
    const std::string at = "sound " + std::to_string(i) + " ";
    word(at + "Index", d.Sounds[i].Index);
    text(at + "Name", d.Sounds[i].Name);
  }
  count("Segments Count", d.Segments.size());
  for (size_t i = 0; i < d.Segments.size(); ++i) {
    const std::string at = "segment " + std::to_string(i) + " ";
    const _TSegment& s = d.Segments[i];
    word(at + "Index", s.Index);
    word(at + "Left", s.Left);
    word(at + "Top", s.Top);
    word(at + "Width", s.Width);
    word(at + "Height", s.Height);
    text(at + "Name", s.Name);
  }
  count("Buttons Count", d.Buttons.size());
  for (size_t i = 0; i < d.Buttons.size(); ++i) {
    const std::string at = "button " + std::to_string(i) + " ";
    const _TButton& k = d.Buttons[i];
    word(at + "Index", k.Index);
    word(at + "Left", k.Left);
    word(at + "Top", k.Top);
    word(at + "Width", k.Width);
    word(at + "Height", k.Height);
  }
  made.bytes = b.Get();
  return made;
}

std::vector<int32_t> Numbers(const _TSegment& s) { return {s.Index, s.Left, s.Top, s.Width, s.Height}; }
std::vector<int32_t> Numbers(const _TButton& k) { return {k.Index, k.Left, k.Top, k.Width, k.Height}; }

// Numeric fields are compared as vectors, so a mismatch prints them together. WaveIndex and
// ImageIndex are not in the bytes, and a fresh read must leave them at -1. The ASSERTs on sizes
// stop the helper before it indexes past a shorter list.
void ExpectSameFields(const GameDescription& read, const GameDescription& expected) {
  EXPECT_EQ(std::vector<std::string>({read.Plugin, read.Name, read.Model, read.Series, read.Manufacturer, read.Year,
                                      read.SimilarTo, read.Photographer, read.Programmer, read.Bitmap1, read.Bitmap2}),
            std::vector<std::string>({expected.Plugin, expected.Name, expected.Model, expected.Series,
                                      expected.Manufacturer, expected.Year, expected.SimilarTo, expected.Photographer,
                                      expected.Programmer, expected.Bitmap1, expected.Bitmap2}));
  EXPECT_EQ(std::vector<int32_t>({read.FaceLeft, read.FaceTop, read.FaceWidth, read.FaceHeight}),
            std::vector<int32_t>({expected.FaceLeft, expected.FaceTop, expected.FaceWidth, expected.FaceHeight}));
  ASSERT_EQ(read.Sounds.size(), expected.Sounds.size());
  for (size_t i = 0; i < read.Sounds.size(); ++i) {
    EXPECT_EQ(read.Sounds[i].Index, expected.Sounds[i].Index) << i;
    EXPECT_EQ(read.Sounds[i].Name, expected.Sounds[i].Name) << i;
    EXPECT_EQ(read.Sounds[i].WaveIndex, -1) << i;
  }
  ASSERT_EQ(read.Segments.size(), expected.Segments.size());
  for (size_t i = 0; i < read.Segments.size(); ++i) {
    EXPECT_EQ(Numbers(read.Segments[i]), Numbers(expected.Segments[i])) << i;
    EXPECT_EQ(read.Segments[i].Name, expected.Segments[i].Name) << i;
    EXPECT_EQ(read.Segments[i].ImageIndex, -1) << i;
  }
  ASSERT_EQ(read.Buttons.size(), expected.Buttons.size());
  for (size_t i = 0; i < read.Buttons.size(); ++i)
    EXPECT_EQ(Numbers(read.Buttons[i]), Numbers(expected.Buttons[i])) << i;
}

// Bytes after the last button are not an error; the reader reports their count through extra.
TEST(GameDescription, ReadsEveryFieldInOrderAndCountsWhatFollows) {
  const HandMade made = MakeDescription();
  std::vector<uint8_t> bytes = made.bytes;
  bytes.insert(bytes.end(), {0xAA, 0xBB, 0xCC});
  size_t extra = 0;
  const GameDescription read = ReadGameDescription(bytes, &extra);
  ExpectSameFields(read, made.fields);
  EXPECT_EQ(extra, 3u);
}

// The writer must give the hand-built bytes exactly. A 256-character name does not fit the one
// length byte, so the writer refuses it with invalid_argument.
TEST(GameDescription, WriterGivesTheBytesTheReaderTakes) {
  const HandMade made = MakeDescription();
  EXPECT_EQ(WriteGameDescription(made.fields), made.bytes);

  GameDescription tooLong = made.fields;
  tooLong.Segments[1].Name = std::string(256, 'x');
  EXPECT_THROW(WriteGameDescription(tooLong), std::invalid_argument);
}

// The cut falls at Bitmaps Top, after every field through Programmer, so the head reads in full
// and only the body fails.
TEST(GameDescription, TheHeadIsReadAloneFromADescriptionDamagedAfterIt) {
  const HandMade made = MakeDescription();
  TMemoryStream stream(std::vector<uint8_t>(made.bytes.begin(), made.bytes.begin() + made.start.at("Bitmaps Top")));
  DescriptionReader reader(stream);
  const DescriptionHead head = reader.ReadHead();
  EXPECT_EQ(head.Plugin, "game.so");
  EXPECT_EQ(head.Model, "LK-GAME-12");
  EXPECT_EQ(head.Programmer, "Pr");
  EXPECT_THROW(reader.ReadBody(), EDescriptionError);
}

// Plain truncation reports "Stream read error". A bad count reports "Damaged game description:"
// with the count.
TEST(GameDescription, DamageIsRefusedWithTheProgramsTextAndTheFieldInDetail) {
  const HandMade made = MakeDescription();
  const std::map<std::string, size_t>& at = made.start;
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    std::string programText;
    std::string detail;
  };
  auto cutAt = [&](size_t size) { return std::vector<uint8_t>(made.bytes.begin(), made.bytes.begin() + size); };
  auto withCount = [&](const std::string& field, uint32_t count) {
    ByteBuilder b;
    // PatchU32 overwrites the four count bytes in place, leaving every other byte as built.
    b.Bytes(made.bytes).PatchU32(at.at(field), count);
    return b.Get();
  };
  const std::string cut = "the description is cut short: ";
  // After the Sounds count: both sounds, both segments and the button.
  const size_t afterSoundCount = made.bytes.size() - at.at("Sounds Count") - 4;
  // Inside button 0 only its first 9 bytes are left.
  const size_t buttonCut = at.at("button 0 Height") + 1;
  // The button cut is one byte into Height, after Index, Left, Top and Width: 4 * 2 + 1 = 9 bytes.
  // A count of 0xFFFFFFFF is read as -1, and its detail has no cut-short prefix. At least one
  // segment is required, so 0 is refused.
  const std::vector<Case> cases = {
      {"nothing at all", {}, "Stream read error", cut + "it ends inside Plugin"},
      {"a text shorter than its length", cutAt(at.at("Model") + 3), "Stream read error", cut + "it ends inside Model"},
      {"half a word", cutAt(at.at("Bitmaps Height") + 1), "Stream read error", cut + "it ends inside Bitmaps Height"},
      {"half a count", cutAt(at.at("Sounds Count") + 2), "Stream read error", cut + "it ends inside Sounds Count"},
      {"inside a sound", cutAt(at.at("sound 0 Name") + 5), "Stream read error", cut + "it ends inside sound 0 Name"},
      {"inside the second segment", cutAt(at.at("segment 1 Name") + 5), "Stream read error",
       cut + "it ends inside segment 1 Name"},
      {"a count beyond the bytes", withCount("Sounds Count", 0x7FFFFFFF),
       "Damaged game description: Sounds count 2147483647",
       cut + "the Sounds count 2147483647 needs more bytes than the " + std::to_string(afterSoundCount) + " left"},
      {"the last entry cut short", cutAt(buttonCut), "Damaged game description: Buttons count 1",
       cut + "the Buttons count 1 needs more bytes than the 9 left"},
      {"a negative count", withCount("Buttons Count", 0xFFFFFFFF), "Damaged game description: Buttons count -1",
       "the Buttons count -1 is below 0"},
      {"no segments", withCount("Segments Count", 0), "Damaged game description: Segments count 0",
       "the Segments count 0 is below 1"},
  };
  // A throw of another type escapes and fails the test. No throw at all is reported by
  // ADD_FAILURE.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      ReadGameDescription(c.bytes);
      ADD_FAILURE() << "read";
    } catch (const EDescriptionError& error) {
      EXPECT_EQ(std::string(error.what()), c.programText);
      EXPECT_EQ(error.Detail(), c.detail);
    }
  }
}

// The first name ending in ".cfg" in any letter case is chosen, in list order, path included.
// "Game.cfgx" and a bare "cfg" do not count, and an empty list gives no member.
TEST(GameDescription, TheDescriptionMemberIsTheFirstCfgInAnyCase) {
  struct Case {
    std::vector<std::string> names;
    std::optional<std::string> expected;
  };
  const std::vector<Case> cases = {
      {{"Readme.txt", "Info.Cfg", "Game.CFG"}, "Info.Cfg"},
      {{"Dir/game.cfg"}, "Dir/game.cfg"},
      {{"Game.cfgx", "cfg", "Game.bmp"}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(FindDescriptionMember(c.names), c.expected) << c.names.size();
}

}  // namespace
}  // namespace lk
