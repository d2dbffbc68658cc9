// Page 13: seven switches.
#pragma once

#include "ui/settings_page.h"

namespace lk {

class TAdvancedPage : public TSettingsPage {};

}  // namespace lk
