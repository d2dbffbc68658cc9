// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The keys of the device's buttons, one row per shortcut setting: the setting, its name in the settings file,
// the string key of its caption (controls page, key legend) and the bit of the module's button mask it sets.
// The settings file, the controls page's lines and the game page's mask all follow this table.
#pragma once

#include <array>
#include <cstdint>

#include "config/configuration.h"
#include "config/shortcut.h"
#include "modules/contract/module_contract.h"

namespace lk {

struct DeviceKey {
  TShortCut TSimulatorConfiguration::*setting;
  const char* fileKey;
  const char* captionKey;
  uint32_t button;  // 0: no game reads this key, the game page gives it no bit
};

// In the order of the settings file (the names never change: they are what a stored file holds).
inline constexpr std::array<DeviceKey, 15> DeviceKeys{{
    {&TSimulatorConfiguration::GameAShortCut, "GameAShortCut", "SGameA", LUMATIK_BUTTON_GAME_A},
    {&TSimulatorConfiguration::GameBShortCut, "GameBShortCut", "SGameB", LUMATIK_BUTTON_GAME_B},
    {&TSimulatorConfiguration::TimeShortCut, "TimeShortCut", "STime", LUMATIK_BUTTON_TIME},
    {&TSimulatorConfiguration::AlarmShortCut, "AlarmShortCut", "SAlarm", LUMATIK_BUTTON_ALARM},
    {&TSimulatorConfiguration::ResetShortCut, "ResetShortCut", "SReset", LUMATIK_BUTTON_RESET},
    {&TSimulatorConfiguration::LeftShortCut, "LeftShortCut", "SLeft", LUMATIK_BUTTON_LEFT},
    {&TSimulatorConfiguration::RightShortCut, "RightShortCut", "SRight", LUMATIK_BUTTON_RIGHT},
    {&TSimulatorConfiguration::UpLeftShortCut, "UpLeftShortCut", "SUpLeft", LUMATIK_BUTTON_UP_LEFT},
    {&TSimulatorConfiguration::UpRightShortCut, "UpRightShortCut", "SUpRight", LUMATIK_BUTTON_UP_RIGHT},
    {&TSimulatorConfiguration::DownLeftShortCut, "DownLeftShortCut", "SDownLeft", LUMATIK_BUTTON_DOWN_LEFT},
    {&TSimulatorConfiguration::DownRightShortCut, "DownRightShortCut", "SDownRight", LUMATIK_BUTTON_DOWN_RIGHT},
    {&TSimulatorConfiguration::GameABShortCut, "GameABShortCut", "SGameAB", 0},
    {&TSimulatorConfiguration::UpShortCut, "UpShortCut", "SUp", 0},
    {&TSimulatorConfiguration::DownShortCut, "DownShortCut", "SDown", 0},
    {&TSimulatorConfiguration::FireShortCut, "FireShortCut", "SFire", 0},
}};

}  // namespace lk
