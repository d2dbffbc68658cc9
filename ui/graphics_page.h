// Page 10: the display mode.
#pragma once

#include "ui/settings_page.h"

namespace lk {

class TGraphicsPage : public TSettingsPage {};

}  // namespace lk
