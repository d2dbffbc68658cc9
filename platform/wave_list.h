// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// A list of sounds on the sound device, addressed by index, each with its own volume.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sound.h"
#include "platform/wave.h"

namespace lk {

class WaveList {
 public:
  explicit WaveList(SoundDevice& device) : device_(device) {}

  void Clear() { items_.clear(); }
  // Adds an item holding the wave and answers its index; `label` names it in records (the member name).
  int32_t Add(Wave wave, std::string label = {});
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }

  // Hundredths of a decibel, 0 full, -10000 silent. An index outside the list is ignored.
  void SetVolume(int32_t index, int32_t volume);
  int32_t Volume(int32_t index) const;
  const Wave& WaveAt(int32_t index) const { return items_.at(static_cast<size_t>(index)).wave; }

  // Plays item `index` at its volume without waiting. Nothing happens while the device is not initialized,
  // for an index outside the list, or for a wave the device cannot use.
  void Play(int32_t index);

 private:
  struct Item {
    Wave wave;
    std::string label;
    int32_t volume = kFullVolume;
    std::unique_ptr<SoundBuffer> buffer;  // prepared at the first play
  };

  SoundDevice& device_;
  std::vector<Item> items_;
};

}  // namespace lk
