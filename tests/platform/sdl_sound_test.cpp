// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The SDL sound device's mixed output, read back from SDL's disk audio driver: every volume plays at its exact
// gain 10^(volume / 2000), so each step of the sound page's slider is louder than the one below.
#include "platform/sdl/sdl_sound.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace lk {
namespace {

// A constant half of full scale: 16-bit mono at the device's rate, so the mixer neither filters nor resamples.
Wave HalfScaleWave(int32_t frames) {
  Wave wave;
  wave.sampleRate = 44100;
  wave.channels = 1;
  wave.bitsPerSample = 16;
  for (int32_t i = 0; i < frames; ++i) {
    wave.data.push_back(0x00);
    wave.data.push_back(0x40);  // 16384 little-endian
  }
  return wave;
}

// The values of the runs of equal non-zero samples, in order: one per play.
std::vector<float> Plateaus(const std::vector<float>& samples) {
  std::vector<float> plateaus;
  float previous = 0.0f;
  for (float sample : samples) {
    if (sample != 0.0f && sample != previous) plateaus.push_back(sample);
    previous = sample;
  }
  return plateaus;
}

TEST(SdlSoundOutput, EverySliderStepPlaysAtItsExactGain) {
  const std::filesystem::path output =
      std::filesystem::path(::testing::TempDir()) / "lumatik_sdl_sound_output.raw";
  std::filesystem::remove(output);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "1", 1);

  Uint16 outputFormat = 0;
  {
    std::vector<std::string> log;
    SdlSound device([&log](const std::string& line) { log.push_back(line); });
    ASSERT_TRUE(device.Initialize()) << (log.empty() ? "" : log.front());
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    ASSERT_NE(Mix_QuerySpec(&rate, &format, &channels), 0);
    ASSERT_TRUE(format == AUDIO_F32SYS || format == AUDIO_S16SYS) << format;
    ASSERT_EQ(channels, 2);
    outputFormat = format;
    const std::unique_ptr<SoundBuffer> buffer = device.CreateBuffer(HalfScaleWave(1000), "half");
    ASSERT_NE(buffer, nullptr);
    // The sound page's slider, 0 to 100, as the program turns it into hundredths of a decibel; one play at a
    // time, each over before the next starts.
    for (int32_t step = 0; step <= 100; ++step) {
      device.Play(*buffer, step * 100 - 10000);
      const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
      while (Mix_Playing(-1) != 0) {
        ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "the disk driver stopped at step " << step;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
  }

  std::ifstream file(output, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), {});
  // The left channel, in float whatever the device mixed in.
  std::vector<float> left;
  if (outputFormat == AUDIO_F32SYS) {
    left.resize(bytes.size() / (2 * sizeof(float)));
    for (size_t i = 0; i < left.size(); ++i) std::memcpy(&left[i], &bytes[i * 2 * sizeof(float)], sizeof(float));
  } else {
    left.resize(bytes.size() / (2 * sizeof(int16_t)));
    for (size_t i = 0; i < left.size(); ++i) {
      int16_t sample;
      std::memcpy(&sample, &bytes[i * 2 * sizeof(int16_t)], sizeof sample);
      left[i] = static_cast<float>(sample) / 32768.0f;
    }
  }
  const std::vector<float> plateaus = Plateaus(left);
  ASSERT_EQ(plateaus.size(), 101u);
  for (int32_t step = 0; step <= 100; ++step) {
    const double expected = 0.5 * std::pow(10.0, (step * 100.0 - 10000.0) / 2000.0);
    EXPECT_NEAR(plateaus[static_cast<size_t>(step)], expected, expected * 1e-5) << step;
    if (step > 0) {
      EXPECT_GT(plateaus[static_cast<size_t>(step)], plateaus[static_cast<size_t>(step - 1)]) << step;
    }
  }
  std::filesystem::remove(output);
}

}  // namespace
}  // namespace lk
