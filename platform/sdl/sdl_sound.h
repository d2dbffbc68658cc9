// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The SDL sound device: SDL2_mixer mixing in float, one mixer channel per play. The volume's exact gain is applied
// to the channel's samples (the mixer's own 128 volume steps would silence the lower half of the range).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/sound.h"

namespace lk {

class SdlSound : public SoundDevice {
 public:
  explicit SdlSound(std::function<void(const std::string&)> log);
  // Every buffer must be gone by then (the wave lists are released before the device).
  ~SdlSound() override;
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  bool Initialize() override;
  bool Initialized() const override { return initialized_; }
  std::unique_ptr<SoundBuffer> CreateBuffer(const Wave& wave, const std::string& label) override;
  void Play(const SoundBuffer& buffer, int32_t volume) override;

  // The gains of the mixer channels; defined with the mixer effect that reads them.
  struct ChannelGains;

 private:
  std::function<void(const std::string&)> log_;
  // The gain of every mixer channel's current play, read in the mixer's thread.
  std::unique_ptr<ChannelGains> gains_;
  bool initialized_ = false;
  int deviceRate_ = 0;
  uint16_t deviceFormat_ = 0;
  int deviceChannels_ = 0;
};

}  // namespace lk
