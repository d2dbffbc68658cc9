#include "ui/page_factory.h"

#include "shell/simulator.h"
#include "ui/icons_menu_page.h"
#include "ui/intro_page.h"

namespace lk {

std::unique_ptr<TSimulatorPage> CreatePage(int32_t index) {
  switch (index) {
    case kIntroPage:
      return std::make_unique<TIntroPage>();
    case kIconsMenuPage:
      return std::make_unique<TIconsMenuPage>();
    default:
      return nullptr;
  }
}

}  // namespace lk
