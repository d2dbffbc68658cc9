// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "storage/simulator_strings.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "storage/language.h"
#include "storage/storage_error.h"

namespace lk {
namespace {

// Fresh table per call, so no entries carry over between cases.
TSimulatorStrings Parse(std::string_view text) {
  TSimulatorStrings table;
  table.LoadFromText(text);
  return table;
}

TEST(SimulatorStrings, ParsesTheStringsSection) {
  using namespace std::string_literals;
  struct Case {
    const char* name;
    std::string text;
    const char* key;
    const char* expected;  // the key itself when the table has no such entry
  };
  // Taken together the cases pin down the parser. The section line matches in any letter case but
  // must be exact, so a trailing blank keeps it shut. Lines before it are ignored. Key and text
  // are trimmed and split at the first '='. Keys keep their case, and the first of duplicate keys
  // wins. The text's first and last characters are dropped without checking they are quotes. CR,
  // LF and CRLF all end lines. A zero byte ends the input.
  const Case cases[] = {
      {"no section line: empty table", "NAME = \"x\"\r\nSVolume = \"Volume\"\r\n", "SVolume", "SVolume"},
      {"section in lower case", "[strings]\r\nSVolume = \"Volume\"\r\n", "SVolume", "Volume"},
      {"section line with a blank after it does not open", "[STRINGS] \r\nSVolume = \"Volume\"\r\n", "SVolume",
       "SVolume"},
      {"header lines are not entries", "SVolume = \"Head\"\r\n[STRINGS]\r\nSBack = \"Back\"", "SVolume", "SVolume"},
      {"spaces around key and text", "[STRINGS]\r\n   SVolume   =   \"Loud ness\"   \r\n", "SVolume", "Loud ness"},
      {"only the first = splits", "[STRINGS]\nSSum=\"1 + 1 = 2\"\n", "SSum", "1 + 1 = 2"},
      {"keys keep their letter case", "[STRINGS]\nSVolume=\"Volume\"\n", "svolume", "svolume"},
      {"first of equal keys counts", "[STRINGS]\nSKey=\"one\"\nSKey=\"two\"\n", "SKey", "one"},
      {"quotes are dropped unchecked", "[STRINGS]\nSKey=<text>\n", "SKey", "text"},
      {"CR alone ends lines", "[STRINGS]\rSA=\"a\"\rSB=\"b\"\r", "SB", "b"},
      {"empty lines skipped", "[STRINGS]\r\n\r\n\nSB=\"b\"\r\n\r\n", "SB", "b"},
      {"a zero byte ends the text", "[STRINGS]\nSA=\"a\"\n"s + '\0' + "SB=\"b\"\n", "SB", "SB"},
      {"a line without = has an empty key", "[STRINGS]\n  \"lonely\"  \n", "", "lonely"},
  };
  // SCOPED_TRACE puts the case name on any failure inside the loop.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Parse(c.text).Lookup(c.key), c.expected);
  }
}

TEST(SimulatorStrings, LoadFromStreamReadsFromThePositionAndReplaces) {
  TSimulatorStrings table = Parse("[STRINGS]\nSOld=\"old\"\n");
  const std::string text = "garbage[STRINGS]\nSNew=\"new\"\n";
  TMemoryStream stream(std::vector<uint8_t>(text.begin(), text.end()));
  // Skips the 7 bytes of "garbage", so the load has to start at the stream's current position
  // rather than at byte 0.
  stream.Seek(7);
  table.LoadFromStream(stream);
  // A count of 1 shows the earlier "SOld" entry was dropped, not kept beside the new one.
  EXPECT_EQ(table.Count(), 1u);
  EXPECT_EQ(table.Lookup("SNew"), "new");
  EXPECT_EQ(table.Lookup("SOld"), "SOld");
}

// HideInstructionTexts makes the base table's keys that start with "SInstruction" unreachable,
// except "SInstructionNotFound". Append puts the base entries behind the table's own, so a key in
// both, such as SVolume, resolves to the current language.
TEST(SimulatorStrings, MergeTakesInstructionTextsOnlyFromTheCurrentLanguage) {
  TSimulatorStrings table = Parse("[STRINGS]\nSVolume=\"Lautstaerke\"\nSInstructionOcean1=\"Ozean\"\n");
  TSimulatorStrings base = Parse(
      "[STRINGS]\nSVolume=\"Volume\"\nSBack=\"Back\"\nSInstructionFire1=\"Catch them\"\n"
      "SInstructionNotFound=\"No instructions\"\nsinstructionLower=\"kept\"\n");
  base.HideInstructionTexts();
  table.Append(base);
  const std::pair<const char*, const char*> expected[] = {
      {"SVolume", "Lautstaerke"},           // the current language first
      {"SBack", "Back"},                    // the base package behind it
      {"SInstructionOcean1", "Ozean"},      // instruction texts of the current language
      {"SInstructionFire1", "SInstructionFire1"},  // never from the base package
      {"SInstructionNotFound", "No instructions"},
      {"sinstructionLower", "kept"},        // the prefix is compared with its letter case
  };
  for (const auto& [key, text] : expected) EXPECT_EQ(table.Lookup(key), text) << key;
}

TEST(SimulatorStrings, GetStringAndOnOffStringUseTheProgramsTable) {
  // GetString and OnOffString read the global SimulatorStrings. While it holds a table they return
  // its texts; after reset they fall back to returning the key itself. Resetting also leaves the
  // global empty for later tests.
  SimulatorStrings = std::make_unique<TSimulatorStrings>(Parse("[STRINGS]\nSOn=\"An\"\nSOff=\"Aus\"\n"));
  EXPECT_EQ(OnOffString(true), "An");
  EXPECT_EQ(OnOffString(false), "Aus");
  EXPECT_EQ(GetString("SMissing"), "SMissing");
  SimulatorStrings.reset();
  EXPECT_EQ(OnOffString(true), "SOn");
}

// The defaults are Name "Unknown", Locale 0 and Index 1000. LOCALE is read as hex, so "0407" gives
// 0x407 = 1031 and "ff" gives 255. INDEX is decimal and may be negative. Any line counts, even
// inside [STRINGS], so "NameOfGame" matches the "Name" word and overrides NAME.
TEST(LanguageHeader, ReadsNameLocaleAndIndexFromAnyLine) {
  struct Case {
    const char* name;
    const char* text;
    const char* languageName;
    int32_t locale, index;
  };
  const Case cases[] = {
      {"defaults", "[STRINGS]\nSVolume=\"v\"\n", "Unknown", 0, 1000},
      {"header", "NAME = \"Deutsch\"\r\nLOCALE = 0407\r\nINDEX = 5\r\n[STRINGS]\r\n", "Deutsch", 1031, 5},
      {"letter case of the words is free", "name=\"x\"\nLocale=ff\nindex=-3\n", "x", 255, -3},
      {"an entry starting with Name overrides", "NAME=\"Deutsch\"\n[STRINGS]\nNameOfGame=\"Feuer\"\n", "Feuer", 0,
       1000},
      {"later lines win", "INDEX=5\nINDEX=7\n", "Unknown", 0, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TLanguageHeader header = ReadLanguageHeader(c.text);
    EXPECT_EQ(header.Name, c.languageName);
    EXPECT_EQ(header.Locale, c.locale);
    EXPECT_EQ(header.Index, c.index);
  }
}

TEST(LanguageHeader, ValuesThatAreNotNumbersFail) {
  // Each throws EStorageError. Words, an empty value and out-of-range numbers all fail:
  // 0x123456789 as hex and 99999999999 as decimal both exceed 32 bits.
  for (const char* text : {"LOCALE = German", "INDEX = five", "INDEX =", "LOCALE = 123456789", "INDEX = 99999999999"}) {
    EXPECT_THROW(ReadLanguageHeader(text), EStorageError) << text;
  }
}

}  // namespace
}  // namespace lk
