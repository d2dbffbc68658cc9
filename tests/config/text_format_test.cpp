// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <cmath>
#include <sstream>

#include "config/text_reader.h"
#include "config/text_writer.h"

namespace lk {
namespace {

// A decimal comma for C++ streams, and for the C library where such a locale is installed.
class CommaLocale {
 public:
  // std::locale::global returns the previous global locale, which is kept so it can be restored.
  // The new locale is the classic one with only the decimal point changed to a comma.
  CommaLocale() : previous_(std::locale::global(std::locale(std::locale::classic(), new Comma))) {
    // If no such locale is installed, setlocale fails and the C library keeps its locale, so only
    // the C++ side then uses a comma.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
  }
  ~CommaLocale() {
    std::locale::global(previous_);
    std::setlocale(LC_ALL, "C");
  }

 private:
  struct Comma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
  };
  std::locale previous_;
};

// Runs the given writes through a text writer on a string stream and returns everything written.
std::string Written(const std::function<void(TEmulatorWriter&)>& write) {
  std::ostringstream out;
  TEmulatorTextWriter writer(out);
  write(writer);
  return out.str();
}

TEST(TextWriter, WritesValueLinesAndIndentedGroups) {
  const std::string text = Written([](TEmulatorWriter& w) {
    w.WriteInteger("Width", -800);
    w.BeginGroup("Outer");
    w.WriteByte("Byte", 255);
    w.BeginGroup("Inner");
    w.WriteWord("Word", 65535);
    w.EndGroup();
    w.WriteBoolean("On", true);
    w.EndGroup();
    w.WriteInt64("Big", -9000000000);
    w.WriteBoolean("Off", false);
    // The expected text below shows the escaping: a hash is doubled, an inner quote is left as it
    // is, and each control character becomes a hash and two decimal digits.
    w.WriteString("Text", "a#b\"c\r\n\t");
    const uint8_t bytes[] = {0x00, 0xAB, 0x7F};
    // An empty name is written as "Binary", and the bytes as two upper-case hex digits each.
    w.WriteBinary("", bytes, 3);
    // The Write overloads choose the form by argument type: quoted text, a number, or 0 or 1.
    w.Write("Convenient", "text");
    w.Write("Count", 3);
    w.Write("Flag", true);
  });
  // Groups open with "group Name" and close with "end", and their lines are indented two spaces
  // per level.
  EXPECT_EQ(text,
            "Width = -800\r\n"
            "group Outer\r\n"
            "  Byte = 255\r\n"
            "  group Inner\r\n"
            "    Word = 65535\r\n"
            "  end\r\n"
            "  On = 1\r\n"
            "end\r\n"
            "Big = -9000000000\r\n"
            "Off = 0\r\n"
            "Text = \"a##b\"c#13#10#09\"\r\n"
            "Binary = 00AB7F\r\n"
            "Convenient = \"text\"\r\n"
            "Count = 3\r\n"
            "Flag = 1\r\n");
}

TEST(TextWriter, FloatsUseTheirSignificantDigitsAndAPointInAnyLocale) {
  const CommaLocale comma;
  const std::string text = Written([](TEmulatorWriter& w) {
    w.WriteSingle("S", 0.1f);
    w.WriteDouble("D", 2.5);
    w.WriteExtended("E", 1.0L / 3.0L);
  });
  // 0.1f is written as 0.1 rather than a longer double expansion, the long double third as
  // eighteen threes, and the decimal point stays a point under the comma locale.
  EXPECT_EQ(text, "S = 0.1\r\nD = 2.5\r\nE = 0.333333333333333333\r\n");
}

TEST(TextWriter, AFailingStreamThrows) {
  std::ostringstream out;
  // Since badbit is set before any write, the very first write must throw std::ios_base::failure.
  out.setstate(std::ios::badbit);
  TEmulatorTextWriter writer(out);
  EXPECT_THROW(writer.WriteInteger("A", 1), std::ios_base::failure);
}

// A single static stream serves every reader. clear() drops the end-of-file state left by the
// previous text before the new text is put in.
std::unique_ptr<TEmulatorGroupTextReader> Reader(const std::string& text) {
  static std::istringstream in;
  in.clear();
  in.str(text);
  return std::make_unique<TEmulatorGroupTextReader>(in);
}

TEST(TextReader, StringsRoundTrip) {
  const std::string texts[] = {"plain", "line\r\nbreak", "hash # and ## twice", "quote \" inside", "",
                               std::string("\x01\x1F\x7F\xFF", 4), "#"};
  for (const std::string& original : texts) {
    const std::string file = Written([&](TEmulatorWriter& w) { w.WriteString("Value", original); });
    EXPECT_EQ(Reader(file)->ReadString("Value", "default"), original) << file;
  }
}

TEST(TextReader, UnescapesLooseHashes) {
  struct Case {
    const char* escaped;
    std::string plain;
  };
  // A hash followed by decimal digits is read as that character code, so "#99" gives code 99. A
  // hash before a non-digit is dropped, and a trailing hash is kept.
  const Case cases[] = {
      {"##", "#"}, {"#65#66", "AB"}, {"#x", "x"}, {"a#", "a#"}, {"#6", "6"}, {"#99", "\x63"}, {"#00", std::string(1, '\0')},
  };
  for (const Case& c : cases) EXPECT_EQ(UnescapeText(c.escaped), c.plain) << c.escaped;
}

TEST(TextReader, TypedReadsAndTheirDefaults) {
  auto reader = Reader(
      "Int = -12\r\nBig = 9000000000\r\nByte = 300\r\nWord = -1\r\nBool2 = 2\r\nBoolYes = yes\r\nBool0 = 0\r\n"
      "Float = 1.5\r\nBadFloat = 1,5\r\nText = 12x\r\nHex = 0aFfzz12\r\nShortHex = 0102\r\nWide = 99999999999\r\n"
      "group Sub\r\nend\r\n");
  struct IntCase {
    const char* name;
    int64_t got;
    int64_t expected;
  };
  // ReadInteger returns the default for a value beyond its range, while ReadByte and ReadWord keep
  // only the low bits: 300 gives 44 and -1 gives 65535. A name that opens a group is not a value,
  // and names match in any case.
  const IntCase ints[] = {
      {"Int", reader->ReadInteger("Int", 7), -12},
      {"Int64", reader->ReadInt64("Big", 7), 9000000000},
      {"Integer of a 64-bit text", reader->ReadInteger("Big", 7), 7},
      {"Byte cut to width", reader->ReadByte("Byte", 7), 300 & 0xFF},
      {"Word cut to width", reader->ReadWord("Word", 7), 0xFFFF},
      {"not an integer", reader->ReadInteger("Text", 7), 7},
      {"missing", reader->ReadInteger("Missing", 7), 7},
      {"group", reader->ReadInteger("Sub", 7), 7},
      {"case of the name", reader->ReadInteger("INT", 7), -12},
  };
  for (const IntCase& c : ints) EXPECT_EQ(c.got, c.expected) << c.name;

  // Any nonzero integer is true. "yes" is not a number, so the default is returned, as the two
  // BoolYes reads with opposite defaults show.
  EXPECT_TRUE(reader->ReadBoolean("Bool2", false));
  EXPECT_TRUE(reader->ReadBoolean("BoolYes", true));
  EXPECT_FALSE(reader->ReadBoolean("BoolYes", false));
  EXPECT_FALSE(reader->ReadBoolean("Bool0", true));
  EXPECT_EQ(reader->ReadDouble("Float", 0), 1.5);
  EXPECT_EQ(reader->ReadSingle("Float", 0), 1.5f);
  EXPECT_EQ(reader->ReadExtended("Float", 0), 1.5L);
  // A comma is not read as a decimal point, so "1,5" gives the default of 4.0.
  EXPECT_EQ(reader->ReadDouble("BadFloat", 4.0), 4.0);
  // A group name read as a string gives empty text, not the default; only a missing name gives the
  // default.
  EXPECT_EQ(reader->ReadString("Sub", "default"), "");
  EXPECT_EQ(reader->ReadString("Missing", "default"), "default");

  uint8_t buffer[4] = {9, 9, 9, 9};
  // Hex pairs are read in either case until a pair is not hex. "0a" and "Ff" fill two bytes, "zz"
  // stops the read, and the remaining bytes keep their 9s.
  reader->ReadBinary("Hex", buffer, 4);
  EXPECT_EQ((std::vector<int>(buffer, buffer + 4)), (std::vector<int>{0x0A, 0xFF, 9, 9})) << "stops at z";
  reader->ReadBinary("ShortHex", buffer, 1);
  EXPECT_EQ(buffer[0], 0x01) << "fills at most size bytes";
  EXPECT_EQ(buffer[1], 0xFF);
  // A missing name leaves the buffer untouched.
  reader->ReadBinary("Missing", buffer, 4);
  EXPECT_EQ(buffer[0], 0x01);
}

TEST(TextReader, LineRulesGroupsAndCase) {
  auto reader = Reader(
      "Formula = a = b = c\r\n"
      "  Indented = 1\r\n"
      "\tTabbed = 2\r\n"
      "Blank  = 3\r\n"
      "Twice = 4\r\n"
      "TWICE = 5\r\n"
      "end\r\n"
      "GROUP Keys\r\n"
      "  A = 1\r\n"
      "END\r\n"
      "Group keys\r\n"
      "  B = 2\r\n"
      "eNd\r\n"
      "group Deep\r\n"
      "  group Deeper\r\n"
      "    C = 3\r\n"
      "  end\r\n"
      "end\r\n"
      "After = 6\r\n"
      "Last = 7");
  // Name and value split at the first " = ", and ReadString drops the first and last characters of
  // the value, so "a = b = c" gives " = b = ".
  EXPECT_EQ(reader->ReadString("Formula", "d"), " = b = ") << "only the first \" = \" splits; quotes are not checked";
  // Leading spaces are skipped but a tab stays part of the name. "Blank  = 3" splits at the first
  // " = ", so the name keeps one trailing space.
  EXPECT_EQ(reader->ReadInteger("Indented", 0), 1);
  EXPECT_EQ(reader->ReadInteger("Tabbed", 0), 0);
  EXPECT_EQ(reader->ReadInteger("\tTabbed", 0), 2);
  EXPECT_EQ(reader->ReadInteger("Blank", 0), 0);
  EXPECT_EQ(reader->ReadInteger("Blank ", 0), 3);
  // When a name appears twice in different case, the later line wins.
  EXPECT_EQ(reader->ReadInteger("twice", 0), 5);
  EXPECT_EQ(reader->ReadInteger("After", 0), 6) << "a stray end at the top is ignored";
  EXPECT_EQ(reader->ReadInteger("Last", 0), 7) << "text after the last line end is a line";

  // Group names match in any case, and two groups with one name merge. Top-level values are not
  // seen inside a group, so "After" gives 0 there.
  reader->BeginGroup("KEYS");
  EXPECT_EQ(reader->ReadInteger("A", 0), 1);
  EXPECT_EQ(reader->ReadInteger("B", 0), 2) << "groups of one name merge";
  EXPECT_EQ(reader->ReadInteger("After", 0), 0);
  reader->EndGroup();
  reader->BeginGroup("Deep");
  reader->BeginGroup("Deeper");
  EXPECT_EQ(reader->ReadInteger("C", 0), 3);
  reader->EndGroup();
  reader->EndGroup();
  // A group that does not exist gives defaults, and after EndGroup the top level is seen again.
  reader->BeginGroup("Nowhere");
  EXPECT_EQ(reader->ReadInteger("A", 8), 8);
  reader->EndGroup();
  EXPECT_EQ(reader->ReadInteger("After", 0), 6);
}

TEST(TextReader, LinesEndAtCarriageReturnLineFeedOrEitherAlone) {
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"CR LF", "A = 1\r\ngroup G\r\nB = 2\r\nend\r\nC = \"x\"\r\n"},
      {"LF", "A = 1\ngroup G\nB = 2\nend\nC = \"x\"\n"},
      {"CR", "A = 1\rgroup G\rB = 2\rend\rC = \"x\"\r"},
      {"mixed, no final end", "A = 1\r\ngroup G\nB = 2\rend\n\nC = \"x\""},
  };
  // The mixed case also holds an empty line and has no final line end.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto reader = Reader(c.text);
    EXPECT_EQ(reader->ReadInteger("A", 0), 1);
    EXPECT_EQ(reader->ReadString("C", "d"), "x");
    reader->BeginGroup("G");
    EXPECT_EQ(reader->ReadInteger("B", 0), 2);
    reader->EndGroup();
  }
}

