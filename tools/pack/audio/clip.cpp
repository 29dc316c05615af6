#include "pack/audio/clip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <numeric>
#include <stdexcept>

#include "engine/core/strings.h"
#include "pack/process.h"

namespace hm::pack {
namespace {

constexpr float kHeadroomForEffects = 0.125f;
constexpr float kHighestPeak = 0.84f;  // Decoded Vorbis overshoots a little.
constexpr float kInaudible = 0.001f;   // Of the peak.

float Gain(float decibels) { return std::pow(10.0f, decibels / 20); }

float Peak(const Clip& clip) {
  float peak = 0;
  for (const float sample : clip.samples) peak = std::max(peak, std::abs(sample));
  if (peak == 0) throw std::runtime_error("it makes no sound");
  return peak;
}

void Amplify(Clip& clip, float gain) {
  for (float& sample : clip.samples) sample *= gain;
}

// -R makes noise and the Ogg stream's serial number the same on every run.
std::string Sox(const Clip& clip, const std::string& input, const std::string& output,
                std::string_view effects) {
  const std::string format =
      " -r " + std::to_string(clip.rate) + " -c " + std::to_string(clip.channels) + ' ';
  const std::string line = "sox -R" + format + input + format + output + ' ' + std::string(effects);
  const std::vector<std::string_view> words = Words(line);
  return RunProgram({words.begin(), words.end()}, clip.Bytes());
}

// The weighted mean power of each tenth of a second.
std::vector<double> PowerByTenths(const Clip& clip) {
  const auto smoothing = [&](double hertz) {
    return 1 - std::exp(-2 * std::numbers::pi * hertz / clip.rate);
  };
  const double rumbleSmoothing = smoothing(60), bodySmoothing = smoothing(2000), trebleBoost = 0.75;
  const size_t tenth = clip.FramesIn(0.1);
  std::vector<double> powers(clip.Frames() / tenth + 1);
  for (int channel = 0; channel < clip.channels; ++channel) {
    double rumble = 0, body = 0;
    for (size_t frame = 0; frame < clip.Frames(); ++frame) {
      const double sample = clip.samples[frame * clip.channels + channel];
      rumble += (sample - rumble) * rumbleSmoothing;
      body += (sample - body) * bodySmoothing;
      const double weighted = sample - rumble + (sample - body) * trebleBoost;
      powers[frame / tenth] += weighted * weighted / static_cast<double>(tenth);
    }
  }
  return powers;
}

double MeanAbove(const std::vector<double>& values, double gate) {
  double sum = 0, count = 0;
  for (const double value : values) {
    if (value <= gate) continue;
    sum += value;
    ++count;
  }
  if (count == 0) throw std::runtime_error("it makes no sound");
  return sum / count;
}

}  // namespace

std::string_view Clip::Bytes() const {
  return {reinterpret_cast<const char*>(samples.data()), samples.size() * sizeof(float)};
}

void Clip::SetBytes(std::string_view bytes) {
  samples.resize(bytes.size() / sizeof(float));
  if (!samples.empty()) std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
}

void Add(Clip& mix, const Clip& clip, const Placement& placement) {
  const size_t start = mix.FramesIn(placement.seconds), channels = mix.channels;
  const auto frames = static_cast<size_t>(static_cast<double>(clip.Frames()) / placement.speed);
  mix.samples.resize(std::max(mix.Frames(), start + frames) * channels);
  for (size_t channel = 0; channel < channels; ++channel) {
    const float side = channels == 1 ? 0 : channel == 0 ? -placement.pan : placement.pan;
    const float gain = Gain(placement.decibels) * std::sqrt(1 + side);
    for (size_t frame = 0; frame < frames; ++frame) {
      const double position = static_cast<double>(frame) * placement.speed;
      const size_t before = static_cast<size_t>(position), after = std::min(before + 1, clip.Frames() - 1);
      const float from = clip.samples[before * channels + channel],
                  to = clip.samples[after * channels + channel];
      const auto between = static_cast<float>(position - static_cast<double>(before));
      mix.samples[(start + frame) * channels + channel] += gain * (from + (to - from) * between);
    }
  }
}

Clip Synthesize(std::string_view arguments, int channels) {
  Clip clip{channels};
  clip.SetBytes(Sox(clip, "-n", "-t f32 -", "synth " + std::string(arguments)));
  return clip;
}

Clip Treated(Clip clip, std::string_view effects) {
  if (effects.empty()) return clip;
  SetPeak(clip, kHeadroomForEffects);
  clip.SetBytes(Sox(clip, "-t f32 -", "-t f32 -", effects));
  return clip;
}

void Loop(Clip& clip, double seconds) {
  const size_t length = clip.FramesIn(seconds) * clip.channels;
  if (length == 0) throw std::runtime_error("a loop cannot be empty");
  for (size_t i = length; i < clip.samples.size(); ++i) clip.samples[i % length] += clip.samples[i];
  clip.samples.resize(length);
}

void TrimTail(Clip& clip) {
  const float floor = Peak(clip) * kInaudible;
  const auto last = std::find_if(clip.samples.rbegin(), clip.samples.rend(),
                                 [&](float sample) { return std::abs(sample) > floor; });
  const size_t frames = (clip.samples.rend() - last + clip.channels - 1) / clip.channels;
  clip.samples.resize(frames * clip.channels);
}

float Loudness(const Clip& clip) {
  std::vector<double> blocks = PowerByTenths(clip);
  constexpr size_t kTenthsInBlock = 4;
  blocks.resize(std::max(blocks.size(), kTenthsInBlock));
  for (auto block = blocks.begin(); block + kTenthsInBlock <= blocks.end(); ++block) {
    *block = std::accumulate(block, block + kTenthsInBlock, 0.0) / kTenthsInBlock;
  }
  blocks.resize(blocks.size() - kTenthsInBlock + 1);
  const double audible = MeanAbove(blocks, *std::max_element(blocks.begin(), blocks.end()) / 1e5);
  return static_cast<float>(10 * std::log10(MeanAbove(blocks, audible / 10)) - 0.7);
}

void SetPeak(Clip& clip, float peak) { Amplify(clip, peak / Peak(clip)); }

void SetLoudness(Clip& clip, float loudness) { Amplify(clip, Gain(loudness - Loudness(clip))); }

std::string EncodeOgg(Clip clip, float loudness) {
  SetLoudness(clip, loudness);
  if (Peak(clip) > kHighestPeak) SetPeak(clip, kHighestPeak);
  return Sox(clip, "-t f32 -", "-t ogg -C 4 -", "");
}

}  // namespace hm::pack
