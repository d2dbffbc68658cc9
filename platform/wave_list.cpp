// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "platform/wave_list.h"

#include <utility>

namespace lk {

int32_t WaveList::Add(Wave wave, std::string label) {
  Item item;
  item.wave = std::move(wave);
  item.label = std::move(label);
  items_.push_back(std::move(item));
  // The new wave's index is its position in the list, counting from 0.
  return Count() - 1;
}

void WaveList::SetVolume(int32_t index, int32_t volume) {
  // Out-of-range indices are ignored here, while Volume uses at() and throws std::out_of_range for
  // them.
  if (index >= 0 && index < Count()) items_[static_cast<size_t>(index)].volume = volume;
}

int32_t WaveList::Volume(int32_t index) const { return items_.at(static_cast<size_t>(index)).volume; }

void WaveList::Play(int32_t index) {
  if (index < 0 || index >= Count() || !device_.Initialized()) return;
  Item& item = items_[static_cast<size_t>(index)];
  // The buffer is made on the first play and kept; a failed creation leaves it null, so the next
  // play tries again.
  if (!item.buffer) item.buffer = device_.CreateBuffer(item.wave, item.label);
  if (item.buffer) device_.Play(*item.buffer, item.volume);
}

}  // namespace lk
