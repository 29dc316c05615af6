// Samples in memory, and what the audio kinds do with them: mix, treat, loop, level and encode.
#pragma once

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace hm::pack {

// Part of every key that depends on the code of this folder.
inline constexpr std::string_view kAudioRevision = "audio 3";

struct Clip {
  int channels = 1;
  int rate = 44100;
  std::vector<float> samples;  // Interleaved.

  size_t Frames() const { return samples.size() / channels; }
  size_t FramesIn(double seconds) const { return static_cast<size_t>(std::lround(seconds * rate)); }

  // The samples as raw 32-bit floats.
  std::string_view Bytes() const;
  void SetBytes(std::string_view bytes);
};

struct Placement {
  double seconds = 0;
  float decibels = 0;
  float pan = 0;  // -1 is left, 1 right.
  double speed = 1;
};

// Adds `clip` to `mix`, which grows as needed. Both have the same rate and channels.
void Add(Clip& mix, const Clip& clip, const Placement& placement);

// What SoX's `synth` effect makes of these arguments.
Clip Synthesize(std::string_view arguments, int channels);

// The clip after a chain of SoX effects. It goes in well below full scale, so its level is not kept.
Clip Treated(Clip clip, std::string_view effects);

// Cuts the clip to `seconds` and folds what rang on over its start, so that it repeats without a seam. When
// its start is much louder or softer than its end, both ends are eased towards each other, so that the
// seam is no larger a step than the clip takes inside.
void Loop(Clip& clip, double seconds);

// The change of level, in decibels, from the 0.4 seconds before a moment to the 0.4 seconds after it.
struct Seam {
  float step = 0;  // Where the clip's end runs into its start.
  // Of the steps a whole 0.4 seconds away from the seam, the largest rise when the seam rises, else fall.
  float largestInside = 0;
};
Seam MeasureSeam(const Clip& clip);

// Cuts off the end that nobody would hear.
void TrimTail(Clip& clip);

// Loudness in LUFS, near enough: weighted towards the treble as hearing is, and not counting the pauses.
float Loudness(const Clip& clip);

// The highest level between the samples as well as at them, near enough.
float TruePeak(const Clip& clip);

// All three throw when the clip is silent.
void SetPeak(Clip& clip, float peak);
void SetLoudness(Clip& clip, float loudness);

// Keeps the clip within `ceiling`, between its samples too, by turning the level down for a few milliseconds
// around each peak. A loop's end looks ahead into its start.
void Limit(Clip& clip, float ceiling, bool loops);

// A high-pass far below hearing, which leaves no constant offset. A loop is filtered as if it had been
// playing.
void RemoveOffset(Clip& clip, bool loops);

enum class Repeats { Never, Forever };

// Ogg Vorbis without offset at that loudness. Peaks that would come within a decibel of full scale once
// decoded are limited.
std::string EncodeOgg(Clip clip, float loudness, Repeats repeats);

}  // namespace hm::pack
