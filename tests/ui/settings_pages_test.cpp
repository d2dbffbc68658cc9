#include <gtest/gtest.h>

#include "shell/simulator.h"
#include "ui/graphics_page.h"
#include "ui/page_factory.h"

namespace lk {
namespace {

TEST(PageTable, BuildsThePageOfItsNumber) {
  const auto page = CreatePage(kGraphicsPage);
  EXPECT_NE(dynamic_cast<TGraphicsPage*>(page.get()), nullptr);
}

}  // namespace
}  // namespace lk
