#include "storage/game_info.h"

#include "storage/number_text.h"

namespace lk {

TGameInfo::TGameInfo(const std::string& fileName) : package_(std::make_unique<TZipFile>(fileName)) {
  TMemoryStream stream;
  LoadDescriptionMember(*package_, stream);
  // The rest is read when the game starts: a package damaged after the texts is still listed.
  static_cast<DescriptionHead&>(*this) = DescriptionReader(stream).ReadHead();
}

int32_t ModelNumber(const std::string& model) {
  constexpr size_t NumberStart = 8;  // the ninth character
  if (model.size() <= NumberStart) return 0;
  return ParseDecimal(std::string_view(model).substr(NumberStart)).value_or(0);
}

}  // namespace lk
