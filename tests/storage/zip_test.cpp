// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "storage/zip_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "tests/support/zip_builder.h"

namespace lk {
namespace {

using test::BuildZip;
using test::ZipLayout;
using test::ZipMember;

class ZipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::path(::testing::TempDir()) /
              ("zip_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Binary mode keeps the bytes exactly as given. Returns the full path for TZipFile to open.
  std::string Write(const std::string& bytes, const std::string& name = "Game.lkp") {
    const std::string path = (folder_ / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  // Besides the content, it checks that ExtractFile leaves the stream rewound to position 0.
  static std::string Extract(TZipFile& zip, std::string_view name) {
    TMemoryStream stream;
    zip.ExtractFile(name, stream);
    EXPECT_EQ(stream.Position(), 0u);
    return std::string(stream.Bytes().begin(), stream.Bytes().end());
  }

  std::filesystem::path folder_;
};

// Large enough that deflating and reading in pieces both matter.
std::string Text(size_t size) {
  std::string text;
  // Multiplying by i and taking the result mod 1000 varies the numbers between lines. resize then
  // cuts to the exact size, which may end in the middle of a line.
  for (size_t i = 0; text.size() < size; ++i) text += "line " + std::to_string(i * 7919 % 1000) + "\r\n";
  text.resize(size);
  return text;
}

// The third field is the compression method: 8 is deflated and 0 is stored. The empty member and
// the 8-bit name cover edge cases for both listing and lookup.
const std::vector<ZipMember> kMembers = {
    {"Strings.txt", Text(40000), 8},
    {"Sounds/Select.wav", Text(20000), 0},
    {"Empty.txt", "", 0},
    {"\xC4rger.bmp", "umlaut", 8},
};

TEST_F(ZipTest, ListsAndExtractsArchivesOfEveryLayout) {
  const std::string plain = BuildZip(kMembers);
  std::string withDescriptors;
  {
    std::vector<ZipMember> members = kMembers;
    // Every member gets a data descriptor, so its local header carries zero sizes and the reader
    // has to take sizes from the central directory.
    for (ZipMember& m : members) m.dataDescriptor = true;
    withDescriptors = BuildZip(members);
  }
  struct Case {
    const char* name;
    std::string bytes;
  };
  // The 3000-byte stub shifts every offset, so the reader must compute how many bytes were
  // prepended; the comment case means the end record is not the last 22 bytes of the file.
  const Case cases[] = {
      {"plain", plain},
      {"stub prepended", std::string(3000, 'M') + plain},
      {"data descriptors with zero local sizes", withDescriptors},
      {"comment after the end record", BuildZip(kMembers, ZipLayout{0, "built by the tests"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TZipFile zip(Write(c.bytes));
    // The stale entry checks that ReadFileNames replaces the list rather than appending to it.
    std::vector<std::string> names{"stale"};
    zip.ReadFileNames(names);
    ASSERT_EQ(names.size(), kMembers.size());
    for (size_t i = 0; i < kMembers.size(); ++i) EXPECT_EQ(names[i], kMembers[i].name);
    // In order, then out of order, then asked for in other letter cases.
    for (const ZipMember& m : kMembers) EXPECT_EQ(Extract(zip, m.name), m.data) << m.name;
    EXPECT_EQ(Extract(zip, "Empty.txt"), "");
    EXPECT_EQ(Extract(zip, "STRINGS.TXT"), kMembers[0].data);
    EXPECT_EQ(Extract(zip, "sounds/select.WAV"), kMembers[1].data);
    // 0xC4 and 0xE4 differ only by 0x20, like ASCII letter pairs, and must be treated as the same
    // name.
    EXPECT_EQ(Extract(zip, "\xE4RGER.BMP"), "umlaut") << "8-bit letters fold too";
  }
}

TEST_F(ZipTest, TheEndRecordNearestTheEndOfTheFileIsTaken) {
  // The comment holds a second, valid end record that lists only the first member.
  const std::vector<ZipMember> members = {{"First.txt", "one", 0}, {"Second.txt", "two", 0}};
  const std::string real = BuildZip(members);
  // The real end record is the last 22 bytes of the built archive. Offsets 12 and 16 within it
  // hold the directory size and offset; only their low two bytes are read, which suffices for this
  // small archive.
  const size_t end = real.size() - 22;
  const uint32_t centralSize = uint32_t(real[end + 12] & 0xFF) | uint32_t(real[end + 13] & 0xFF) << 8;
  const uint32_t centralOffset = uint32_t(real[end + 16] & 0xFF) | uint32_t(real[end + 17] & 0xFF) << 8;
  std::string fake;
  // The fake record starts with the end-record signature, followed by zero disk numbers.
  test::Put32(fake, 0x06054b50);
  test::Put32(fake, 0);
  // It lists 1 entry on this disk and 1 in total, so only First.txt's directory entry counts.
  test::Put16(fake, 1);
  test::Put16(fake, 1);
  // The fake sits right after the 22-byte real record. centralOffset + (centralSize + 22) then
  // lands exactly at the fake's own position, leaving a computed stub length of zero.
  test::Put32(fake, centralSize + 22);  // so that no bytes count as prepended
  test::Put32(fake, centralOffset);
  test::Put16(fake, 0);
  TZipFile zip(Write(BuildZip(members, ZipLayout{0, fake})));
  // Only First.txt is listed, which proves the reader used the record in the comment rather than
  // the real one before it.
  EXPECT_EQ(zip.FileNames(), std::vector<std::string>{"First.txt"});
  EXPECT_EQ(Extract(zip, "First.txt"), "one");
}

// The fixed text, and the reason in words, as lkpack check and the program's messages give it.
void ExpectPackageError(const EStorageError& error, const std::string& text, const std::string& path,
                        const std::string& reason) {
  // what() carries only the fixed text. The path and the reason are kept separately on
  // PackageError, which the cast checks for.
  EXPECT_EQ(std::string(error.what()), text);
  const auto* package = dynamic_cast<const PackageError*>(&error);
  ASSERT_NE(package, nullptr) << "no reason kept";
  EXPECT_EQ(package->Path(), path);
  EXPECT_EQ(package->Reason(), reason);
}

TEST_F(ZipTest, OnlyAMissingFileIsNotFoundAndEveryOtherFailureSaysWhy) {
  // Every case except the missing file must report itself as an error in the archive rather than
  // as not found, and carry the matching reason.
  const std::string notAnArchive = "not a ZIP archive of one part, or cut short (no directory at the end of the file)";
  struct Case {
    const char* name;
    std::optional<std::string> bytes;  // none: no file at all
    bool found;
    std::string reason;
  };
  const Case cases[] = {
      {"missing file", std::nullopt, false, "cannot open: No such file or directory"},
      {"empty file", std::string(), true, "the file is empty"},
      {"text file", Text(5000), true, notAnArchive},
      {"multi-disk", BuildZip(kMembers, ZipLayout{1, ""}), true, notAnArchive},
      {"cut before the end record", BuildZip(kMembers).substr(0, 300), true, notAnArchive},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // When bytes is empty, a path that is never written is used.
    const std::string path = c.bytes ? Write(*c.bytes) : (folder_ / "Nothing.lkp").string();
    try {
      TZipFile zip(path);
      // Reached only if the constructor returns instead of throwing.
      ADD_FAILURE() << "opened";
    } catch (const EStorageError& error) {
      ExpectPackageError(error, c.found ? "Error in zip-file " + path : "Zip-file " + path + " not found", path,
                         c.reason);
    }
  }
}

TEST_F(ZipTest, OnlyRegularFilesAreOpened) {
  // A reader of a FIFO with no writer would wait forever; a folder or device is no archive either.
  const std::string fifo = (folder_ / "Fifo.lkp").string();
  // mkfifo is the POSIX call; 0 means the pipe was created.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  const std::string folder = (folder_ / "Folder.lkp").string();
  std::filesystem::create_directory(folder);
  // Each of a pipe, a folder and a device must be refused with "not a regular file" before any
  // read is attempted.
  for (const std::string& path : {fifo, folder, std::string("/dev/zero")}) {
    SCOPED_TRACE(path);
    try {
      TZipFile zip(path);
      ADD_FAILURE() << "opened";
    } catch (const EStorageError& error) {
      ExpectPackageError(error, "Error in zip-file " + path, path, "not a regular file");
    }
  }
  // A link to a real archive is an archive.
  const std::string linked = (folder_ / "Linked.lkp").string();
  // The link is followed, so it opens as the archive it points to.
  std::filesystem::create_symlink(Write(BuildZip(kMembers)), linked);
  TZipFile zip(linked);
  EXPECT_EQ(zip.FileNames().size(), kMembers.size());
}

TEST_F(ZipTest, ADamagedDirectoryIsAnErrorInTheArchive) {
  // The third ZipLayout field requests a damaged central directory.
  const std::string path = Write(BuildZip(kMembers, ZipLayout{0, "", true}));
  try {
    TZipFile zip(path);
    ADD_FAILURE() << "opened";
  } catch (const EStorageError& error) {
    ExpectPackageError(error, "Error in zip-file " + path, path, "the archive's directory is damaged");
  }
}

TEST_F(ZipTest, ExtractionFailuresSayWhyAndLeaveTheArchiveUsable) {
  const std::string good = "good data";
  const std::string limit = std::to_string(TZipFile::MaxMemberSize);
  // The fields after the method are: data descriptor, a CRC written instead of the true one, and a
  // declared size. 3010 declared against 3000 present makes the data cut short, and the two Huge
  // members exceed MaxMemberSize.
  const std::vector<ZipMember> members = {
      {"Good.txt", good, 8},
      {"WrongCrc.txt", Text(3000), 8, false, 0x12345678u},
      {"WrongCrcStored.txt", Text(3000), 0, false, 0x12345678u},
      {"Method12.bin", "not bzip2 at all", 12},
      {"ShortDeflate.txt", Text(3000), 8, false, std::nullopt, 3010u},
      {"ShortStored.txt", Text(3000), 0, false, std::nullopt, 3010u},
      {"Huge.bin", Text(100), 8, false, std::nullopt, uint32_t(TZipFile::MaxMemberSize + 1)},
      {"HugeStored.bin", Text(100), 0, false, std::nullopt, 0xFFFFFFFFu},
  };
  const std::string path = Write(BuildZip(members));
  TZipFile zip(path);
  // Listing does not check the method, so Method12.bin still appears.
  EXPECT_EQ(zip.FileNames().size(), members.size()) << "an unknown method still lists";
  // A 256-character name that exists nowhere must give the plain "no member" reason.
  const std::string longName(256, 'a');
  const std::pair<std::string, std::string> asked[] = {
      {"WrongCrc.txt", "the data of \"WrongCrc.txt\" fails its CRC check"},
      {"WrongCrcStored.txt", "the data of \"WrongCrcStored.txt\" fails its CRC check"},
      {"Method12.bin", "\"Method12.bin\" is compressed with method 12, which is not supported"},
      {"ShortDeflate.txt", "the data of \"ShortDeflate.txt\" is damaged or cut short"},
      {"ShortStored.txt", "the data of \"ShortStored.txt\" is damaged or cut short"},
      {"Huge.bin", "\"Huge.bin\" declares " + std::to_string(TZipFile::MaxMemberSize + 1) + " bytes, more than the " +
                       limit + " allowed"},
      {"HugeStored.bin", "\"HugeStored.bin\" declares 4294967295 bytes, more than the " + limit + " allowed"},
      {"Missing.txt", "it has no member \"Missing.txt\""},
      {longName, "it has no member \"" + longName + "\""},
  };
  for (const auto& [name, reason] : asked) {
    SCOPED_TRACE(name.substr(0, 40));
    TMemoryStream stream;
    try {
      zip.ExtractFile(name, stream);
      ADD_FAILURE() << "extracted";
    } catch (const EStorageError& error) {
      ExpectPackageError(error, "Error in zip-file " + path, path, reason);
    }
    // After every failure a valid member, asked for in other letter case, still extracts, so a
    // failed extraction leaves the archive usable.
    EXPECT_EQ(Extract(zip, "good.txt"), good);
  }
}

TEST_F(ZipTest, AnArchiveWithoutMembersListsNothing) {
  // Behind a stub: the unzip layer cannot find an end record at the very first byte of a file.
  TZipFile zip(Write("stub" + BuildZip({})));
  std::vector<std::string> names{"stale"};
  zip.ReadFileNames(names);
  EXPECT_TRUE(names.empty());
  TMemoryStream stream;
  // With no members any name is missing, so extraction throws.
  EXPECT_THROW(zip.ExtractFile("Strings.txt", stream), EStorageError);
}

TEST(SameName, FoldsLettersOfTheEightBitSet) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  // The folding pairs are not a fixed offset apart: 0x9A/0x8A differ by 0x10 and 0xFF/0x9F by
  // 0x60. 0xF7/0xD7 differ by 0x20 yet do not fold, nor do '[' and '{'. A trailing blank makes
  // names differ.
  const Case cases[] = {
      {"Strings.txt", "STRINGS.TXT", true}, {"\xE9t\xE9", "\xC9T\xC9", true}, {"\x9A", "\x8A", true},
      {"\xFF", "\x9F", true},               {"\xF7", "\xD7", false},          {"a", "a ", false},
      {"[", "{", false},
  };
  for (const Case& c : cases) EXPECT_EQ(SameName(c.a, c.b), c.same) << c.a << " / " << c.b;
}

}  // namespace
}  // namespace lk
