// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The program's pages by number, for TSimulator's constructor: Simulator = std::make_unique<TSimulator>(CreatePage).
#pragma once

#include <cstdint>
#include <memory>

#include "shell/simulator_page.h"

namespace lk {

// Page `index` (kIntroPage ... kAdvancedPage of shell/simulator.h); null for a page not in this build.
std::unique_ptr<TSimulatorPage> CreatePage(int32_t index);

}  // namespace lk
