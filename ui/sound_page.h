// Page 11: the volume and which sounds play.
#pragma once

#include "ui/settings_page.h"

namespace lk {

class TSoundPage : public TSettingsPage {};

}  // namespace lk
