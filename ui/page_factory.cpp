#include "ui/page_factory.h"

#include "shell/simulator.h"
#include "ui/intro_page.h"

namespace lk {

std::unique_ptr<TSimulatorPage> CreatePage(int32_t index) {
  switch (index) {
    case kIntroPage:
      return std::make_unique<TIntroPage>();
    default:
      return nullptr;
  }
}

}  // namespace lk
