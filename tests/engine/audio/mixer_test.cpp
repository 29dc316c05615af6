/*
 * Steps a mixer by hand and examines the recorded samples for timing, gaps, clicks and placing.
 * Mix advances the time and hands back what was recorded meanwhile. Without a recording there are
 * no samples to hear, so there the timing shows in IsPlaying and PlayingClips.
 */
#include "engine/audio/mixer.h"

#include <optional>

#include <gmock/gmock.h>

#include "engine/core/log.h"
#include "support/tone.h"

namespace hm {
namespace {

std::vector<float> Mix(Mixer& mixer, int frames) {
  for (int i = 0; i < frames; ++i) mixer.Advance(1 / 30.0f);
  return mixer.TakeRecording();
}

// The tone itself moves by at most 0.027 from one sample to the next.
float LargestStep(std::span<const float> stereo) {
  float step = 0;
  // Left and right alternate, so the sample before in the same channel is two back.
  for (size_t i = 2; i < stereo.size(); ++i) step = std::max(step, std::abs(stereo[i] - stereo[i - 2]));
  return step;
}

TEST(Mixer, TimingIsTheSameWithAndWithoutADevice) {
  for (const bool recording : {false, true}) {
    Mixer mixer;
    if (recording) mixer.StartRecording();
    // At double pitch the 2.02 s last 1.01 s. Paused frames do not count, so 15 + 15 frames reach
    // 1.0 s with the clip still playing, and one more ends it.
    Playback playback(mixer, Tone(2.02f), {.pitch = 2});
    Mix(mixer, 15);
    playback.SetPaused(true);
    Mix(mixer, 1);
    EXPECT_LT(Peak(Mix(mixer, 30)), 0.001f);
    EXPECT_THAT(mixer.PlayingClips(), testing::IsEmpty());

    playback.SetPaused(false);
    EXPECT_NEAR(Peak(Mix(mixer, 15)), recording ? 0.5f : 0, 0.02f);
    EXPECT_THAT(mixer.PlayingClips(), testing::ElementsAre("Tone"));
    Mix(mixer, 1);
    EXPECT_FALSE(playback.IsPlaying());
    EXPECT_LT(Peak(Mix(mixer, 1)), 0.001f);
  }
}

TEST(Mixer, LoopsWithoutAGapAndStopsWithoutAClick) {
  Mixer mixer;
  mixer.StartRecording();
  std::optional<Playback> playback(std::in_place, mixer, Tone(0.3f), SoundSettings{.loop = true});
  Mix(mixer, 1);
  std::vector<float> heard = Mix(mixer, 89);
  EXPECT_NEAR(Peak(std::span(heard).last(400)), 0.5f, 0.01f);

  playback.reset();
  // Joined to the samples from before the stop, so that the passage between the two is searched
  // for a jump as well.
  for (const float sample : Mix(mixer, 15)) heard.push_back(sample);
  EXPECT_LT(LargestStep(heard), 0.04f);
  EXPECT_EQ(Peak(std::span(heard).last(400)), 0);
}

TEST(Mixer, PlacesASoundBySideAndDistance) {
  const auto levels = [](Vec3 position) {
    Mixer mixer;
    mixer.StartRecording();
    const Playback playback(mixer, Tone(1), {.spatial = true, .position = position});
    Mix(mixer, 3);
    const std::vector<float> heard = Mix(mixer, 3);
    return Vec2(Peak(heard, 0), Peak(heard, 1));
  };
  EXPECT_GT(levels({1, 0, 0}).y, 3 * levels({1, 0, 0}).x);
  EXPECT_GT(levels({-1, 0, 0}).x, 3 * levels({-1, 0, 0}).y);
  // The level falls with the distance: at 4 it is a quarter of that at 1.
  EXPECT_NEAR(levels({0, 0, 4}).x * 4, levels({0, 0, 1}).x, 0.01f);
}

TEST(AudioClip, ADamagedFileIsReportedByName) {
  std::string logged;
  const LogListener listener([&](Severity, std::string_view line) { logged = line; });
  EXPECT_EQ(AudioClip::Decode({"Wind", "sounds/Wind.ogg", "OggS and no more"}), nullptr);
  EXPECT_THAT(logged, testing::HasSubstr("sounds/Wind.ogg"));
}

}  // namespace
}  // namespace hm
