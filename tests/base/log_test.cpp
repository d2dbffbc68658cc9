// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "base/log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

namespace lk {
namespace {

// Reads the file as raw bytes, so the test sees every \r\n as it was written.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream content;
  content << file.rdbuf();
  return content.str();
}

// Each test gets its own folder named after the test and removed afterwards, so a log left by one
// test never meets another.
class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Named after the current test so that tests never share a Debug.log.
    folder_ = std::filesystem::path(::testing::TempDir()) /
              ("log_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(folder_);
    path_ = (folder_ / "Debug.log").string();
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // A clock that answers the queued values in turn, then keeps the last.
  TickSource Clock() {
    // The queue is never emptied: once one value is left it is answered forever. This lets a test
    // give only the ticks it cares about.
    return [this] {
      const uint32_t now = ticks_.front();
      if (ticks_.size() > 1) ticks_.erase(ticks_.begin());
      return now;
    };
  }

  std::filesystem::path folder_;
  std::string path_;
  // A single zero makes every time field 0 unless a test queues more values.
  std::vector<uint32_t> ticks_{0};
};

// The constructor writes the first line itself. The 6-wide and 4-wide fields are right-aligned.
TEST_F(LogTest, FirstLineHasBothTimesInTheirFields) {
  TVemloLog log(path_, Clock());
  EXPECT_EQ(ReadFile(path_), "     0 (   0): Start logging\r\n");
}

TEST_F(LogTest, TimesAreSinceStartAndSincePreviousLine) {
  // Each Write reads the clock three times: since start, since last, then the new last.
  struct Case {
    const char* name;
    std::vector<uint32_t> ticks;
    const char* expectedSecondLine;
  };
  // The first four values are left for opening the log and its first line; the Write then reads
  // the last three.
  const Case cases[] = {
      {"plain", {100, 100, 100, 100, 350, 350, 350}, "   250 ( 250): Next\r\n"},
      {"a million is written in full", {0, 0, 0, 0, 1234567, 1234567, 1234567}, "1234567 (1234567): Next\r\n"},
      {"tick count wraps", {0xFFFFFF00u, 0xFFFFFF00u, 0xFFFFFF00u, 0xFFFFFF00u, 0x10, 0x10, 0x10},
       "   272 ( 272): Next\r\n"},
      {"two clock reads differ", {0, 0, 0, 0, 5, 9, 9}, "     5 (   9): Next\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ticks_ = c.ticks;
    {
      // Scoped so the log is destroyed and its file complete before it is read back.
      TVemloLog log(path_, Clock());
      log.Write("Next");
    }
    const std::string content = ReadFile(path_);
    const std::string first = "     0 (   0): Start logging\r\n";
    ASSERT_EQ(content.substr(0, first.size()), first);
    EXPECT_EQ(content.substr(first.size()), c.expectedSecondLine);
  }
}

// BeginBlock writes its title at the current depth and "begin" one level deeper, and the block's
// lines go one level below that. EndBlockWith appends "// text" to its "end", and the level
// returns to 0 at the end.
TEST_F(LogTest, BlocksIndentByTwoSpacesPerLevel) {
  {
    TVemloLog log(path_, Clock());
    log.BeginBlock("Create file system");
    log.Write("inside");
    log.BeginBlock("nested");
    log.EndBlockWith("nested");
    log.EndBlock();
    log.Write("after");
    EXPECT_EQ(log.Level(), 0);
  }
  const std::string prefix = "     0 (   0): ";
  std::string expected;
  for (const char* text : {"Start logging", "Create file system", "  begin", "    inside", "    nested", "      begin",
                           "      end // nested", "  end", "after"}) {
    expected += prefix + text + "\r\n";
  }
  EXPECT_EQ(ReadFile(path_), expected);
}

// Opening a log truncates any older file, which survives destruction unless SetDeleteOnExit(true)
// was called.
TEST_F(LogTest, CreateReplacesAnOldFileAndReleaseDeletesOnlyWhenAsked) {
  std::ofstream(path_) << "old run\r\n";
  {
    TVemloLog log(path_, Clock());
    EXPECT_EQ(ReadFile(path_), "     0 (   0): Start logging\r\n");
  }
  EXPECT_TRUE(std::filesystem::exists(path_)) << "kept: DeleteOnExit is off by default";
  {
    TVemloLog log(path_, Clock());
    log.SetDeleteOnExit(true);
  }
  EXPECT_FALSE(std::filesystem::exists(path_));
}

// When the file cannot be opened, the log falls back to standard error. It names the failure
// exactly once, keeps the same timing fields, and ends lines with \n only.
TEST_F(LogTest, ALogThatCannotBeWrittenGoesToStandardErrorSaysWhyOnceAndNeverThrows) {
  // A folder that does not exist stands for a read-only or full one: the file cannot be opened.
  const std::string inMissingFolder = (folder_ / "missing" / "Debug.log").string();
  ticks_ = {0, 0, 0, 0, 7, 7, 7};
  ::testing::internal::CaptureStderr();
  std::unique_ptr<TVemloLog> log;
  // Neither construction nor Write may throw even though the file never opens.
  ASSERT_NO_THROW(log = std::make_unique<TVemloLog>(inMissingFolder, Clock()));
  ASSERT_NO_THROW(log->Write("Open all games"));
  const std::string shown = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(log->OnStandardError());
  EXPECT_FALSE(std::filesystem::exists(inMissingFolder));

  const std::string why = "Cannot write the log file " + inMissingFolder;
  const size_t first = shown.find(why);
  ASSERT_NE(first, std::string::npos) << shown;
  // Searching again from just past the first match proves the reason is printed only once.
  EXPECT_EQ(shown.find(why, first + 1), std::string::npos) << "said once: " << shown;
  EXPECT_NE(shown.find("     0 (   0): Start logging\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("     7 (   7): Open all games\n"), std::string::npos) << shown;
  EXPECT_EQ(shown.find('\r'), std::string::npos) << "a terminal gets whole lines";
}

// Each lone \r becomes a line end, and \r\n counts as one end, not two.
TEST(ReadableLines, TurnsEveryCarriageReturnIntoOneLineEnd) {
  struct Case {
    const char* text;
    const char* lines;
  };
  const Case cases[] = {
      {"plain", "plain"},
      {"a\rb", "a\nb"},
      {"a\r\rb", "a\n\nb"},
      {"a\r\nb", "a\nb"},
      {"a\nb", "a\nb"},
      {"\r", "\n"},
      {"a\r\n\r\n", "a\n\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadableLines(c.text), c.lines) << c.text;
}

// The caption text is followed by a blank line and two fixed lines, all joined with \r.
TEST(FatalBoxText, NamesTheLogFile) {
  EXPECT_EQ(FatalBoxText("X"), "X\r\rProgram will be terminated\rPlease send Debug.log file to developer");
}

// EXPECT_EXIT runs the block in a child process. The box hook prints to standard error so the
// pattern can see the caption and text. Although delete-on-exit is set, the file must remain after
// Fatal.
TEST_F(LogTest, FatalWritesTheErrorShowsTheBoxExitsWithOneAndKeepsTheFile) {
  const std::string path = path_;
  EXPECT_EXIT(
      {
        SetErrorBoxHook([](std::string_view caption, std::string_view text) {
          std::fprintf(stderr, "box[%.*s|%.*s]", int(caption.size()), caption.data(), int(text.size()), text.data());
        });
        Log = std::make_unique<TVemloLog>(path, [] { return 0u; });
        Log->SetDeleteOnExit(true);
        Log->BeginBlock("Loading");
        Log->Fatal("Cannot open game X");
      },
      ::testing::ExitedWithCode(1), "box\\[Error\\|Cannot open game X\r\rProgram will be terminated\r");
  const std::string content = ReadFile(path_);
  // The error line is indented four spaces because BeginBlock put the log one block deep.
  const std::string lastLine = "     0 (   0):     Error: Cannot open game X\r\n";
  ASSERT_GE(content.size(), lastLine.size()) << "the log must survive the exit";
  EXPECT_EQ(content.substr(content.size() - lastLine.size()), lastLine);
}

// With no box hook set, the same text reaches standard error with each \r turned into \n.
TEST_F(LogTest, FatalTellsStandardErrorInWholeLines) {
  const std::string path = path_;
  EXPECT_EXIT(
      {
        Log = std::make_unique<TVemloLog>(path, [] { return 0u; });
        Log->Fatal("Cannot open game X");
      },
      ::testing::ExitedWithCode(1),
      "Error: Cannot open game X\n\nProgram will be terminated\nPlease send Debug.log file to developer\n");
}

// The process's static objects are released in an order no file controls, and some of them write to the
// log while they go; Fatal must end the process without running them.
struct AbortsWhenReleased {
  ~AbortsWhenReleased() { std::abort(); }
};

// If Fatal ran static destructors, this object would abort and the child would end by a signal
// instead of exit code 1. The empty pattern accepts any output.
TEST_F(LogTest, FatalEndsTheProcessWithoutReleasingStaticObjects) {
  const std::string path = path_;
  EXPECT_EXIT(
      {
        static AbortsWhenReleased releasedLast;
        Log = std::make_unique<TVemloLog>(path, [] { return 0u; });
        Log->Fatal("Cannot open game X");
      },
      ::testing::ExitedWithCode(1), "");
  EXPECT_NE(ReadFile(path_).find("Error: Cannot open game X\r\n"), std::string::npos);
}

// Without a file, Fatal still reports on standard error and exits with 1.
TEST_F(LogTest, FatalWithoutALogFileStillEndsWithOneAndTellsStandardError) {
  const std::string inMissingFolder = (folder_ / "missing" / "Debug.log").string();
  EXPECT_EXIT(
      {
        Log = std::make_unique<TVemloLog>(inMissingFolder, [] { return 0u; });
        Log->Fatal("Cannot open game X");
      },
      ::testing::ExitedWithCode(1), "Error: Cannot open game X\n\nProgram will be terminated");
}

// Lines after the first are logged first, and the first line of the text becomes the closing
// "Error:" line. The box gets the text unchanged.
TEST_F(LogTest, FatalWritesEachLineOfItsTextAsALogLineEndingWithTheErrorLine) {
  const std::string path = path_;
  EXPECT_EXIT(
      {
        SetErrorBoxHook([](std::string_view, std::string_view text) {
          std::fprintf(stderr, "box[%.*s]", int(text.size()), text.data());
        });
        Log = std::make_unique<TVemloLog>(path, [] { return 0u; });
        Log->Fatal("Cannot create game\rGame description Game.cfg: Stream read error");
      },
      ::testing::ExitedWithCode(1), "box\\[Cannot create game\rGame description Game.cfg: Stream read error\r\r");
  EXPECT_EQ(ReadFile(path_),
            "     0 (   0): Start logging\r\n"
            "     0 (   0): Game description Game.cfg: Stream read error\r\n"
            "     0 (   0): Error: Cannot create game\r\n");
}

}  // namespace
}  // namespace lk

namespace lk {
namespace {

// The application log uses the path it is given and deletes its file when destroyed normally.
TEST(ApplicationLog, LivesWhereItIsToldAndGoesAtACleanEnd) {
  const std::string expected = (std::filesystem::path(::testing::TempDir()) / "application_log_Debug.log").string();
  OpenApplicationLog(expected);
  ASSERT_NE(Log, nullptr);
  EXPECT_EQ(Log->FileName(), expected);
  EXPECT_TRUE(std::filesystem::exists(expected));
  Log.reset();
  EXPECT_FALSE(std::filesystem::exists(expected));
}

}  // namespace
}  // namespace lk

namespace lk {
namespace {

// A second copy opened while the first still holds Debug.log gets Debug.2.log, number 1 being the
// plain name. A stale file from an ended run is overwritten, and each copy deletes only its own
// file.
TEST(ApplicationLog, TwoCopiesOnOneFolderEachKeepALogOfTheirOwn) {
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "application_log_copies";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string first = (folder / "Debug.log").string();
  const std::string second = (folder / "Debug.2.log").string();
  EXPECT_EQ(NumberedLogName(first, 1), first);
  EXPECT_EQ(NumberedLogName(first, 2), second);

  std::ofstream(first) << "a crashed run's log\r\n";
  OpenApplicationLog(first);
  std::unique_ptr<TVemloLog> firstCopy = std::move(Log);
  firstCopy->Write("first copy");
  OpenApplicationLog(first);  // the second copy, while the first runs
  std::unique_ptr<TVemloLog> secondCopy = std::move(Log);
  secondCopy->Write("second copy");
  EXPECT_EQ(secondCopy->FileName(), second);
  const std::string firstText = ReadFile(first);
  EXPECT_EQ(firstText.find("a crashed run"), std::string::npos) << "a log left by an ended run is replaced";
  EXPECT_NE(firstText.find("first copy"), std::string::npos);
  EXPECT_EQ(firstText.find("second copy"), std::string::npos);
  EXPECT_NE(ReadFile(second).find("second copy"), std::string::npos);

  firstCopy.reset();  // a clean end takes its own log only
  EXPECT_FALSE(std::filesystem::exists(first));
  EXPECT_TRUE(std::filesystem::exists(second));
  // Once the first copy has ended, its name is free again for a new copy.
  OpenApplicationLog(first);  // a third copy takes the free name again
  EXPECT_EQ(Log->FileName(), first);
  Log.reset();
  secondCopy.reset();
  EXPECT_FALSE(std::filesystem::exists(second));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace lk
