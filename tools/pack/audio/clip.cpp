/*
 * Mixes, loops, levels and encodes sound held as interleaved float samples. Synthesis, effects,
 * resampling and the Ogg codec are left to runs of sox, which take and give back plain bytes. Add,
 * Treated and Loop shape a clip, and EncodeOgg finishes it: it removes the offset, then repeats
 * gain, limiting, encoding and decoding until the decoded peak is low enough or its tries run out.
 * Peak and Loudness throw on a silent clip, so no gain is ever worked out from silence.
 */
#include "pack/audio/clip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <numbers>
#include <numeric>
#include <stdexcept>
#include <utility>

#include "engine/core/strings.h"
#include "pack/process.h"

namespace hm::pack {
namespace {

// Treated brings the peak to this eighth of full scale, so effects may raise it eight times, about
// 18 dB, before SoX clips.
constexpr float kHeadroomForEffects = 0.125f;
constexpr float kHighestPeak = 0.84f;       // Before encoding; decoded Vorbis overshoots a little.
constexpr float kHighestTruePeak = 0.891f;  // -1 dB.
constexpr float kInaudible = 0.001f;        // Of the peak.
constexpr double kOffsetCutoff = 12;        // Hertz.
constexpr double kLimiterLookahead = 0.003, kLimiterRelease = 0.06;  // Seconds.
constexpr float kLoudnessTolerance = 0.1f;
constexpr int kOversampling = 4;
constexpr float kMostLimiting = 15;                     // Decibels of gain that a peak may lose.
constexpr size_t kSeamTenths = 4;                       // On each side of a moment.
constexpr double kSilentLevel = -70;                    // Decibels; quieter is silence.
constexpr double kEasingSeconds = 4;                    // At each end of a loop, at most a quarter of it.
constexpr float kSeamMargin = 1, kSmallestSeam = 0.5f;  // Decibels.

float Gain(float decibels) { return std::pow(10.0f, decibels / 20); }

// Throws on an empty clip or one of zeros, so callers may divide by the result.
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
  // The format stands before both input and output, as raw floats have no header to tell their
  // rate or channels. An option inside `output` comes later and wins, which is how Oversampled
  // gets its higher rate.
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
  // One more than the whole tenths, for frames left over. When there are none it stays zero, and
  // MeasureSeam drops it.
  std::vector<double> powers(clip.Frames() / tenth + 1);
  for (int channel = 0; channel < clip.channels; ++channel) {
    double rumble = 0, body = 0;
    for (size_t frame = 0; frame < clip.Frames(); ++frame) {
      const double sample = clip.samples[frame * clip.channels + channel];
      rumble += (sample - rumble) * rumbleSmoothing;
      body += (sample - body) * bodySmoothing;
      // Takes the rumble away and adds three quarters of what lies above the body, which raises
      // treble by up to 1.75 times, about 5 dB.
      const double weighted = sample - rumble + (sample - body) * trebleBoost;
      powers[frame / tenth] += weighted * weighted / static_cast<double>(tenth);
    }
  }
  return powers;
}

// Reads a clip's frames past either end as its other end when it loops, else as the nearest frame.
size_t Wrapped(std::ptrdiff_t frame, size_t frames, bool loops) {
  const auto count = static_cast<std::ptrdiff_t>(frames);
  // In C++ the remainder of a negative number is not positive, hence the second one: frame -1 of
  // 100 gives -1, then 99.
  if (loops) return static_cast<size_t>(((frame % count) + count) % count);
  return static_cast<size_t>(std::clamp<std::ptrdiff_t>(frame, 0, count - 1));
}

// Each frame's gain is at most the lowest that any frame within `reach` needs.
std::vector<float> LowestNear(const std::vector<float>& gains, size_t reach, bool loops) {
  const auto ahead = static_cast<std::ptrdiff_t>(reach);
  const auto count = static_cast<std::ptrdiff_t>(gains.size());
  const auto at = [&](std::ptrdiff_t frame) {
    if (!loops && (frame < 0 || frame >= count)) return 1.0f;
    return gains[Wrapped(frame, gains.size(), loops)];
  };
  std::vector<float> lowest(gains.size());
  std::deque<std::pair<std::ptrdiff_t, float>> window;  // Rising gains, the lowest first.
  for (std::ptrdiff_t frame = -ahead; frame < count + ahead; ++frame) {
    const float gain = at(frame);
    while (!window.empty() && window.back().second >= gain) window.pop_back();
    // Older gains that are no lower than this one can never be the lowest again, so they have just
    // been dropped. Each frame enters and leaves once, whatever the reach. Gains 1, 0.5, 1 with a
    // reach of 1 give 0.5 three times.
    window.emplace_back(frame, gain);
    const std::ptrdiff_t centre = frame - ahead;
    if (centre < 0) continue;
    while (window.front().first < centre - ahead) window.pop_front();
    lowest[static_cast<size_t>(centre)] = window.front().second;
  }
  return lowest;
}

// Each frame's gain is the mean of those within `reach`, so it changes no faster than a ramp.
std::vector<float> Smoothed(const std::vector<float>& gains, size_t reach, bool loops) {
  const auto half = static_cast<std::ptrdiff_t>(reach);
  std::vector<float> smooth(gains.size());
  double sum = 0;
  for (std::ptrdiff_t frame = -half; frame <= half; ++frame)
    sum += gains[Wrapped(frame, gains.size(), loops)];
  for (size_t frame = 0; frame < gains.size(); ++frame) {
    smooth[frame] = static_cast<float>(sum / static_cast<double>(2 * half + 1));
    const auto next = static_cast<std::ptrdiff_t>(frame);
    // Slides the sum on by one frame: with a half of 3, frame 10 covers 7 to 13, so 14 comes in
    // and 7 goes out.
    sum += gains[Wrapped(next + half + 1, gains.size(), loops)] -
           gains[Wrapped(next - half, gains.size(), loops)];
  }
  return smooth;
}

// SoX clips at full scale, so the clip goes through it quieter.
Clip Oversampled(Clip clip) {
  constexpr float kRoom = 8;
  Amplify(clip, 1 / kRoom);
  Clip fine{clip.channels, clip.rate * kOversampling};
  fine.SetBytes(Sox(clip, "-t f32 -", "-t f32 -r " + std::to_string(fine.rate) + " -", "rate -v"));
  Amplify(fine, kRoom);
  return fine;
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
    // The root keeps the two channels' total power the same wherever the sound is placed: a pan of
    // 0 gives 1 and 1, a pan of 1 gives 0 on the left and 1.41 on the right. The pan must lie
    // within -1 to 1.
    const float gain = Gain(placement.decibels) * std::sqrt(1 + side);
    for (size_t frame = 0; frame < frames; ++frame) {
      const double position = static_cast<double>(frame) * placement.speed;
      // The last position may have no next frame to blend with: 100 frames at speed 0.5 make 200,
      // the last read at 99.5, so frame 99 serves as both.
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
  // What rings past the loop's length is laid over its start, where it would be heard on the next
  // round: a 5 second clip in a 4 second loop has its last second added to its first. The length
  // is whole frames, so channels do not mix.
  for (size_t i = length; i < clip.samples.size(); ++i) clip.samples[i % length] += clip.samples[i];
  clip.samples.resize(length);

  const size_t span = clip.FramesIn(std::min(kEasingSeconds, seconds / 4));
  // The seam is measured over a stretch on each side, where the ramp is already weaker than at the
  // very edge, so one pass can leave part of the step.
  for (int attempt = 0; attempt < 4 && span > 0; ++attempt) {
    const Seam seam = MeasureSeam(clip);
    if (std::abs(seam.step) <= std::max(seam.largestInside - kSeamMargin, kSmallestSeam)) break;
    for (size_t frame = 0; frame < span; ++frame) {
      const float nearness = static_cast<float>(span - frame) / static_cast<float>(span);
      // Each side takes half: a start 6 dB louder than the end is lowered by 3 and the end raised
      // by 3, fading out across the span.
      const float start = Gain(-seam.step / 2 * nearness), end = Gain(seam.step / 2 * nearness);
      for (int channel = 0; channel < clip.channels; ++channel) {
        clip.samples[frame * clip.channels + channel] *= start;
        clip.samples[(clip.Frames() - 1 - frame) * clip.channels + channel] *= end;
      }
    }
  }
}

// Tells how much louder a loop's start is than its end, and the largest step in the same direction
// inside it, so that Loop can accept a jump no worse than the sound's own. The clip must not be
// empty.
Seam MeasureSeam(const Clip& clip) {
  std::vector<double> tenths = PowerByTenths(clip);
  const size_t tenth = clip.FramesIn(0.1), rest = clip.Frames() % tenth;
  if (rest == 0) {
    tenths.pop_back();
  } else {
    // PowerByTenths divided by a whole tenth, so a last one of 2205 frames out of 4410 is doubled.
    tenths.back() *= static_cast<double>(tenth) / static_cast<double>(rest);
  }
  const size_t count = tenths.size(), side = std::clamp<size_t>(count / 4, 1, kSeamTenths);
  const auto level = [&](size_t first) {
    double sum = 0;
    for (size_t i = 0; i < side; ++i) sum += tenths[(first + i) % count];
    return std::max(kSilentLevel, 10 * std::log10(sum / static_cast<double>(side) + 1e-30));
  };
  const auto stepAt = [&](size_t moment) {
    // Adding `count` first keeps the unsigned index from passing below zero. At moment 0 it wraps
    // round to the loop's end.
    return static_cast<float>(level(moment) - level(moment + count - side));
  };
  Seam seam{stepAt(0)};
  for (size_t moment = side; moment + side <= count; ++moment)
    seam.largestInside = std::max(seam.largestInside, stepAt(moment) * (seam.step < 0 ? -1 : 1));
  return seam;
}

void TrimTail(Clip& clip) {
  const float floor = Peak(clip) * kInaudible;
  const auto last = std::find_if(clip.samples.rbegin(), clip.samples.rend(),
                                 [&](float sample) { return std::abs(sample) > floor; });
  // Rounds up to a whole frame, since the last audible sample may be in any channel: 5 samples in
  // stereo keep 3 frames.
  const size_t frames = (clip.samples.rend() - last + clip.channels - 1) / clip.channels;
  clip.samples.resize(frames * clip.channels);
}

float Loudness(const Clip& clip) {
  std::vector<double> blocks = PowerByTenths(clip);
  constexpr size_t kTenthsInBlock = 4;
  blocks.resize(std::max(blocks.size(), kTenthsInBlock));
  // Each mean overwrites the first tenth it takes in, which no later block reads. The last three
  // slots get no mean and are cut off below, so 10 tenths give 7 blocks.
  for (auto block = blocks.begin(); block + kTenthsInBlock <= blocks.end(); ++block) {
    *block = std::accumulate(block, block + kTenthsInBlock, 0.0) / kTenthsInBlock;
  }
  blocks.resize(blocks.size() - kTenthsInBlock + 1);
  // This gate leaves out blocks 50 dB or more below the loudest, and the next those 10 dB or more
  // below the mean of the rest, so pauses do not make a sound read as quieter.
  const double audible = MeanAbove(blocks, *std::max_element(blocks.begin(), blocks.end()) / 1e5);
  return static_cast<float>(10 * std::log10(MeanAbove(blocks, audible / 10)) - 0.7);
}

void SetPeak(Clip& clip, float peak) { Amplify(clip, peak / Peak(clip)); }

void SetLoudness(Clip& clip, float loudness) { Amplify(clip, Gain(loudness - Loudness(clip))); }

void Limit(Clip& clip, float ceiling, bool loops) {
  // Peaks between the samples count too.
  const Clip fine = Oversampled(clip);
  // One gain a frame for all channels, so that a peak on one side does not shift the sound across.
  std::vector<float> gains(clip.Frames(), 1.0f);
  for (size_t i = 0; i < fine.samples.size(); ++i) {
    // Leads an oversampled value back to its frame: in stereo, number 17 belongs to frame 17 / 8 =
    // 2. Any frames the resampler adds count towards the last.
    const size_t frame = std::min(i / (kOversampling * clip.channels), clip.Frames() - 1);
    const float sample = std::abs(fine.samples[i]);
    if (sample > ceiling) gains[frame] = std::min(gains[frame], ceiling / sample);
  }
  // Every frame that a mean takes in is held at a gain no higher than the frame needs, so the mean is too.
  const size_t reach = std::max<size_t>(1, clip.FramesIn(kLimiterLookahead));
  gains = Smoothed(LowestNear(gains, reach, loops), reach / 2, loops);

  // The gain comes back slowly after a peak; a loop's start comes back from its end.
  const auto recovery = static_cast<float>(1 - std::exp(-1 / (kLimiterRelease * clip.rate)));
  float gain = 1;
  for (int pass = loops ? 0 : 1; pass < 2; ++pass) {
    for (size_t frame = 0; frame < clip.Frames(); ++frame) {
      // Falls at once, as `gains` already slopes down ahead of a peak, and only the way back up is
      // slowed.
      gain = std::min(gains[frame], gain + (1 - gain) * recovery);
      if (pass == 1) {
        for (int channel = 0; channel < clip.channels; ++channel)
          clip.samples[frame * clip.channels + channel] *= gain;
      }
    }
  }
}

void RemoveOffset(Clip& clip, bool loops) {
  const auto keep = static_cast<float>(std::exp(-2 * std::numbers::pi * kOffsetCutoff / clip.rate));
  const auto channels = static_cast<size_t>(clip.channels);
  std::vector<float> before(channels), output(channels);
  // A loop's first pass only settles the filter, so that its start follows on from its end.
  for (int pass = loops ? 0 : 1; pass < 2; ++pass) {
    if (pass == 0) std::copy(clip.samples.end() - clip.channels, clip.samples.end(), before.begin());
    for (size_t i = 0; i < clip.samples.size(); ++i) {
      const size_t channel = i % channels;
      output[channel] = clip.samples[i] - before[channel] + keep * output[channel];
      before[channel] = clip.samples[i];
      if (pass == 1) clip.samples[i] = output[channel];
    }
  }
  if (loops) return;
  // A sound that stops on an offset still has the filter's answer to that last step to come.
  const float floor = Peak(clip) * kInaudible;
  for (size_t frame = 0; frame < static_cast<size_t>(clip.rate); ++frame) {
    bool audible = false;
    for (size_t channel = 0; channel < channels; ++channel) {
      // The first round feeds the filter a step down to zero, and the exchange leaves zeros for
      // the rest, so the answer just dies away. A settled clip that stops at 0.5 goes on from -0.5
      // towards 0.
      output[channel] = keep * output[channel] - std::exchange(before[channel], 0.0f);
      audible = audible || std::abs(output[channel]) > floor;
    }
    if (!audible) break;
    clip.samples.insert(clip.samples.end(), output.begin(), output.end());
  }
}

float TruePeak(const Clip& clip) { return Peak(Oversampled(clip)); }

namespace {

// Limiting takes some loudness away, which more gain gives back.
Clip Leveled(const Clip& clip, float loudness, float ceiling, bool loops) {
  const float plainGain = loudness - Loudness(clip);
  Clip leveled;
  float gain = plainGain;
  for (int attempt = 0; attempt < 12; ++attempt) {
    leveled = clip;
    Amplify(leveled, Gain(gain));
    if (Peak(leveled) <= ceiling) break;
    Limit(leveled, ceiling, loops);
    const float shortfall = loudness - Loudness(leveled);
    if (std::abs(shortfall) < kLoudnessTolerance) break;
    // Each attempt starts from the unlimited clip with a corrected gain. The cap lets a clip with
    // sharp peaks stay quieter than asked rather than be flattened.
    gain = std::min(gain + shortfall, plainGain + kMostLimiting);
  }
  return leveled;
}

}  // namespace

std::string EncodeOgg(Clip clip, float loudness, Repeats repeats) {
  const bool loops = repeats == Repeats::Forever;
  RemoveOffset(clip, loops);
  float ceiling = kHighestPeak;
  for (int encoding = 0;; ++encoding) {
    Clip leveled = Leveled(clip, loudness, ceiling, loops);
    std::string ogg = Sox(leveled, "-t f32 -", "-t ogg -C 4 -", "");
    leveled.SetBytes(RunProgram({"sox", "-t", "ogg", "-", "-t", "f32", "-"}, ogg));
    const float peak = TruePeak(leveled);
    if (peak <= kHighestTruePeak || encoding == 3) return ogg;
    // Lowers the ceiling by the overshoot and 2% more: a decoded peak of 0.95 takes 0.84 to about
    // 0.772. The next try levels the clip anew, and the fourth encoding is returned whatever its
    // peak.
    ceiling *= kHighestTruePeak / peak * 0.98f;
  }
}

}  // namespace hm::pack
