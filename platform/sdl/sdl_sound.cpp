// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "platform/sdl/sdl_sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <vector>

namespace lk {

namespace {

constexpr int kOutputRate = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkSamples = 1024;  // about 23 ms of latency
constexpr int kFirstChannels = 16;
constexpr int kMostChannels = 64;
// A converted sound larger than this is refused rather than allocated.
constexpr size_t kMostConvertedBytes = 256u << 20;

class MixerBuffer : public SoundBuffer {
 public:
  MixerBuffer(std::vector<uint8_t> samples, std::string label)
      : samples_(std::move(samples)), label_(std::move(label)) {
    chunk_ = Mix_QuickLoad_RAW(samples_.data(), static_cast<Uint32>(samples_.size()));
  }
  // Freeing a chunk stops every channel that still plays it, before its samples go.
  ~MixerBuffer() override {
    if (chunk_) Mix_FreeChunk(chunk_);
  }
  MixerBuffer(const MixerBuffer&) = delete;
  MixerBuffer& operator=(const MixerBuffer&) = delete;

  Mix_Chunk* Chunk() const { return chunk_; }

 private:
  std::vector<uint8_t> samples_;
  std::string label_;
  Mix_Chunk* chunk_ = nullptr;
};

int FreeChannel() {
  const int count = Mix_AllocateChannels(-1);
  for (int channel = 0; channel < count; ++channel) {
    if (!Mix_Playing(channel)) return channel;
  }
  if (count >= kMostChannels) return -1;
  Mix_AllocateChannels(count + kFirstChannels);
  return count;
}

}  // namespace

struct SdlSound::ChannelGains {
  SDL_AudioFormat format = 0;
  std::array<std::atomic<float>, kMostChannels> gain{};
};

namespace {

// The mixer effect of a channel: its samples times the gain of its play, in the mixer's thread.
void ApplyGain(int channel, void* stream, int length, void* data) {
  const auto& gains = *static_cast<const SdlSound::ChannelGains*>(data);
  if (channel < 0 || channel >= kMostChannels || length <= 0) return;
  const float gain = gains.gain[static_cast<size_t>(channel)].load(std::memory_order_relaxed);
  auto* bytes = static_cast<uint8_t*>(stream);
  if (gains.format == AUDIO_F32SYS) {
    for (size_t at = 0; at + sizeof(float) <= static_cast<size_t>(length); at += sizeof(float)) {
      float sample;
      std::memcpy(&sample, bytes + at, sizeof sample);
      sample *= gain;
      std::memcpy(bytes + at, &sample, sizeof sample);
    }
  } else if (gains.format == AUDIO_S16SYS) {
    for (size_t at = 0; at + sizeof(int16_t) <= static_cast<size_t>(length); at += sizeof(int16_t)) {
      int16_t sample;
      std::memcpy(&sample, bytes + at, sizeof sample);
      sample = static_cast<int16_t>(std::clamp(std::lround(sample * gain), -32768L, 32767L));
      std::memcpy(bytes + at, &sample, sizeof sample);
    }
  }
}

}  // namespace

SdlSound::SdlSound(std::function<void(const std::string&)> log)
    : log_(std::move(log)), gains_(std::make_unique<ChannelGains>()) {}

bool SdlSound::Initialize() {
  if (initialized_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (log_) log_(kNoSoundDeviceLine);
    return false;
  }
  // Float samples keep the quietest volumes apart: at -99 dB a 16-bit sample is no more than rounding.
  if (Mix_OpenAudio(kOutputRate, AUDIO_F32SYS, kOutputChannels, kChunkSamples) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (log_) log_(kNoSoundDeviceLine);
    return false;
  }
  Mix_QuerySpec(&deviceRate_, &deviceFormat_, &deviceChannels_);
  gains_->format = deviceFormat_;
  Mix_AllocateChannels(kFirstChannels);
  initialized_ = true;
  return true;
}

SdlSound::~SdlSound() {
  if (!initialized_) return;
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<SoundBuffer> SdlSound::CreateBuffer(const Wave& wave, const std::string& label) {
  if (!initialized_ || wave.sampleRate <= 0 || (wave.channels != 1 && wave.channels != 2) ||
      (wave.bitsPerSample != 8 && wave.bitsPerSample != 16)) {
    return nullptr;
  }
  const size_t frameBytes = static_cast<size_t>(wave.channels) * static_cast<size_t>(wave.bitsPerSample / 8);
  const size_t length = wave.data.size() / frameBytes * frameBytes;  // a torn last frame is dropped
  if (length == 0) return nullptr;

  SDL_AudioCVT convert{};
  const SDL_AudioFormat format = wave.bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
  if (SDL_BuildAudioCVT(&convert, format, static_cast<Uint8>(wave.channels), wave.sampleRate, deviceFormat_,
                        static_cast<Uint8>(deviceChannels_), deviceRate_) < 0) {
    return nullptr;
  }
  const size_t multiple = static_cast<size_t>(std::max(convert.len_mult, 1));
  if (length > kMostConvertedBytes / multiple) return nullptr;
  std::vector<uint8_t> samples(length * multiple);
  std::copy(wave.data.begin(), wave.data.begin() + static_cast<ptrdiff_t>(length), samples.begin());
  if (convert.needed) {
    convert.buf = samples.data();
    convert.len = static_cast<int>(length);
    if (SDL_ConvertAudio(&convert) != 0) return nullptr;
    samples.resize(static_cast<size_t>(convert.len_cvt));
  } else {
    samples.resize(length);
  }
  auto buffer = std::make_unique<MixerBuffer>(std::move(samples), label);
  if (!buffer->Chunk()) return nullptr;
  return buffer;
}

void SdlSound::Play(const SoundBuffer& buffer, int32_t volume) {
  if (!initialized_) return;
  const int channel = FreeChannel();
  if (channel < 0) return;
  // The gain goes onto the channel before the sound starts, so no sample plays at the old one. The mixer drops
  // a channel's effects when its play ends.
  const float gain = static_cast<float>(VolumeToGain(volume));
  gains_->gain[static_cast<size_t>(channel)].store(gain, std::memory_order_relaxed);
  Mix_Volume(channel, MIX_MAX_VOLUME);
  Mix_UnregisterAllEffects(channel);
  if (Mix_RegisterEffect(channel, ApplyGain, nullptr, gains_.get()) == 0) return;
  Mix_PlayChannel(channel, static_cast<const MixerBuffer&>(buffer).Chunk(), 0);
}

}  // namespace lk
