// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "tools/lkpack/tone.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <string>

namespace lk {
namespace {

// The fade length; at 22050 Hz it is 22050 * 2 / 1000 = 44 samples after truncation.
constexpr int32_t RampMilliseconds = 2;
constexpr int32_t MaxToneMilliseconds = 60000;

int32_t ParseNumber(std::string_view text, std::string_view whole) {
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Rejects empty text, trailing characters as in "12a" and negatives such as "-5"; from_chars
  // also fails on values beyond int32_t.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0)
    throw std::invalid_argument("Tones \"" + std::string(whole) + "\": \"" + std::string(text) +
                                "\" is not a whole number");
  return value;
}

void AppendSample(Wave& wave, int16_t sample) {
  // Little-endian 16-bit, low byte first, as WAVE PCM stores it.
  wave.data.push_back(static_cast<uint8_t>(sample & 0xFF));
  wave.data.push_back(static_cast<uint8_t>((sample >> 8) & 0xFF));
}

}  // namespace

Wave MakeTones(std::string_view tones, int32_t volume) {
  Wave wave;
  wave.sampleRate = ToneSampleRate;
  wave.channels = 1;
  wave.bitsPerSample = 16;
  // Volume outside 0 to 100 is clamped; for example 50 gives an amplitude of 16383.5.
  const double amplitude = 32767.0 * std::clamp(volume, 0, 100) / 100.0;
  const int32_t ramp = ToneSampleRate * RampMilliseconds / 1000;

  size_t start = 0;
  while (start < tones.size()) {
    // The last pair needs no ';'. A trailing ';' just ends the loop, but an empty pair between two
    // ';' has no ':' and throws.
    size_t end = tones.find(';', start);
    if (end == std::string_view::npos) end = tones.size();
    const std::string_view pair = tones.substr(start, end - start);
    const size_t colon = pair.find(':');
    if (colon == std::string_view::npos)
      throw std::invalid_argument("Tones \"" + std::string(tones) + "\": \"" + std::string(pair) +
                                  "\" is not frequency:milliseconds");
    const int32_t frequency = ParseNumber(pair.substr(0, colon), tones);
    const int32_t milliseconds = ParseNumber(pair.substr(colon + 1), tones);
    // Frequencies above half the sample rate, 11025 Hz, cannot be represented, and tones are
    // capped at 60 seconds.
    if (milliseconds > MaxToneMilliseconds || frequency > ToneSampleRate / 2)
      throw std::invalid_argument("Tones \"" + std::string(tones) + "\": \"" + std::string(pair) + "\" is out of range");
    // The 64-bit product cannot overflow; for example 100 ms gives 22050 * 100 / 1000 = 2205
    // samples.
    const int32_t count = static_cast<int32_t>(int64_t{ToneSampleRate} * milliseconds / 1000);
    for (int32_t i = 0; i < count; ++i) {
      double level = 0;
      // 0 Hz leaves the level at 0, a silence of the given length. At 441 Hz, i * 882 / 22050 = i
      // / 25, so the sign flips every 25 samples, a period of 50 samples.
      if (frequency > 0) {
        // The square's half period in samples, counted exactly so the pitch does not drift.
        const bool high = (int64_t{i} * frequency * 2 / ToneSampleRate) % 2 == 0;
        // The fade rises over the first ramp samples and falls over the last; a tone shorter than
        // 88 samples never reaches full amplitude.
        const double fade = std::min({1.0, (i + 1.0) / ramp, (count - i) / static_cast<double>(ramp)});
        level = (high ? amplitude : -amplitude) * fade;
      }
      AppendSample(wave, static_cast<int16_t>(level));
    }
    start = end + 1;
  }
  // For example "" or "440:0" gives no samples.
  if (wave.data.empty()) throw std::invalid_argument("Tones \"" + std::string(tones) + "\" make no sound");
  return wave;
}

}  // namespace lk
