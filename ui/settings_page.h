// The frame that the four settings pages share.
#pragma once

#include "shell/simulator_page.h"

namespace lk {

class TSettingsPage : public TSimulatorPage {};

}  // namespace lk