// Builds depth nested groups around one value, each closed again.
std::string NestedGroups(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "group G\r\n";
  text += "Inner = 5\r\n";
  for (int i = 0; i < depth; ++i) text += "end\r\n";
  return text;
}

TEST(TextReader, GroupsNestAtMostSixtyFourDeep) {
  // Exactly kMaxGroupDepth levels are accepted, and the value at the bottom can be reached.
  auto reader = Reader(NestedGroups(kMaxGroupDepth));
  for (int i = 0; i < kMaxGroupDepth; ++i) reader->BeginGroup("G");
  EXPECT_EQ(reader->ReadInteger("Inner", 0), 5);

  for (const int depth : {kMaxGroupDepth + 1, 1000000}) {
    SCOPED_TRACE(depth);
    // The depth check runs while the reader is being built, so the constructor itself must throw.
    try {
      Reader(NestedGroups(depth));
      ADD_FAILURE() << "a text nested too deep was accepted";
    } catch (const ETextFormatError& error) {
      EXPECT_STREQ(error.what(), "Groups nested deeper than 64 levels");
    }
  }
  // Closed groups do not count: many groups in a row are fine.
  std::string siblings;
  for (int i = 0; i < 1000; ++i) siblings += "group G" + std::to_string(i) + "\r\nend\r\n";
  EXPECT_NO_THROW(Reader(siblings));
}

TEST(TextReader, FloatsRoundTripInAnyLocale) {
  const CommaLocale comma;
  const std::string file = Written([](TEmulatorWriter& w) {
    w.WriteSingle("S", 0.1f);
    w.WriteDouble("D", 1e-300);
    w.WriteExtended("E", 1.0L / 3.0L);
  });
  auto reader = Reader(file);
  // These values compare equal only if the writer put out enough digits and the reader parsed them
  // with a point despite the comma locale.
  EXPECT_EQ(reader->ReadSingle("S", 0), 0.1f);
  EXPECT_EQ(reader->ReadDouble("D", 0), 1e-300);
  // The long double third is compared only to double precision, within 1e-17.
  EXPECT_NEAR(double(reader->ReadExtended("E", 0)), 1.0 / 3.0, 1e-17);
}

TEST(TextReader, PlainTextReaderIgnoresEveryLine) {
  std::istringstream in("A = 1\r\n");
  // Unlike the group reader, this reader takes no values from the stream, so the read returns its
  // default.
  TEmulatorTextReader reader(in);
  EXPECT_EQ(reader.ReadInteger("A", 5), 5);
}

}  // namespace
}  // namespace lk
