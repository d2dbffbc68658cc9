#include "storage/game_info.h"

#include <vector>

#include "base/log.h"
#include "storage/compact_reader.h"
#include "storage/file_system.h"
#include "storage/number_text.h"
#include "storage/text_rules.h"

namespace lk {

TGameInfo::TGameInfo(const std::string& fileName) : package_(std::make_unique<TZipFile>(fileName)) {
  std::vector<std::string> names;
  package_->ReadFileNames(names);
  const std::string* description = nullptr;
  for (const std::string& name : names) {
    if (UpperExtension(name) == ".CFG") {
      description = &name;
      break;
    }
  }
  if (description == nullptr) Log->Fatal("Cannot find config file in zip-file");

  TMemoryStream stream;
  TSimulatorFileSystem::LoadFile(*package_, *description, stream);
  TVeCompactReader reader(stream);
  reader.ReadShortString("Plugin", "");
  Name = reader.ReadShortString("Name", "");
  Model = reader.ReadShortString("Model", "");
  Series = reader.ReadShortString("Series", "");
  Manufacturer = reader.ReadShortString("Manufacturer", "");
  Year = reader.ReadShortString("Year", "");
  SimilarTo = reader.ReadShortString("SimilarTo", "");
  Photographer = reader.ReadShortString("Photographer", "");
  Programmer = reader.ReadShortString("Programmer", "");
}

int32_t ModelNumber(const std::string& model) {
  constexpr size_t NumberStart = 8;  // the ninth character
  if (model.size() <= NumberStart) return 0;
  return ParseDecimal(std::string_view(model).substr(NumberStart)).value_or(0);
}

}  // namespace lk
