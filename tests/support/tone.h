// Sounds made on the spot, and measures of what the mixer recorded.
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace hm {

// A mono WAV file of a 400 Hz tone that holds each of `levels` for `secondsEach`.
inline std::string ToneFile(float secondsEach, const std::vector<float>& levels = {0.5f}) {
  constexpr uint32_t kRate = 48000;
  const uint32_t framesEach = std::lround(secondsEach * kRate);
  const uint32_t frames = framesEach * levels.size();
  std::string file;
  const auto put = [&file](auto... values) {
    (file.append(reinterpret_cast<const char*>(&values), sizeof values), ...);
  };
  file += "RIFF";
  put(36 + frames * 2);
  file += "WAVEfmt ";
  put(16, uint16_t{1}, uint16_t{1}, kRate, kRate * 2, uint16_t{2}, uint16_t{16});
  file += "data";
  put(frames * 2);
  for (uint32_t i = 0; i < frames; ++i) {
    put(static_cast<int16_t>(32767 * levels[i / framesEach] *
                             std::cos(2 * std::numbers::pi * 400 * i / kRate)));
  }
  return file;
}

inline std::shared_ptr<AudioClip> Tone(float secondsEach, const std::vector<float>& levels = {0.5f}) {
  return AudioClip::Decode({"Tone", "Tone.wav", ToneFile(secondsEach, levels)});
}

// Of the left (0) or right (1) channel.
inline float Peak(std::span<const float> stereo, int channel = 0) {
  float peak = 0;
  for (size_t i = channel; i < stereo.size(); i += 2) peak = std::max(peak, std::abs(stereo[i]));
  return peak;
}

}  // namespace hm
