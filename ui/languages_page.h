// Page 1: the language of the interface.
#pragma once

#include "shell/simulator_page.h"

namespace lk {

class TLanguagesPage : public TSimulatorPage {};

}  // namespace lk
