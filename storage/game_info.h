// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// One entry of the game list: the open package of a game and the texts its description starts with.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "storage/game_description.h"
#include "storage/zip_file.h"

namespace lk {

// A package in the games folder without a game description; what() is the program's text for it.
class GameWithoutDescription : public PackageError {
 public:
  using PackageError::PackageError;
};

// Fields 1 to 9 of the description: the module's name and the texts the menus and the information page show.
class TGameInfo : public DescriptionHead {
 public:
  // Opens the package and reads the first nine fields of its description (the first member whose extension
  // is ".CFG" in any case). A package without one throws GameWithoutDescription; failures to open the package
  // or read the fields throw PackageError or EDescriptionError. Needs Log.
  explicit TGameInfo(const std::string& fileName);
  TGameInfo(const TGameInfo&) = delete;
  TGameInfo& operator=(const TGameInfo&) = delete;

  TZipFile& Package() const { return *package_; }

  int32_t Preview1Index = -1;  // set when the previews are loaded into the shared pictures
  int32_t Preview2Index = -1;
  std::string Preview1Name = "Preview1.bmp";
  std::string Preview2Name = "Preview2.bmp";

 private:
  std::unique_ptr<TZipFile> package_;
};

// The number that orders the game list: Model from its ninth character on as a decimal integer, 0 when
// shorter or not a number.
int32_t ModelNumber(const std::string& model);

}  // namespace lk
