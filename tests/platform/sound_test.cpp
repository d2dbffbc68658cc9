// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "platform/sound.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_sound.h"
#include "platform/wave_list.h"

namespace lk {
namespace {

// Gain is 10^(volume / 2000), with the volume clamped to -10000..0 first: -1000 gives 10^-0.5 =
// 0.316..., 500 clamps to 0 for a gain of 1, and -20000 clamps to -10000 for 1e-5.
TEST(VolumeToGain, IsTenToTheVolumeOverTwoThousand) {
  struct Case {
    int32_t volume;
    double gain;
  };
  const Case cases[] = {
      {0, 1.0}, {-2000, 0.1}, {-6000, 0.001}, {-10000, 1e-5}, {-1000, 0.31622776601683794},
      // Outside the range the volume is clamped first.
      {500, 1.0}, {-20000, 1e-5},
  };
  for (const Case& c : cases) {
    // The allowed error is one part in a billion of the expected gain.
    EXPECT_NEAR(VolumeToGain(c.volume), c.gain, c.gain * 1e-9) << c.volume;
  }
}

// One hundred 8-bit mono samples at 128, the midpoint of unsigned 8-bit audio.
Wave ShortWave() {
  Wave wave;
  wave.sampleRate = 11025;
  wave.channels = 1;
  wave.bitsPerSample = 8;
  wave.data = std::vector<uint8_t>(100, 128);
  return wave;
}

TEST(WaveListPlay, EachPlayReachesTheDeviceWithTheItemsVolume) {
  // The first argument decides whether Initialize succeeds; the device records each play as a name
  // and a volume.
  HeadlessSound device(true, nullptr);
  ASSERT_TRUE(device.Initialize());
  WaveList list(device);
  const int32_t click = list.Add(ShortWave(), "Sounds/Click.wav");
  const int32_t select = list.Add(ShortWave(), "Sounds/Select.wav");
  list.SetVolume(click, -2500);
  list.Play(click);
  list.Play(click);  // overlaps itself
  list.Play(select);
  // Index 7 was never added, so the device receives no play for it.
  list.Play(7);  // no such item
  const std::vector<SoundPlay> expected{
      {"Sounds/Click.wav", -2500}, {"Sounds/Click.wav", -2500}, {"Sounds/Select.wav", kFullVolume}};
  EXPECT_EQ(device.Plays(), expected);
}

TEST(WaveListPlay, UnusableWaveIsSilent) {
  HeadlessSound device(true, nullptr);
  ASSERT_TRUE(device.Initialize());
  WaveList list(device);
  Wave broken = ShortWave();
  // With 12 bits per sample the wave is added and played, yet the device sees no play.
  broken.bitsPerSample = 12;
  list.Play(list.Add(broken, "broken"));
  EXPECT_TRUE(device.Plays().empty());
}

TEST(WaveListPlay, WithoutADeviceOneLineIsLoggedAndNothingPlays) {
  std::vector<std::string> log;
  HeadlessSound device(false, [&log](const std::string& line) { log.push_back(line); });
  EXPECT_FALSE(device.Initialize());
  // A failing Initialize logs exactly this one line.
  EXPECT_EQ(log, std::vector<std::string>{"Cannot initialize DirectSound. Game will start without sounds"});
  WaveList list(device);
  list.Play(list.Add(ShortWave(), "Sounds/Click.wav"));
  EXPECT_TRUE(device.Plays().empty());
}

}  // namespace
}  // namespace lk
