// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// A temporary program folder with its "Base" and "Games" folders, packages built from member lists, and the
// log and settings the storage classes need.
#pragma once

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/log.h"
#include "config/configuration.h"
#include "storage/packed_resource.h"
#include "tests/support/byte_builder.h"
#include "tests/support/zip_builder.h"

namespace lk::test {

inline std::string AsText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

inline std::string Packed(const std::string& plain) {
  return AsText(PackResource(std::vector<uint8_t>(plain.begin(), plain.end())));
}

// A 1 x 1 picture of one colour, 24 bits.
inline std::string OnePixelBmp(uint32_t rgb) {
  ByteBuilder b;
  b.Text("BM").U32(58).U32(0).U32(54);
  b.U32(40).U32(1).U32(1).U16(1).U16(24).U32(0).U32(4).U32(0).U32(0).U32(0).U32(0);
  b.U8(rgb).U8(rgb >> 8).U8(rgb >> 16).U8(0);
  return AsText(b.Get());
}

// The first nine fields of a game description, compact form.
inline std::string Description(const std::string& name, const std::string& model) {
  ByteBuilder b;
  for (const std::string& field : {std::string("game.so"), name, model, std::string("Series"), std::string("Maker"),
                                   std::string("2026"), std::string("None"), std::string("Ph"), std::string("Pr")}) {
    b.U8(static_cast<uint32_t>(field.size())).Text(field);
  }
  return AsText(b.Get());
}

// Escapes a literal text for a death test's regular expression.
inline std::string Literally(const std::string& text) {
  return std::regex_replace(text, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
}

class PackageFolder : public ::testing::Test {
 public:
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In the test's working folder (its build tree), not the shared temporary folder: two build trees run the
    // same tests at the same time.
    root_ = std::filesystem::current_path() /
            ("storage_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "Base");
    std::filesystem::create_directories(root_ / "Games");
    Log = std::make_unique<TVemloLog>((root_ / "Debug.log").string());
    Configuration = std::make_unique<TSimulatorConfiguration>();
  }
  void TearDown() override {
    Configuration.reset();
    Log.reset();
    std::filesystem::remove_all(root_);
  }

  // Writes a package below the program folder ("Base/Base.lkp") and returns its path.
  std::string Package(const std::string& relative, const std::vector<ZipMember>& members) {
    const std::string path = (root_ / relative).string();
    std::ofstream(path, std::ios::binary) << BuildZip(members);
    return path;
  }
  std::string AppPath() const { return root_.string() + "/"; }
  std::string LogText() const {
    std::ifstream file(root_ / "Debug.log", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }

  std::filesystem::path root_;
};

}  // namespace lk::test
