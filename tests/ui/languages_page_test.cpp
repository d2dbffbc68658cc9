#include <gtest/gtest.h>

#include "shell/simulator.h"
#include "ui/languages_page.h"
#include "ui/page_factory.h"

namespace lk {
namespace {

TEST(PageTable, BuildsThePageOfItsNumber) {
  const auto page = CreatePage(kLanguagesPage);
  EXPECT_NE(dynamic_cast<TLanguagesPage*>(page.get()), nullptr);
}

}  // namespace
}  // namespace lk
