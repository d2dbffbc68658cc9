// Page 12: the keys of the device's buttons.
#pragma once

#include "ui/settings_page.h"

namespace lk {

class TControlsPage : public TSettingsPage {};

}  // namespace lk
