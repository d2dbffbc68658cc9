// The SDL sound device: SDL2_mixer, one mixer channel per play, the volume set on the channel.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/sound.h"

namespace lk {

class SdlSound : public SoundDevice {
 public:
  explicit SdlSound(std::function<void(const std::string&)> log) : log_(std::move(log)) {}
  // Every buffer must be gone by then (the wave lists are released before the device).
  ~SdlSound() override;
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  bool Initialize() override;
  bool Initialized() const override { return initialized_; }
  std::unique_ptr<SoundBuffer> CreateBuffer(const Wave& wave, const std::string& label) override;
  void Play(const SoundBuffer& buffer, int32_t volume) override;

 private:
  std::function<void(const std::string&)> log_;
  bool initialized_ = false;
  int deviceRate_ = 0;
  uint16_t deviceFormat_ = 0;
  int deviceChannels_ = 0;
};

}  // namespace lk
