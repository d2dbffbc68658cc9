// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The package builder against the program's own readers: a small fixture game (tests/lkpack/fixture) built,
// read back and damaged. Expected values come from the fixture's SVG coordinates and manifest numbers.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/log.h"
#include "build_games.h"
#include "platform/png_file.h"
#include "storage/game_description.h"
#include "storage/game_info.h"
#include "storage/member_decoding.h"
#include "storage/module_file_check.h"
#include "storage/packed_resource.h"
#include "storage/zip_file.h"
#include "tools/lkpack/module_probe.h"
#include "tools/lkpack/zip_writer.h"

namespace lk {
namespace {

namespace fs = std::filesystem;

// Colours the rendered pictures are checked against: segment ink, the transparent white around
// segment shapes, the face's LCD and body, and a button's raised look on face 1 and pressed look
// on face 2.
constexpr uint32_t Ink = 0x102010;
constexpr uint32_t White = 0xFFFFFF;
constexpr uint32_t Lcd = 0xC8D0C0;
constexpr uint32_t Body = 0x808080;
constexpr uint32_t Up = 0x00FF00;
constexpr uint32_t Down = 0x0000FF;

// Exit code and the merged standard output and error of one lkpack run; the code stays -1 when the
// command cannot be started or does not end by exiting.
struct Result {
  int code = -1;
  std::string output;
};

// Single-quotes a word for the POSIX shell, where nothing inside quotes is special; each quote
// character becomes '\'' (close, escaped quote, reopen), so it's turns into 'it'\''s'.
std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Runs the builder through the shell with every argument quoted; 2>&1 sends its error messages
// into the same pipe, so a test searches one text for them.
Result RunLkpack(const std::vector<std::string>& arguments) {
  std::string command = Quote(LKPACK_PROGRAM);
  for (const std::string& argument : arguments) command += " " + Quote(argument);
  command += " 2>&1";
  Result result;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  char piece[4096];
  size_t got = 0;
  while ((got = std::fread(piece, 1, sizeof piece, pipe)) > 0) result.output.append(piece, got);
  // pclose returns a wait status, not an exit code: WEXITSTATUS reads the code of a normal exit,
  // and a run ended by a signal gives -1.
  const int status = pclose(pipe);
  result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// Extracts one member of the package into memory; the archive is opened anew for each call.
std::vector<uint8_t> Member(const fs::path& package, const std::string& name) {
  TZipFile zip(package.string());
  TMemoryStream stream;
  zip.ExtractFile(name, stream);
  return stream.Bytes();
}

// Decodes a member as a BMP picture, stored plainly or packed alike, as the packed-member test
// shows.
Bitmap Picture(const fs::path& package, const std::string& name) {
  return DecodePictureMember(PictureFormat::Bmp, Member(package, name));
}

// Whole file in binary mode, so CR LF and any other bytes arrive unchanged.
std::string ReadText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Replaces the file's content byte for byte.
void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
}

// Each test works in a fresh temporary folder holding its own copy of the fixture, so manifest
// edits and built packages stay within that test.
class Lkpack : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X with a unique name in place, which is why the pattern lives in a
    // writable string; a null result ends the setup with a failure.
    std::string pattern = (fs::temp_directory_path() / "lkpack-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    fs::copy(LKPACK_FIXTURE, folder_ / "fixture");
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path Manifest() const { return folder_ / "fixture" / "package.lkm"; }

  // Replaces a line of the fixture's manifest.
  void Edit(const std::string& from, const std::string& to) {
    std::string text = ReadText(Manifest());
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    WriteText(Manifest(), text.replace(at, from.size(), to));
  }

  Result Build(const fs::path& output) {
    return RunLkpack({"build", Manifest().string(), "-o", output.string(), "--module-dir", LKPACK_TEST_MODULES});
  }

  // Builds into test.lkp and records a failure when the exit code is not 0, but returns the path
  // either way.
  fs::path Built() {
    const fs::path package = folder_ / "test.lkp";
    const Result result = Build(package);
    EXPECT_EQ(result.code, 0) << result.output;
    return package;
  }

  // A copy of package with members changed: change gets each member and returns false to leave it out.
  fs::path Rewritten(const fs::path& package, const std::function<bool(const std::string&, std::vector<uint8_t>&)>& change) {
    const fs::path damaged = folder_ / "damaged.lkp";
    TZipFile zip(package.string());
    ZipWriter writer(damaged);
    for (const std::string& name : zip.FileNames()) {
      std::vector<uint8_t> bytes = Member(package, name);
      if (change(name, bytes)) writer.Add(name, bytes, ZipMethod::Deflated);
    }
    writer.Finish();
    return damaged;
  }

  fs::path folder_;
};

TEST_F(Lkpack, DescriptionReadsBackFieldByField) {
  const fs::path package = Built();
  TZipFile zip(package.string());
  ASSERT_FALSE(zip.FileNames().empty());
  EXPECT_EQ(zip.FileNames()[0], "Game.cfg");

  // Starts at 99 so that the expected 0 shows the reader actually set it.
  size_t extra = 99;
  const GameDescription d = ReadGameDescription(Member(package, "Game.cfg"), &extra);
  EXPECT_EQ(extra, 0u);
  EXPECT_EQ(d.Plugin, "three_segments.so");
  EXPECT_EQ(d.Name, "SNameTest");
  EXPECT_EQ(d.Model, "LK-TEST-07");
  EXPECT_EQ(d.Series, "Test series");
  EXPECT_EQ(d.Manufacturer, "Nobody");
  EXPECT_EQ(d.Year, "2026");
  EXPECT_EQ(d.SimilarTo, "none");
  EXPECT_EQ(d.Photographer, "Tests");
  EXPECT_EQ(d.Programmer, "Tests; not a comment");
  EXPECT_EQ(d.Bitmap1, "Face1.bmp");
  EXPECT_EQ(d.Bitmap2, "Face2.bmp");
  EXPECT_EQ(d.FaceLeft, 0);
  EXPECT_EQ(d.FaceTop, 0);
  EXPECT_EQ(d.FaceWidth, 400);
  EXPECT_EQ(d.FaceHeight, 250);

  ASSERT_EQ(d.Sounds.size(), 1u);
  EXPECT_EQ(d.Sounds[0].Index, 2);
  EXPECT_EQ(d.Sounds[0].Name, "Sounds/Beep.wav");

  // The bounding boxes of seg-0, seg-1 and seg-2 (two rectangles) in lcd.svg.
  const std::vector<_TSegment> segments = {{0, 100, 50, 20, 10, "Segments/S00.bmp"},
                                           {1, 200, 60, 40, 40, "Segments/S01.bmp"},
                                           {2, 150, 120, 30, 40, "Segments/S02.bmp"}};
  ASSERT_EQ(d.Segments.size(), segments.size());
  for (size_t i = 0; i < segments.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(d.Segments[i].Index, segments[i].Index);
    EXPECT_EQ(d.Segments[i].Left, segments[i].Left);
    EXPECT_EQ(d.Segments[i].Top, segments[i].Top);
    EXPECT_EQ(d.Segments[i].Width, segments[i].Width);
    EXPECT_EQ(d.Segments[i].Height, segments[i].Height);
    EXPECT_EQ(d.Segments[i].Name, segments[i].Name);
  }

  // The bounding boxes of button-1 and button-6 in face.svg.
  const std::vector<_TButton> buttons = {{1, 20, 200, 40, 20}, {6, 300, 190, 60, 30}};
  ASSERT_EQ(d.Buttons.size(), buttons.size());
  for (size_t i = 0; i < buttons.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(d.Buttons[i].Index, buttons[i].Index);
    EXPECT_EQ(d.Buttons[i].Left, buttons[i].Left);
    EXPECT_EQ(d.Buttons[i].Top, buttons[i].Top);
    EXPECT_EQ(d.Buttons[i].Width, buttons[i].Width);
    EXPECT_EQ(d.Buttons[i].Height, buttons[i].Height);
  }

  // The program's own game list entry reads the same texts.
  Log = std::make_unique<TVemloLog>((folder_ / "Debug.log").string());
  const TGameInfo info(package.string());
  Log.reset();
  EXPECT_EQ(info.Name, "SNameTest");
  EXPECT_EQ(info.Model, "LK-TEST-07");
  EXPECT_EQ(info.Programmer, "Tests; not a comment");
  // The number comes from the model text: LK-TEST-07 gives 7.
  EXPECT_EQ(ModelNumber(info.Model), 7);
}

TEST_F(Lkpack, PicturesAreRenderedAtFaceScale) {
  const fs::path package = Built();
  const Bitmap face1 = Picture(package, "Face1.bmp");
  const Bitmap face2 = Picture(package, "Face2.bmp");
  ASSERT_EQ(face1.width, 400);
  ASSERT_EQ(face1.height, 250);
  EXPECT_EQ(face1.At(5, 5), Body);
  EXPECT_EQ(face1.At(200, 100), Lcd);
  // (40, 210) lies inside button-1 at 20..60 by 200..220, and (330, 205) inside button-6 at
  // 300..360 by 190..220.
  EXPECT_EQ(face1.At(40, 210), Up);  // button-1: the raised look on face 1, the pressed look on face 2
  EXPECT_EQ(face2.At(40, 210), Down);
  EXPECT_EQ(face1.At(330, 205), Up);
  EXPECT_EQ(face2.At(330, 205), Down);

  const Bitmap segment0 = Picture(package, "Segments/S00.bmp");
  EXPECT_EQ(segment0.width, 20);
  EXPECT_EQ(segment0.height, 10);
  // Corners (0, 0) and (19, 9) of the 20 x 10 picture show the segment is inked right to its
  // edges.
  EXPECT_EQ(segment0.At(0, 0), Ink);
  EXPECT_EQ(segment0.At(19, 9), Ink);
  const Bitmap segment2 = Picture(package, "Segments/S02.bmp");
  EXPECT_EQ(segment2.width, 30);
  EXPECT_EQ(segment2.height, 40);
  EXPECT_EQ(segment2.At(5, 5), Ink);     // the first rectangle
  EXPECT_EQ(segment2.At(15, 5), White);  // between the two: the segment's transparent white
  EXPECT_EQ(segment2.At(25, 30), Ink);   // the second rectangle
  EXPECT_EQ(segment2.At(25, 5), White);  // above it
}

TEST_F(Lkpack, PackedMembersEqualTheirPlainForms) {
  const fs::path package = Built();
  const std::vector<uint8_t> plain = Member(package, "Plain.bmp");
  const std::vector<uint8_t> packed = Member(package, "Packed.bmp");
  ASSERT_GE(plain.size(), 2u);
  EXPECT_EQ(plain[0], 'B');
  EXPECT_EQ(plain[1], 'M');
  ASSERT_GE(packed.size(), 2u);
  // The packed member must differ from a BMP in its first two bytes, yet unpack to exactly the
  // plain bytes.
  EXPECT_FALSE(packed[0] == 'B' && packed[1] == 'M');
  EXPECT_EQ(UnpackResource(packed), plain);
  const Bitmap picture = Picture(package, "Packed.bmp");
  EXPECT_EQ(picture.width, 64);
  EXPECT_EQ(picture.At(10, 10), 0xFF0000u);
  EXPECT_EQ(picture.At(48, 16), 0xFFFF00u);
  EXPECT_EQ(picture.At(34, 2), 0u);  // transparent in the drawing: the black colour key

  const std::vector<uint8_t> segment = Member(package, "Segments/S01.bmp");
  // Segment pictures are stored packed as well.
  EXPECT_FALSE(segment.size() >= 2 && segment[0] == 'B' && segment[1] == 'M');
}

TEST_F(Lkpack, TonesTextsAndFonts) {
  const fs::path package = Built();

  // "1000:100;0:20" at 50 %: 2205 samples of square wave, then 441 of silence.
  const Wave wave = DecodeWaveMember(Member(package, "Sounds/Beep.wav"));
  // 1000 Hz for 100 ms at 22050 samples a second is 2205 samples, and 0 for 20 ms is 441 of
  // silence; at two bytes per mono sample the data holds 5292 bytes.
  EXPECT_EQ(wave.sampleRate, 22050);
  EXPECT_EQ(wave.channels, 1);
  EXPECT_EQ(wave.bitsPerSample, 16);
  ASSERT_EQ(wave.data.size(), (2205u + 441u) * 2);
  // Joins two bytes, low first, into a signed 16-bit sample.
  auto sample = [&](size_t i) { return static_cast<int16_t>(wave.data[2 * i] | wave.data[2 * i + 1] << 8); };
  int peak = 0;
  for (size_t i = 0; i < 2205; ++i) peak = std::max(peak, std::abs(static_cast<int>(sample(i))));
  // Half of full scale, within 2 for rounding.
  EXPECT_NEAR(peak, 32767 / 2, 2);
  EXPECT_LT(std::abs(sample(0)), peak / 4);     // fades in
  EXPECT_LT(std::abs(sample(2204)), peak / 4);  // and out: no click
  for (size_t i = 2205; i < 2205 + 441; ++i) ASSERT_EQ(sample(i), 0) << i;

  // Header and fragment joined with CR LF; UTF-8 became Windows-1252; the missing fragment is left out.
  const std::vector<uint8_t> strings = Member(package, "Strings.txt");
  EXPECT_EQ(std::string(strings.begin(), strings.end()),
            "NAME = \"Test\"\r\nLOCALE = 0409\r\nINDEX = 5\r\n[STRINGS]\r\n"
            "STest = \"Gr\xFC\xDF" "e \x85\"\r\nSOther = \"x\"\r\n");

  // Cells of 10 x 20: the space is all paper, "A" (row 2, column 1) has ink and outline.
  const Bitmap font = Picture(package, "Font.bmp");
  // Cells of 10 x 20 in a 160 x 280 picture make 16 columns and 14 rows; the space cell starts at
  // (0, 0) and the A cell at column 1, row 2, that is x 10 and y 40.
  ASSERT_EQ(font.width, 160);
  ASSERT_EQ(font.height, 280);
  // One pass over a 10 x 20 cell: blank needs every space pixel to be 0, while ink and outline
  // each need just one A pixel of their colour.
  bool blank = true, ink = false, outline = false;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 10; ++x) {
      blank = blank && font.At(x, y) == 0;
      ink = ink || font.At(10 + x, 40 + y) == 0xFFFFFF;
      outline = outline || font.At(10 + x, 40 + y) == 0xFF0000;
    }
  EXPECT_TRUE(blank);
  EXPECT_TRUE(ink);
  EXPECT_TRUE(outline);
}

TEST_F(Lkpack, CheckAcceptsTheBuiltPackage) {
  const fs::path package = Built();
  const Result result = RunLkpack({"check", package.string(), "--module-dir", LKPACK_TEST_MODULES});
  EXPECT_EQ(result.code, 0) << result.output;
  EXPECT_NE(result.output.find(": ok"), std::string::npos) << result.output;
}

TEST_F(Lkpack, CheckNamesEachKindOfDamage) {
  const fs::path good = Built();
  struct Damage {
    const char* what;
    std::function<fs::path()> make;
    const char* message;
  };
  // Turns a change to the parsed description into a damage maker that rewrites only Game.cfg. The
  // outer lambda copies change, because describe's parameter is gone by the time the maker runs;
  // the inner one may take it by reference, since it runs within that call.
  auto describe = [&](const std::function<void(GameDescription&)>& change) {
    return [=, this] {
      return Rewritten(good, [&](const std::string& name, std::vector<uint8_t>& bytes) {
        if (name == "Game.cfg") {
          GameDescription d = ReadGameDescription(bytes);
          change(d);
          bytes = WriteGameDescription(d);
        }
        return true;
      });
    };
  };
  // Left 350 plus width 60 is 410, past the face's 400; the two 65535 cases expect the large
  // values to be reported as given, for the face offset and for a button.
  const std::vector<Damage> damages = {
      {"truncated archive",
       [&] {
         const std::string bytes = ReadText(good);
         WriteText(folder_ / "damaged.lkp", bytes.substr(0, bytes.size() / 2));
         return folder_ / "damaged.lkp";
       },
       "cannot be opened as a ZIP archive"},
      {"missing member",
       [&] {
         return Rewritten(good,
                          [](const std::string& name, std::vector<uint8_t>&) { return name != "Segments/S01.bmp"; });
       },
       "segment 1 picture \"Segments/S01.bmp\" is missing from the package"},
      {"description cut short",
       [&] {
         return Rewritten(good, [](const std::string& name, std::vector<uint8_t>& bytes) {
           if (name == "Game.cfg") bytes.resize(bytes.size() - 3);
           return true;
         });
       },
       "the description is cut short"},
      {"bad segment count", describe([](GameDescription& d) { d.Segments.pop_back(); }),
       "the description has 2 segments but the module drives 3"},
      {"button outside the face", describe([](GameDescription& d) { d.Buttons[1].Left = 350; }),
       "button 1 (left 350, top 190, 60 x 30) lies outside the face (400 x 250)"},
      {"button number", describe([](GameDescription& d) { d.Buttons[0].Index = 33; }),
       "button 0 has the number 33, not 1 to 32"},
      {"face rectangle at 65535", describe([](GameDescription& d) { d.FaceLeft = d.FaceTop = 65535; }),
       ") lies outside the face (400 x 250)"},
      {"buttons at 65535", describe([](GameDescription& d) { d.Buttons[0].Left = d.Buttons[0].Top = 65535; }),
       "button 0 (left 65535, top 65535, "},
      {"undecodable picture",
       [&] {
         return Rewritten(good, [](const std::string& name, std::vector<uint8_t>& bytes) {
           if (name == "Face2.bmp") bytes.resize(100);
           return true;
         });
       },
       "face picture 2 \"Face2.bmp\" cannot be decoded"},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.what);
    // Each maker writes its damaged package and returns the path; the check must exit 1, name the
    // damage and print no ok line.
    const fs::path damaged = damage.make();
    const Result result = RunLkpack({"check", damaged.string(), "--module-dir", LKPACK_TEST_MODULES});
    EXPECT_EQ(result.code, 1) << result.output;
    EXPECT_NE(result.output.find(damage.message), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find(": ok"), std::string::npos) << result.output;
  }
}

