// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The sound device: plays decoded waves at a volume in hundredths of a decibel, each play on its own mixer
// channel so that a sound overlaps itself.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/wave.h"

namespace lk {

// Volumes run from 0 (full) down to -10000 (silent), in hundredths of a decibel.
inline constexpr int32_t kFullVolume = 0;
inline constexpr int32_t kSilentVolume = -10000;

// The linear gain of a volume: 10^(volume / 2000), with the volume clamped into [-10000, 0] first.
double VolumeToGain(int32_t volume);

// The log line written when no sound device can be used.
inline constexpr const char* kNoSoundDeviceLine = "Cannot initialize DirectSound. Game will start without sounds";

// A wave prepared for the device (converted to its sample format). Played many times, even at once.
class SoundBuffer {
 public:
  virtual ~SoundBuffer() = default;
};

class SoundDevice {
 public:
  virtual ~SoundDevice() = default;

  // Opens the output. Where there is none it writes kNoSoundDeviceLine through the platform's log sink and
  // answers false; every later play is then silent.
  virtual bool Initialize() = 0;
  virtual bool Initialized() const = 0;

  // Null when the device is not initialized or the wave's format is unusable. `label` names the sound in
  // records and diagnostics (the member name, for instance).
  virtual std::unique_ptr<SoundBuffer> CreateBuffer(const Wave& wave, const std::string& label) = 0;

  // Starts the buffer on a free channel at that volume and returns at once; a sound that finds no free
  // channel is dropped.
  virtual void Play(const SoundBuffer& buffer, int32_t volume) = 0;
};

}  // namespace lk
