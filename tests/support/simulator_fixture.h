// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// A page manager on the headless platform, wired as the main window wires it: display, mouse, shared image and
// wave lists, settings. Pages come from the test's own factory.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/configuration.h"
#include "platform/bitmap.h"
#include "platform/headless/headless_platform.h"
#include "platform/image_list.h"
#include "platform/wave_list.h"
#include "shell/picture_table.h"
#include "shell/simulator.h"

namespace lk::test {

class SimulatorFixture {
 public:
  SimulatorFixture(int32_t width, int32_t height, const PageFactory& pages = {}) {
    DisplaySettings settings;
    settings.mode = DisplayMode{width, height, 32};
    settings.fullscreen = false;
    platform.GetDisplay().Open(settings);
    platform.GetSound().Initialize();
    Configuration = std::make_unique<TSimulatorConfiguration>();
    Simulator = std::make_unique<TSimulator>(pages);
    Simulator->DXDraw = &platform.GetDisplay();
    Simulator->Mouse = &platform.GetInput();
    Simulator->Images = &images;
    Simulator->DXSound = &platform.GetSound();
    Simulator->Sounds = &sounds;
    const Wave click{22050, 1, 8, std::vector<uint8_t>(64, 128)};
    SoundSelect = sounds.Add(click, "Sounds/Select.wav");
    SoundClick = sounds.Add(click, "Sounds/Click.wav");
  }

  ~SimulatorFixture() {
    Simulator.reset();
    Configuration.reset();
    for (TImageInfo& row : ImageInfos) *row.IndexRef = -1;
    SoundSelect = SoundClick = -1;
  }

  SimulatorFixture(const SimulatorFixture&) = delete;
  SimulatorFixture& operator=(const SimulatorFixture&) = delete;

  // Loads a picture as the main window does: an item with the screen rectangle of the layout rectangle, the
  // picture given at that size by the caller.
  int32_t AddPicture(int32_t left, int32_t top, int32_t width, int32_t height, Bitmap picture,
                     bool transparent = false, uint32_t transparentColour = 0) {
    const int32_t index = Simulator->AddImage(left, top, width, height);
    images.SetPicture(index, std::move(picture), transparent, transparentColour);
    return index;
  }

  // The mouse goes there (and the events are handed to nobody).
  void PlaceMouse(int32_t x, int32_t y) {
    platform.MoveMouse(x, y);
    EventHandler nobody;
    platform.ProcessEvents(nobody);
  }

  Surface& Back() { return platform.GetDisplay().BackSurface(); }
  std::vector<std::string> PlayedLabels() {
    std::vector<std::string> labels;
    for (const SoundPlay& play : platform.GetHeadlessSound().Plays()) {
      labels.push_back(play.label);
    }
    return labels;
  }

  HeadlessPlatform platform;
  ImageList images;
  WaveList sounds{platform.GetSound()};
};

}  // namespace lk::test
