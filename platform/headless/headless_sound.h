// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The headless sound device: plays nothing and keeps a record of every play.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/sound.h"

namespace lk {

struct SoundPlay {
  std::string label;  // the wave list item's label
  int32_t volume = 0;
  bool operator==(const SoundPlay&) const = default;
};

class HeadlessSound : public SoundDevice {
 public:
  // `available`: whether a device "exists"; `log` receives the line written when it does not.
  HeadlessSound(bool available, std::function<void(const std::string&)> log)
      : available_(available), log_(std::move(log)) {}

  bool Initialize() override;
  bool Initialized() const override { return initialized_; }
  std::unique_ptr<SoundBuffer> CreateBuffer(const Wave& wave, const std::string& label) override;
  void Play(const SoundBuffer& buffer, int32_t volume) override;

  const std::vector<SoundPlay>& Plays() const { return plays_; }
  void ClearPlays() { plays_.clear(); }

 private:
  bool available_;
  bool initialized_ = false;
  std::function<void(const std::string&)> log_;
  std::vector<SoundPlay> plays_;
};

}  // namespace lk
