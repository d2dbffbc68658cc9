// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "storage/game_info.h"

#include "base/log.h"
#include "storage/number_text.h"
#include "storage/resource_limits.h"

namespace lk {

TGameInfo::TGameInfo(const std::string& fileName) : package_(std::make_unique<TZipFile>(fileName)) {
  const std::optional<std::string> member = FindDescriptionMember(package_->FileNames());
  if (!member)
    throw GameWithoutDescription("Cannot find config file in zip-file", fileName,
                                 "it has no game description (no .cfg member)");
  // Framed in the log as the file system's loader frames it, but a failure is the caller's to judge.
  Log->BeginBlock("Open file " + *member);
  TMemoryStream stream;
  try {
    package_->ExtractFile(*member, stream, MaxMemberSizeOf(*member));
  } catch (const std::exception&) {
    Log->EndBlock();
    throw;
  }
  stream.Seek(0);
  Log->EndBlock();
  // The rest is read when the game starts: a package damaged after the texts is still listed.
  static_cast<DescriptionHead&>(*this) = DescriptionReader(stream).ReadHead();
}

int32_t ModelNumber(const std::string& model) {
  constexpr size_t NumberStart = 8;  // the ninth character
  if (model.size() <= NumberStart) return 0;
  return ParseDecimal(std::string_view(model).substr(NumberStart)).value_or(0);
}

}  // namespace lk
