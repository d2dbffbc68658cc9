#include "platform/sdl/sdl_sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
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

bool SdlSound::Initialize() {
  if (initialized_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (log_) log_(kNoSoundDeviceLine);
    return false;
  }
  if (Mix_OpenAudio(kOutputRate, AUDIO_S16SYS, kOutputChannels, kChunkSamples) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (log_) log_(kNoSoundDeviceLine);
    return false;
  }
  Mix_QuerySpec(&deviceRate_, &deviceFormat_, &deviceChannels_);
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
  // The volume goes onto the channel before the sound starts, so no sample plays at the old one.
  Mix_Volume(channel, static_cast<int>(std::lround(VolumeToGain(volume) * MIX_MAX_VOLUME)));
  Mix_PlayChannel(channel, static_cast<const MixerBuffer&>(buffer).Chunk(), 0);
}

}  // namespace lk
