// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The running game's side of a package: the description read field by field, damaged descriptions refused,
// the cache slots and their locks, the trust check and the game's sounds.
#include <fcntl.h>
#include <sys/file.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "config/configuration.h"
#include "platform/wave_list.h"
#include "storage/storage_error.h"
#include "tests/game/game_fixture.h"

namespace lk {
namespace {

using test::ButtonFields;
using test::DescriptionFields;
using test::SegmentFields;

// Tests TGame against packages that the GameFolder fixture writes. Each test chooses description
// fields, builds the game with TrustedGame or with GamePackage and TGame::Create, and then checks
// the parsed fields, the thrown PackageError or the message the process exits with. The cache
// tests prepare files under Base/Cached before creating a game and check which CachePath slot the
// module lands in; an flock taken in this process plays another running copy. The trust tests
// answer through Host and then inspect questions_, the log and the trusted lists.
class GameTest : public test::GameFolder {};

// Reads the whole file as bytes; a file that cannot be opened reads as an empty string, which
// later tests use to show that nothing was extracted.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// Fills every field with distinct values, many of them 65535, so that a field read from the wrong
// place or cut below 16 bits gives a mismatch.
TEST_F(GameTest, ReadsEveryFieldOfTheDescription) {
  DescriptionFields d;
  d.bitmap1 = "Faces/Normal.jpg";
  d.bitmap2 = "Faces/Pressed.jpg";
  // The largest numbers that still lie inside the face.
  d.left = 17, d.top = 65000, d.width = 65535, d.height = 65535;
  // Sound indexes 0 and 65535 are the two ends of the range read back.
  d.sounds = {{0, "Beep.wav"}, {65535, "Last.wav"}};
  // Segment fields are index, left, top, width, height, then the bitmap name, in the order the
  // checks below compare them; B ends at 40000 + 25518 = 65518, inside the 65535-wide face.
  d.segments = {{7, 1, 2, 3, 4, "A.bmp"}, {65535, 40000, 0, 25518, 9, "B.bmp"}};
  // Button fields are index, left, top, width, height; 32 is the highest button number accepted,
  // and 65532 + 2 = 65534 stays inside the face.
  d.buttons = {{1, 10, 20, 30, 40}, {32, 65532, 1, 2, 3}};
  const std::unique_ptr<TGame> game = TrustedGame("minimal", d);
  ASSERT_TRUE(game);

  EXPECT_EQ(game->Bitmap1, "Faces/Normal.jpg");
  EXPECT_EQ(game->Bitmap2, "Faces/Pressed.jpg");
  EXPECT_EQ(std::vector<int32_t>({game->FaceLeft, game->FaceTop, game->FaceWidth, game->FaceHeight}),
            std::vector<int32_t>({17, 65000, 65535, 65535}));
  ASSERT_EQ(game->Sounds.size(), 2u);
  EXPECT_EQ(game->Sounds[1].Index, 65535);
  EXPECT_EQ(game->Sounds[1].Name, "Last.wav");
  ASSERT_EQ(game->Segments.size(), 2u);
  const _TSegment& b = game->Segments[1];
  EXPECT_EQ(std::vector<int32_t>({b.Index, b.Left, b.Top, b.Width, b.Height}),
            std::vector<int32_t>({65535, 40000, 0, 25518, 9}));
  EXPECT_EQ(b.Name, "B.bmp");
  EXPECT_EQ(game->Segments[0].Name, "A.bmp");
  ASSERT_EQ(game->Buttons.size(), 2u);
  const _TButton& k = game->Buttons[1];
  EXPECT_EQ(std::vector<int32_t>({k.Index, k.Left, k.Top, k.Width, k.Height}),
            std::vector<int32_t>({32, 65532, 1, 2, 3}));
  EXPECT_EQ(game->Buttons[0].Height, 40);
  // The timer exists and waits for the game page's handler.
  ASSERT_TRUE(game->GameTimer);
  EXPECT_EQ(game->GameTimer->Interval(), 10u);
  EXPECT_EQ(game->GameTimer->Resolution(), 10u);
  EXPECT_FALSE(game->GameTimer->Running());
}

// Package is used directly so that the description is neither the archive's first member nor
// spelled Game.cfg, and a second .CFG member follows it.
TEST_F(GameTest, DescriptionIsTheFirstCfgMemberInAnyCase) {
  TrustModule("minimal");
  DescriptionFields second;
  second.bitmap1 = "Second.bmp";
  DescriptionFields first;
  first.bitmap1 = "First.bmp";
  // GamePackage puts its own "Game.cfg" first; a package whose first description is "Info.Cfg" is built here.
  const std::string path = Package("Games/Mixed.lkp", {{"Readme.txt", "x"},
                                                       {"Info.Cfg", test::Description(first)},
                                                       {"game.so", test::ModuleBytes("minimal")},
                                                       {"Other.CFG", test::Description(second)}});
  // The package is opened here because GamePackage, which builds its own Game.cfg, is not used.
  TZipFile package(path);
  const std::unique_ptr<TGame> game = TGame::Create(package, Host());
  ASSERT_TRUE(game);
  // Second.bmp here would mean the later Other.CFG had been read instead.
  EXPECT_EQ(game->Bitmap1, "First.bmp");
}

// Each case keeps the default description apart from one field, and Create must throw an
// EStorageError that is also a PackageError.
TEST_F(GameTest, DamagedDescriptionsThrowWithoutHugeAllocationsNamingMemberAndCheck) {
  struct Case {
    const char* what;
    DescriptionFields fields;
    std::string reason;
    std::string detail = {};  // lkpack check's words, where they are the program's too
  };
  std::vector<Case> cases;
  DescriptionFields d;
  // 2147483647 entries are far more than the bytes that follow; the reason quotes the count as
  // read.
  d.soundCount = 0x7FFFFFFF;
  cases.push_back({"sound count far beyond the data", d, "Damaged game description: Sounds count 2147483647"});
  d = {};
  // The reason prints -1, so the count is read as a signed number.
  d.segmentCount = -1;
  cases.push_back({"negative segment count", d, "Damaged game description: Segments count -1"});
  d = {};
  // An empty segment list writes a count of 0, which is refused just as a negative count is.
  d.segments.clear();
  cases.push_back({"no segments", d, "Damaged game description: Segments count 0"});
  d = {};
  // The count says 1 while, going by the case's own label, the button's fields are missing from
  // the data.
  d.buttonCount = 1;
  cases.push_back({"a button missing its fields", d, "Damaged game description: Buttons count 1"});
  d = {};
  // A width of 0 against the default height of 480 reads without fault and is refused afterwards
  // in lkpack check's words.
  d.width = 0;
  cases.push_back(
      {"face width 0", d, "Damaged game description: the face size is 0 x 480", "the face size is 0 x 480"});
  // Read without fault, refused as lkpack check refuses them, in its words.
  d = {};
  // With left and top at 65535, the reason names segment 0 at that position against the default
  // 640 x 480 face.
  d.left = 65535, d.top = 65535;
  const std::string segmentOutside = "segment 0 (left 65535, top 65535, 1 x 1) lies outside the face (640 x 480)";
  cases.push_back({"face rectangle at 65535", d, "Damaged game description: " + segmentOutside, segmentOutside});
  d = {};
  // The reason calls the second entry button 1: buttons are numbered by their place in the list,
  // not by their own index of 2.
  d.buttons = {{1, 10, 10, 20, 20}, {2, 65535, 65535, 30, 30}};
  const std::string buttonOutside = "button 1 (left 65535, top 65535, 30 x 30) lies outside the face (640 x 480)";
  cases.push_back({"buttons at 65535", d, "Damaged game description: " + buttonOutside, buttonOutside});
  d = {};
  // 33 is one past the highest button number; the reason again numbers the button by its place, 0.
  d.buttons = {{33, 10, 10, 20, 20}};
  cases.push_back({"button number 33", d, "Damaged game description: button 0 has the number 33, not 1 to 32",
                   "button 0 has the number 33, not 1 to 32"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The module is trusted in every case, so the only thing Create can object to is the
    // description.
    TrustModule("minimal");
    TZipFile& package = GamePackage("minimal", c.fields);
    try {
      TGame::Create(package, Host());
      // Reached only when Create returned instead of throwing.
      ADD_FAILURE() << "created";
    } catch (const EStorageError& error) {
      EXPECT_EQ(std::string(error.what()), "Game description Game.cfg: " + c.reason);
      // Then the package and why; lkpack check's words where the description reads but cannot be played.
      const auto* failure = dynamic_cast<const PackageError*>(&error);
      ASSERT_NE(failure, nullptr);
      EXPECT_EQ(failure->Path(), package.Path());
      // Cases whose description is cut short or malformed leave detail empty, and their Reason is
      // not compared.
      if (!c.detail.empty()) {
        EXPECT_EQ(failure->Reason(), c.detail);
      }
    }
  }
}

TEST_F(GameTest, FacePixelHeightIsTheFaceAcrossTheSurfaceWidth) {
  DescriptionFields d;
  d.width = 800;
  d.height = 300;
  const std::unique_ptr<TGame> game = TrustedGame("minimal", d);
  ASSERT_TRUE(game);
  // trunc(300 * 640 * SH / (800 * 480)) = trunc(SH / 2)
  EXPECT_EQ(game->FacePixelHeight(768), 384);
  // 601 / 2 = 300.5, which comes out as 300, so the division rounds down.
  EXPECT_EQ(game->FacePixelHeight(601), 300);
}

TEST_F(GameTest, FacePixelHeightOfTheLargestFaceDoesNotOverflow) {
  DescriptionFields d;
  // Width 1 against height 65535 is the tallest face the fields allow.
  d.width = 1;
  d.height = 65535;
  const std::unique_ptr<TGame> game = TrustedGame("minimal", d);
  ASSERT_TRUE(game);
  // 65535 * 640 * 1080 = 45298483200 is past 32 bits; the height itself, 65535 * 1440 = 94370400, is not.
  EXPECT_EQ(game->FacePixelHeight(1080), 94370400);
}

TEST_F(GameTest, ModuleGoesToTheFirstFreeSlotAndLocksIt) {
  const std::unique_ptr<TGame> first = TrustedGame("minimal");
  ASSERT_TRUE(first);
  // The first game takes slot 0, and the module's bytes are copied there unchanged.
  EXPECT_EQ(first->ModulePath(), CachePath(0));
  EXPECT_EQ(ReadFile(CachePath(0)), test::ModuleBytes("minimal"));

  // Another copy of the program (any other open file) cannot lock the slot while the module is loaded.
  const int probe = open(CachePath(0).c_str(), O_RDONLY);
  ASSERT_GE(probe, 0);
  // flock locks belong to each open file, so this separate open conflicts with the exclusive lock
  // the game holds on slot 0.
  EXPECT_NE(flock(probe, LOCK_EX | LOCK_NB), 0);

  const std::unique_ptr<TGame> second = TrustedGame("minimal");
  ASSERT_TRUE(second);
  // A second game alive at the same time finds slot 0 locked and takes slot 1.
  EXPECT_EQ(second->ModulePath(), CachePath(1));
  close(probe);
}

TEST_F(GameTest, SlotLockedByAnotherCopyIsSkippedAndKeepsItsFile) {
  std::filesystem::create_directories(AppPath() + "Base/Cached");
  std::ofstream(CachePath(0)) << "module of another running copy";
  // A separate descriptor holding an exclusive lock on slot 0 is how another running copy holds
  // its slot.
  const int other = open(CachePath(0).c_str(), O_RDWR);
  ASSERT_GE(other, 0);
  ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
  // An old file nobody holds is free and overwritten.
  std::ofstream(CachePath(1)) << "left over from an earlier run, longer than nothing";

  const std::unique_ptr<TGame> game = TrustedGame("minimal");
  ASSERT_TRUE(game);
  EXPECT_EQ(game->ModulePath(), CachePath(1));
  // The contents match the module exactly, so none of the old text is left in slot 1.
  EXPECT_EQ(ReadFile(CachePath(1)), test::ModuleBytes("minimal"));
  // The locked slot was neither rewritten nor truncated.
  EXPECT_EQ(ReadFile(CachePath(0)), "module of another running copy");
  close(other);
}

TEST_F(GameTest, SlotIsFreeAgainOnceTheGameIsGone) {
  // Destroying the game at once must release slot 0's lock, or the next game would move on to slot
  // 1.
  TrustedGame("minimal").reset();
  const std::unique_ptr<TGame> again = TrustedGame("minimal");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->ModulePath(), CachePath(0));
}

TEST_F(GameTest, NextGameRunsItsOwnModuleEvenWhenTheOldOneStaysMapped) {
  // The recording module cannot be unloaded (it has unique symbols), so the loader would hand it out again
  // for its old path.
  TrustedGame("recording").reset();
  // The slot is free again, so minimal goes to slot 0, the same path the recording module was
  // loaded from.
  const std::unique_ptr<TGame> next = TrustedGame("minimal");
  ASSERT_TRUE(next);
  // 0x7F has to be overwritten by the module; 0 is minimal's answer, so any other value means the
  // recording module's code ran.
  int32_t automatic = 0x7F;
  next->CallAutomatic(automatic);
  EXPECT_EQ(automatic, 0) << "the old module answered";
}

TEST_F(GameTest, SlotThatIsNotAPlainFileIsSkippedAndLeftAlone) {
  std::filesystem::create_directories(AppPath() + "Base/Cached");
  const std::string elsewhere = AppPath() + "elsewhere.txt";
  std::ofstream(elsewhere) << "not a module";
  // Slots 0 to 3 are a FIFO, a second hard link to another file, a symlink and a directory: none
  // of them a plain file of its own.
  ASSERT_EQ(mkfifo(CachePath(0).c_str(), 0644), 0);  // a reader of it waits for a writer forever
  // The hard link shares its data with elsewhere.txt, so writing the module into slot 1 would
  // change that file as well.
  std::filesystem::create_hard_link(elsewhere, CachePath(1));
  std::filesystem::create_symlink(elsewhere, CachePath(2));
  std::filesystem::create_directory(CachePath(3));

  const std::unique_ptr<TGame> game = TrustedGame("minimal");
  ASSERT_TRUE(game);
  // All four are passed over, and slot 4 is the first usable slot.
  EXPECT_EQ(game->ModulePath(), CachePath(4));
  // elsewhere.txt keeps its text, so nothing was written through the link or the symlink.
  EXPECT_EQ(ReadFile(elsewhere), "not a module");
  EXPECT_TRUE(std::filesystem::is_fifo(CachePath(0)));
  EXPECT_TRUE(std::filesystem::is_symlink(CachePath(2)));
}

// Makes the folder read-only for this process alone: a private mount namespace with a read-only bind mount
// (root ignores permission bits), or the permission bits for anyone else. False when neither works here.
bool MakeReadOnly(const std::string& folder) {
  // Without root, the 0555 bits alone keep this process from writing.
  if (geteuid() != 0) return chmod(folder.c_str(), 0555) == 0;
  // Marking / recursively private first keeps the later bind and read-only remount inside the new
  // namespace; a bind mount only becomes read-only through a second remount call.
  return unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
         mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
         mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

TEST_F(GameTest, AReadOnlyCacheFolderIsReportedAsNotWritable) {
  const std::string cache = AppPath() + "Base/Cached/";
  std::filesystem::create_directories(cache);
  // Tried once in a child, so that this process keeps its own view of the folder.
  const pid_t probe = fork();
  // The child exits 0 only if the folder became read-only and access confirms that it cannot be
  // written.
  if (probe == 0) _exit(MakeReadOnly(cache) && access(cache.c_str(), W_OK) != 0 ? 0 : 1);
  int status = 0;
  waitpid(probe, &status, 0);
  // Any other outcome, including a child ended by a signal, skips the test.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) GTEST_SKIP() << "cannot make a folder read-only here";
  TrustModule("minimal");
  TZipFile& package = GamePackage("minimal");
  // EXPECT_EXIT runs the body in a child, which makes the folder read-only again there; an exit
  // code of 3 would mean that second attempt failed, and it does not match the expected 1.
  EXPECT_EXIT(
      {
        if (!MakeReadOnly(cache)) std::_Exit(3);
        TGame::Create(package, Host());
      },
      ::testing::ExitedWithCode(1),
      test::Literally("Cannot extracting plugin-file game.so\nFolder " + cache + " is not writable"));
}

TEST_F(GameTest, NoFreeSlotEndsTheProgram) {
  std::filesystem::create_directories(AppPath() + "Base/Cached");
  std::vector<int> held;
  // Slots 0 to 99 are each created and locked, so every slot Create may try is held.
  for (int slot = 0; slot < 100; ++slot) {
    std::ofstream(CachePath(slot)) << "busy";
    held.push_back(open(CachePath(slot).c_str(), O_RDWR));
    ASSERT_EQ(flock(held.back(), LOCK_EX | LOCK_NB), 0);
  }
  TrustModule("minimal");
  TZipFile& package = GamePackage("minimal");
  EXPECT_EXIT(TGame::Create(package, Host()), ::testing::ExitedWithCode(1),
              test::Literally("Cannot extracting plugin-file (no rooms) game.so"));
  // Closing the descriptors releases the locks.
  for (int descriptor : held) close(descriptor);
}

TEST_F(GameTest, MissingModuleMemberEndsTheProgramWithItsName) {
  DescriptionFields d;
  d.plugin = "Absent.so";
  TZipFile& package = GamePackage("minimal", d);
  // Host(true) would say yes to any question, so the exit comes from the missing Absent.so member
  // alone.
  EXPECT_EXIT(TGame::Create(package, Host(true)), ::testing::ExitedWithCode(1),
              test::Literally("Cannot extracting plugin-file Absent.so"));
}

TEST_F(GameTest, UntrustedModuleRefusedIsNeitherWrittenNorLoaded) {
  TZipFile& package = GamePackage("recording");
  // Host(false) answers no, so Create gives nullptr instead of ending the program.
  EXPECT_EQ(TGame::Create(package, Host(false)), nullptr);
  ASSERT_EQ(questions_.size(), 1u);
  const std::string digest = test::DigestOf(test::ModuleBytes("recording"));
  // The single question names the game's title and the module's digest.
  EXPECT_NE(questions_[0].find("\"Test game\""), std::string::npos);
  EXPECT_NE(questions_[0].find(digest), std::string::npos);
  EXPECT_NE(LogText().find("(SHA-256 " + digest + ") is not trusted"), std::string::npos);
  // Slot 0 reads as empty, so the refused module never reached the cache.
  EXPECT_EQ(ReadFile(CachePath(0)), "");
  // A no is not remembered in the user's list.
  EXPECT_FALSE(std::filesystem::exists(AppPath() + "Base/UserTrustedModules.txt"));
}

TEST_F(GameTest, AModuleThatIsNoModuleForThisMachineIsRefusedWithItsReasonBeforeTheQuestion) {
  std::string otherMachine = test::ModuleBytes("minimal");
  otherMachine[18] = static_cast<char>(183);  // e_machine, little-endian: AArch64
  otherMachine[19] = 0;
  std::string randomBytes(4096, '\0');
  uint32_t state = 28;
  // Each byte is the top 8 bits of a linear congruential state, so every run gets the same 4096
  // bytes.
  for (char& byte : randomBytes) byte = static_cast<char>((state = state * 1103515245u + 12345u) >> 24);
  const struct {
    const char* what;
    std::string bytes;
    const char* text;  // the first line, then the reason in lkpack check's words
  } cases[] = {
      {"random bytes", randomBytes,
       "Cannot load module game.so\nThe game \"Test game\": the module \"game.so\" is not an ELF file"},
      {"another machine", otherMachine,
       "Cannot load module game.so\nThe game \"Test game\": the module \"game.so\" is built for AArch64, not for "
       "x86-64"},
      {"no game interface", test::ModuleBytes("no_iterate"),
       "Incorrect module game.so\nThe game \"Test game\": the module \"game.so\" does not export Iterate"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Removing the user's list for each case keeps a yes written in an earlier case from letting
    // this module through.
    std::filesystem::remove(AppPath() + "Base/UserTrustedModules.txt");
    const std::string packagePath =
        Package("Games/Broken.lkp", {{"Game.cfg", test::Description(DescriptionFields{})}, {"game.so", c.bytes}});
    TZipFile package(packagePath);
    // A yes to any question: the module must never reach it.
    EXPECT_EXIT(TGame::Create(package, Host(true)), ::testing::ExitedWithCode(1), test::Literally(c.text));
    EXPECT_FALSE(std::filesystem::exists(AppPath() + "Base/UserTrustedModules.txt")) << "a yes was written";
    EXPECT_EQ(ReadFile(CachePath(0)), "") << "nothing extracted";
  }
}

TEST_F(GameTest, UntrustedModuleWithNobodyToAskIsRefused) {
  TZipFile& package = GamePackage("recording");
  // Host() has nobody to ask, so an untrusted module gives nullptr.
  EXPECT_EQ(TGame::Create(package, Host()), nullptr);
}

TEST_F(GameTest, UntrustedModuleAcceptedJoinsTheUsersListAndIsNotAskedAgain) {
  TZipFile& package = GamePackage("recording");
  std::unique_ptr<TGame> game = TGame::Create(package, Host(true));
  ASSERT_TRUE(game);
  ASSERT_EQ(questions_.size(), 1u);
  const std::string digest = test::DigestOf(test::ModuleBytes("recording"));
  // The accepted module is stored as its digest, two spaces and the member name on one line.
  EXPECT_EQ(ReadFile(AppPath() + "Base/UserTrustedModules.txt"), digest + "  game.so\n");
  game.reset();

  // Host(false) would refuse if asked, so a game here together with still only one question shows
  // that the saved yes was used.
  game = TGame::Create(package, Host(false));
  EXPECT_TRUE(game);
  EXPECT_EQ(questions_.size(), 1u);
}

TEST_F(GameTest, TrustedListComparesDigestsIgnoringCase) {
  std::string digest = test::DigestOf(test::ModuleBytes("minimal"));
  for (char& c : digest) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // An unrelated entry comes first, and the matching line has the digest in capitals under another
  // file name, so lines match on the digest alone, ignoring case.
  std::ofstream(AppPath() + "Base/TrustedModules.txt") << "0000  other.so\n" << digest << "  minimal.so\n";
  TZipFile& package = GamePackage("minimal");
  EXPECT_TRUE(TGame::Create(package, Host(false)));
  EXPECT_TRUE(questions_.empty());
}

TEST_F(GameTest, ModuleChangedAfterTrustIsAskedAbout) {
  TrustModule("minimal");
  TZipFile& package = GamePackage("recording");
  // Trusting minimal does not cover the recording module, whose digest differs, so Create asks,
  // gets no and returns nullptr.
  EXPECT_EQ(TGame::Create(package, Host(false)), nullptr);
  EXPECT_EQ(questions_.size(), 1u);
}

class GameSounds : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    DescriptionFields d;
    // Codes 3, 5 and 3: two sounds share code 3 and one has code 5.
    d.sounds = {{3, "A.wav"}, {5, "B.wav"}, {3, "C.wav"}};
    game_ = TrustedGame("minimal", d);
    ASSERT_TRUE(game_);
    game_->LoadSounds(list_);
    Configuration->SoundVolume = 60;
  }
  void TearDown() override {
    game_.reset();
    GameTest::TearDown();
  }
  const std::vector<SoundPlay>& Plays() { return platform_.GetHeadlessSound().Plays(); }

  // list_ sits on the platform's sound device, whose headless form records each play as a name and
  // a volume.
  WaveList list_{platform_.GetSound()};
  std::unique_ptr<TGame> game_;
};

TEST_F(GameSounds, LoadSoundsFillsTheListInDescriptionOrder) {
  ASSERT_EQ(list_.Count(), 3);
  // WaveIndex is each sound's place in list_, 0 to 2 in description order, with both code-3 sounds
  // included.
  EXPECT_EQ(std::vector<int32_t>({game_->Sounds[0].WaveIndex, game_->Sounds[1].WaveIndex, game_->Sounds[2].WaveIndex}),
            std::vector<int32_t>({0, 1, 2}));
  // Loading again leaves the count at 3, so the same sounds are not added twice.
  game_->LoadSounds(list_);
  EXPECT_EQ(list_.Count(), 3);
}

TEST_F(GameSounds, EverySoundOfTheCodePlaysAtTheConfiguredVolume) {
  struct Case {
    int32_t code;
    std::vector<SoundPlay> plays;
  };
  // SoundVolume 60: 60 * 100 - 10000 = -4000 hundredths of a decibel.
  const std::vector<Case> cases{{3, {{"A.wav", -4000}, {"C.wav", -4000}}}, {5, {{"B.wav", -4000}}}, {4, {}}, {-1, {}}};
  // Code 3 plays both of its sounds in description order, 5 plays B, and 4 and -1 match no sound
  // and play nothing.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // Clearing before each code means only that code's plays are compared.
    platform_.GetHeadlessSound().ClearPlays();
    game_->PlaySound(list_, c.code);
    EXPECT_EQ(Plays(), c.plays);
  }
}

TEST_F(GameSounds, NothingPlaysWithSoundInGameOff) {
  // With SoundInGame off, even codes that have sounds stay silent.
  Configuration->SoundInGame = false;
  game_->PlaySound(list_, 3);
  game_->PlaySound(list_, 5);
  EXPECT_TRUE(Plays().empty());
}

}  // namespace
}  // namespace lk