TEST_F(Lkpack, ModulesAreProbedInTheirOwnProcess) {
  const fs::path package = Built();
  // The package's own module runs only when asked to.
  Result result = RunLkpack({"check", package.string()});
  // Without --run-module and without the module folder the check passes, but it says it could not
  // compare the segment count.
  EXPECT_EQ(result.code, 0) << result.output;
  EXPECT_NE(result.output.find("note: the segment count was not compared"), std::string::npos) << result.output;

  // A module that crashes gives a message, both when checking and when building.
  const fs::path crashing = Rewritten(package, [](const std::string& name, std::vector<uint8_t>& bytes) {
    if (name == "three_segments.so") {
      // The crashing module takes the package module's member name, so the description still
      // points at it.
      std::ifstream file(fs::path(LKPACK_TEST_MODULES) / "crashing.so", std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    return true;
  });
  // With --run-module the check loads the replaced module in its own process; the crash must come
  // back as a message and an exit code of 1.
  result = RunLkpack({"check", crashing.string(), "--run-module"});
  EXPECT_EQ(result.code, 1) << result.output;
  EXPECT_NE(result.output.find("cannot be probed: the module crashed"), std::string::npos) << result.output;

  // Building probes the named module too; a crash there refuses the build and leaves no package
  // behind.
  Edit("Module = \"three_segments\"", "Module = \"crashing\"");
  const fs::path refused = folder_ / "refused.lkp";
  result = Build(refused);
  EXPECT_EQ(result.code, 1) << result.output;
  EXPECT_NE(result.output.find("the module crashed"), std::string::npos) << result.output;
  EXPECT_FALSE(fs::exists(refused));
}

std::vector<uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The module with its ELF machine field (two bytes at offset 18) set to another machine.
std::vector<uint8_t> ForAnotherMachine(std::vector<uint8_t> bytes) {
  const uint16_t other = HostElfMachine() == 62 ? 183 : 62;  // x86-64 or AArch64
  // The field is stored low byte first, as in a little-endian ELF file; at() throws rather than
  // writing past a file shorter than 20 bytes.
  bytes.at(18) = static_cast<uint8_t>(other & 0xFF);
  bytes.at(19) = static_cast<uint8_t>(other >> 8);
  return bytes;
}

TEST_F(Lkpack, CheckRefusesWhatIsNotAGameModuleWithoutRunningIt) {
  const fs::path package = Built();
  const fs::path modules = LKPACK_TEST_MODULES;
  std::vector<uint8_t> random(20000);
  uint32_t state = 12345;
  // A fixed seed gives the same 20000 bytes on every run; the shift keeps the higher bits of each
  // step.
  for (uint8_t& byte : random) byte = static_cast<uint8_t>((state = state * 1103515245 + 12345) >> 16);
  struct Case {
    const char* what;
    std::vector<uint8_t> module;
    const char* message;
  };
  const Case cases[] = {
      {"random bytes", random, "is not an ELF file"},
      {"another machine", ForAnotherMachine(ReadBytes(modules / "three_segments.so")), "is built for "},
      {"a program", ReadBytes(LKPACK_PROGRAM), "is an executable program, not a shared library"},
      {"no Iterate", ReadBytes(modules / "missing_export.so"), "does not export Iterate"},
      {"an extra export", ReadBytes(modules / "extra_export.so"),
       "exports Cheat, which is not part of the game interface"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Guards against an unread file: ReadBytes gives an empty vector for a missing file, and each
    // case needs a real body.
    ASSERT_GT(c.module.size(), 1000u);
    const fs::path changed = Rewritten(package, [&](const std::string& name, std::vector<uint8_t>& bytes) {
      if (name == "three_segments.so") bytes = c.module;
      return true;
    });
    // Not even --run-module runs it.
    const Result result = RunLkpack({"check", changed.string(), "--run-module"});
    EXPECT_EQ(result.code, 1) << result.output;
    // Each message follows the module's member name.
    EXPECT_NE(result.output.find(std::string("the module \"three_segments.so\" ") + c.message), std::string::npos)
        << result.output;
    // No probe line at all, even with --run-module: the file check stops these before anything
    // runs.
    EXPECT_EQ(result.output.find("probed"), std::string::npos) << result.output;
  }
}

TEST(ModuleFileCheck, EveryBuiltGameModulePasses) {
  // GTEST_SKIP ends the whole test at the first module that is not built, so the modules after it
  // go unchecked in that build.
  for (const build::BuiltGame& game : build::Games) {
    SCOPED_TRACE(game.module);
    const fs::path path = fs::path(LUMATIK_MODULE_DIR) / (std::string(game.module) + ".so");
    if (!fs::exists(path)) GTEST_SKIP() << path << " is not built";
    EXPECT_EQ(ModuleFileProblem(ReadBytes(path)), std::nullopt);
  }
  // Exports are compared as sets, so order and repeats do not count; cook_game must export exactly
  // the core interface and every optional call.
  const std::vector<std::string> cook = SharedLibraryExports(ReadBytes(fs::path(LUMATIK_MODULE_DIR) / "cook_game.so"));
  EXPECT_EQ(std::set<std::string>(cook.begin(), cook.end()),
            (std::set<std::string>{"Initialize", "Finalize", "Iterate", "SetTime", "ZeroMiss", "Automatic", "StateSize",
                                   "SaveState", "RestoreState", "ReportPlay"}));
}

TEST_F(Lkpack, CheckAcceptsEveryOptionalExport) {
  const std::vector<uint8_t> module = ReadBytes(fs::path(LKPACK_TEST_MODULES) / "extension.so");
  const std::vector<std::string> exports = SharedLibraryExports(module);
  EXPECT_EQ(std::set<std::string>(exports.begin(), exports.end()),
            (std::set<std::string>{"Initialize", "Finalize", "Iterate", "SetTime", "ZeroMiss", "Automatic", "StateSize",
                                   "SaveState", "RestoreState", "ReportPlay"}));
  // The file check accepts the module, and the package check with it in place exits 0.
  EXPECT_EQ(ModuleFileProblem(module), std::nullopt);
  const fs::path changed = Rewritten(Built(), [&](const std::string& name, std::vector<uint8_t>& bytes) {
    if (name == "three_segments.so") bytes = module;
    return true;
  });
  const Result result = RunLkpack({"check", changed.string()});
  EXPECT_EQ(result.code, 0) << result.output;
}

TEST(ModuleFileCheck, DamagedFilesGiveMessagesNeverACrash) {
  const std::vector<uint8_t> good = ReadBytes(fs::path(LKPACK_TEST_MODULES) / "three_segments.so");
  ASSERT_EQ(ModuleFileProblem(good), std::nullopt);
  // Every cut, and every header byte set to 0xFF: each read of the file is bounded by its size.
  for (size_t size = 0; size < good.size(); size += size < 256 ? 1 : 61) {
    const std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_NE(ModuleFileProblem(cut), std::nullopt) << "cut at " << size;
  }
  // The first 64 bytes span the ELF64 file header; a 0xFF in any of them must still get an answer,
  // whatever it is.
  for (size_t at = 0; at < 64; ++at) {
    std::vector<uint8_t> changed = good;
    changed[at] = 0xFF;
    ModuleFileProblem(changed);  // must return; under the sanitizers, must not read outside the bytes
  }
  std::vector<uint8_t> truncatedTables = good;
  truncatedTables.resize(good.size() - 64);  // the section headers sit at the end
  // Dropping the last 64 bytes cuts into the section header table, and the message names exactly
  // that.
  EXPECT_EQ(ModuleFileProblem(truncatedTables), "is damaged: its section header table lies outside the file");
}

TEST_F(Lkpack, BuildRefusesManifestMistakes) {
  struct Mistake {
    const char* from;
    const char* to;
    const char* message;
  };
  const std::vector<Mistake> mistakes = {
      {"Count = 3", "Count = 4", "Count is 4 but the module three_segments.so drives 3 segments"},
      {"Member = \"Segments/S%02d.bmp\"", "Member = \"Segments/S.bmp\"", "needs one number such as %02d"},
      {"6 = \"button-6\"", "33 = \"button-6\"", "button number 33 must be from 1 to 32"},
      {"6 = \"button-6\"", "6 = \"button-9\"", "the face has no visible element button-9"},
      {"Lit = \"0;2\"", "Lit = \"0;3\"", "Lit must be \"all\", \"none\", \"time\" or segment numbers 0 to 2, not 3"},
      {"Tones = \"1000:100;0:20\"", "Tones = \"1000\"", "\"1000\" is not frequency:milliseconds"},
      {"Kind = \"game\"", "Kind = \"gme\"", "Kind must be \"base\", \"language\" or \"game\""},
  };
  const std::string original = ReadText(Manifest());
  // The manifest is restored before each edit, so every build sees a single mistake; the refused
  // build must leave no output file.
  for (const Mistake& mistake : mistakes) {
    SCOPED_TRACE(mistake.to);
    WriteText(Manifest(), original);
    Edit(mistake.from, mistake.to);
    const fs::path output = folder_ / "mistake.lkp";
    const Result result = Build(output);
    EXPECT_EQ(result.code, 1) << result.output;
    EXPECT_NE(result.output.find(mistake.message), std::string::npos) << result.output;
    EXPECT_FALSE(fs::exists(output));
  }
}

// 640 x 480 surface, face 400 x 250: the face is 400 pixels high from y = 80 and 1.6 times its own size.
TEST_F(Lkpack, PreviewDrawsLikeTheGamePage) {
  const fs::path package = Built();
  // Renders the package at 640 x 480 with --plain and any extra options appended; a PNG that
  // cannot be loaded yields an empty picture.
  auto preview = [&](std::vector<std::string> options) {
    const fs::path png = folder_ / "preview.png";
    std::vector<std::string> arguments = {"preview", package.string(), "--size", "640x480", "--plain", "-o", png.string()};
    arguments.insert(arguments.end(), options.begin(), options.end());
    const Result result = RunLkpack(arguments);
    EXPECT_EQ(result.code, 0) << result.output;
    return LoadPng(png.string()).value_or(Bitmap());
  };
  const Bitmap none = preview({"--lit", "none"});
  const Bitmap first = preview({"--lit", "0"});
  const Bitmap pressed = preview({"--lit", "none", "--pressed"});
  ASSERT_EQ(none.width, 640);
  ASSERT_EQ(none.height, 480);
  // 400 x 1.6 = 640 wide and 250 x 1.6 = 400 high, filling the width; the 80 rows above the face
  // stay black, so row 79 is 0 and row 80 is body.
  EXPECT_EQ(none.At(10, 79), 0u);
  EXPECT_EQ(none.At(10, 80), Body);
  // Segment 0 (100, 50, 20 x 10) lands at (160, 160), 32 x 16.
  EXPECT_EQ(none.At(170, 165), Lcd);
  // (170, 165) lies inside the box 160..192 by 160..176; (158, 165) is two pixels left of it.
  EXPECT_EQ(first.At(170, 165), Ink);
  EXPECT_EQ(first.At(158, 165), Lcd);
  // Button 1 (20, 200, 40 x 20) lands at (32, 400), 64 x 32.
  EXPECT_EQ(none.At(64, 416), Up);
  // 20 x 1.6 = 32 and 200 x 1.6 + 80 = 400, so (64, 416) is the middle of the box 32..96 by
  // 400..432.
  EXPECT_EQ(pressed.At(64, 416), Down);

  // The fixture has segments 0 to 2, so 7 is refused with a nonzero exit.
  const Result bad = RunLkpack({"preview", package.string(), "--size", "640x480", "--lit", "7", "-o", (folder_ / "x.png").string()});
  EXPECT_NE(bad.code, 0);
  EXPECT_NE(bad.output.find("not a segment number from 0 to 2"), std::string::npos) << bad.output;
}

// The probe finds the segment count the game list gives for each game.
TEST(LkpackProbe, SegmentCountOfEveryBuiltModule) {
  for (const build::BuiltGame& game : build::Games) {
    SCOPED_TRACE(game.module);
    const fs::path path = fs::path(LUMATIK_MODULE_DIR) / (std::string(game.module) + ".so");
    // Each module is probed through the builder program, and its count must equal the game list's.
    EXPECT_EQ(ProbeModule(LKPACK_PROGRAM, path).segmentCount, game.segments);
  }
}

// The probe runs the module as the program does, in its confined process: a module that writes into the
// builder's home while it is probed (or while its package is built or checked) is stopped and named.
TEST(LkpackProbe, AModuleIsProbedInTheSandbox) {
  const fs::path outside(LKPACK_OUTSIDE_DIR);
  fs::remove_all(outside);
  fs::create_directories(outside);
  // ProbeModule is expected to throw; a normal return means the write was not stopped.
  try {
    ProbeModule(LKPACK_PROGRAM, fs::path(LKPACK_TEST_MODULES) / "home_writing.so");
    ADD_FAILURE() << "the probe did not stop the module";
  } catch (const std::runtime_error& error) {
    // The message names the refused system call.
    EXPECT_STREQ(error.what(), "the module tried a forbidden call: openat");
  }
  // An empty folder shows the file was never created, not merely reported.
  EXPECT_TRUE(fs::is_empty(outside));
}

}  // namespace
}  // namespace lk
