// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "platform/headless/headless_sound.h"

namespace lk {

namespace {

class RecordedBuffer : public SoundBuffer {
 public:
  explicit RecordedBuffer(std::string label) : label_(std::move(label)) {}
  const std::string& Label() const { return label_; }

 private:
  std::string label_;
};

// Playable needs a positive sample rate, one or two channels and 8 or 16 bits per sample; a 24-bit
// wave fails here.
bool Playable(const Wave& wave) {
  return wave.sampleRate > 0 && (wave.channels == 1 || wave.channels == 2) &&
         (wave.bitsPerSample == 8 || wave.bitsPerSample == 16);
}

}  // namespace

bool HeadlessSound::Initialize() {
  if (initialized_) return true;
  // Without a device initialized_ stays false, so each later call logs the line again and fails
  // again; the log callback may be empty, hence the check.
  if (!available_) {
    if (log_) log_(kNoSoundDeviceLine);
    return false;
  }
  initialized_ = true;
  return true;
}

std::unique_ptr<SoundBuffer> HeadlessSound::CreateBuffer(const Wave& wave, const std::string& label) {
  // Null before Initialize has succeeded, or for a wave that Playable rejects.
  if (!initialized_ || !Playable(wave)) return nullptr;
  return std::make_unique<RecordedBuffer>(label);
}

void HeadlessSound::Play(const SoundBuffer& buffer, int32_t volume) {
  if (!initialized_) return;
  // The buffer must come from this device's CreateBuffer, as its label is read through a
  // RecordedBuffer cast; plays are kept in call order.
  plays_.push_back(SoundPlay{static_cast<const RecordedBuffer&>(buffer).Label(), volume});
}

}  // namespace lk
