/*
 * Tests the audio side of the content build at two levels. Notation, loudness, music and speech
 * functions are called directly on small inputs; the PackAudio tests write recipes and stages into
 * a content folder, build it, and decode clips from the resulting packages to measure length,
 * loudness, peak and silence.
 */
#include <numeric>

#include <fmt/core.h>
#include <nlohmann/json.hpp>
#include <sndfile.h>

#include "pack/audio/music.h"
#include "pack/audio/notation.h"
#include "pack/audio/speech.h"
#include "pack/content_folder.h"

namespace hm::pack {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Key;
using testing::ThrowsMessage;

class PackAudio : public ContentFolder {
 protected:
  Clip Decode(const std::string& package, const std::string& entry) {
    // libsndfile opens a path here, so the entry is written out first; at() throws if the package
    // lacks it.
    WriteFile(m_root / "clip.ogg", Unzip(package).at(entry));
    // The format field must be zero when a file is opened for reading.
    SF_INFO info{};
    const CHandle<SNDFILE, sf_close> file(sf_open((m_root / "clip.ogg").c_str(), SFM_READ, &info));
    // Samples are interleaved, hence frames times channels.
    Clip clip{info.channels, info.samplerate, std::vector<float>(info.frames * info.channels)};
    sf_readf_float(file.get(), clip.samples.data(), info.frames);
    return clip;
  }
};

Clip Excerpt(const Clip& clip, double from, double to) {
  // Multiplying whole frames by the channel count keeps the cut on a frame boundary. Both times
  // must lie within the clip, since the iterators are not checked.
  const auto at = [&](double seconds) {
    return clip.samples.begin() + clip.FramesIn(seconds) * clip.channels;
  };
  return {clip.channels, clip.rate, {at(from), at(to)}};
}

TEST(Notation, ReadsNotesChordsAndSlides) {
  // Fields are start, length, key, velocity and slide targets. A length holds until the next one
  // is given: the rest and a4 both take 0.5 from the chord, so a4 starts at 2 + 0.5 + 0.5 = 3.
  EXPECT_THAT(
      ParsePart("p c4:2 | ff f#3+bb4:0.5 r a4>c5>e4", {2}),
      ElementsAre(FieldsAre(0, 2, 60, 54, IsEmpty()), FieldsAre(2, 0.5, 54, 116, IsEmpty()),
                  FieldsAre(2, 0.5, 70, 116, IsEmpty()), FieldsAre(3, 0.5, 69, 116, ElementsAre(72, 64))));
}

TEST(Notation, AFigureRepeatsAndFollowsTheChords) {
  std::vector<int> keys;
  for (const Note& note : ParsePart("1:1 10 x", {3, ParseChords("Dm Bb"), ParseKey("c3")}))
    keys.push_back(note.key);
  // Degrees count from the chord's root, placed at or above c3 (48): D is 50 and its tenth 65, Bb
  // is 58 and its tenth 74. For x, chord notes are folded into the octave above c3, so Bb gives
  // 58, 50, 53 rather than 58, 62, 65.
  EXPECT_THAT(keys, ElementsAre(50, 65, 50, 53, 57, /**/ 58, 74, 58, 50, 53));
}

TEST(Notation, RefusesWhatCannotBePlayed) {
  // Bars hold 3 beats, so d4:2 leaves bar 2 short, and the two chords allow 6 beats, so c4:7 does
  // not fit.
  const std::pair<const char*, const char*> faults[] = {{"c4:3 | d4:2 | e4", "inside bar 2"},
                                                        {"c4:7", "longer than"},
                                                        {"h4", "\"h4\" is not a note"},
                                                        {"c4:0", "a length"},
                                                        {"mf |", "no notes"}};
  for (const auto& fault : faults) {
    EXPECT_THAT([&] { ParsePart(fault.first, {3, ParseChords("C G")}); },
                ThrowsMessage<std::runtime_error>(HasSubstr(fault.second)));
  }
}

TEST(Loudness, AFullScaleToneMeasuresAsTheStandardSaysWhateverSilenceFollows) {
  Clip tone = Synthesize("5 sine 1000", 1);
  SetPeak(tone, 1);
  // Adds 15 s of silence, which the gating must leave out. Averaged over all 20 s, the tone would
  // measure about 6 dB lower.
  tone.samples.resize(tone.FramesIn(20));
  EXPECT_NEAR(Loudness(tone), -3, 0.5);
}

TEST(Music, ALoopIsAsLongAsItsFormAndItsLastNoteRingsOverItsStart) {
  const Clip loop = Perform(Json::parse(R"({"tempo": 120, "beats": 4, "players": {"harp": {}}, "form": "a b",
    "sections": {"a": {"chords": "Dm", "harp": "r:3 1:1"}, "b": {"like": "a", "tempo": 240}}})"));
  // Four beats at 120 take 2 s, and the same four at 240 take 1 s.
  EXPECT_EQ(loop.Frames(), loop.FramesIn(3));
  // The first bar opens with three beats of rest, 1.5 s, so any sound in this stretch is the last
  // note ringing on across the loop point.
  EXPECT_GT(Loudness(Excerpt(loop, 0, 0.4)), Loudness(loop) - 15);
}

TEST(Speech, MarkersAndTypographyAreNotReadOut) {
  const Json respellings = {{"Mr", "Mister"}};
  // Respellings match whole words, so "Mrs" stays while "Mr" becomes "Mister". The dash turns into
  // a comma, which keeps the pause.
  EXPECT_EQ(Pronounceable("…Mrs Penny’s [i]not[/i] here—“Mr” is.", respellings),
            "Mrs Penny's not here, Mister is.");
  // Text without a word to say comes out empty.
  EXPECT_EQ(Pronounceable("...?", respellings), "");
}

TEST_F(PackAudio, SpokenLinesGoToTheirStagesPackageAtOneLevel) {
  Put("voices.json",
      R"({"speakers": {"Luke": {"voice": "awb"}, "Ghost": {"voice": "slt", "effects": "gain -20"}},
                         "respellings": {}, "firstStages": {"demovf": 1, "onevf": 5}, "clips": []})");
  Put("packages/xmlfiles/4.xml",
      Stage(R"(<VNItem id="1" variable1="Luke/Smile" vntext="Who is there?">CH4S1</VNItem>
                                          <VNItem id="1" vntext="Nobody answered.">CH4S2</VNItem>
                                          <VNItem id="4" variable1="trust+1" vntext="Wait">CH4S3</VNItem>)"));
  Put("packages/xmlfiles/5.xml",
      Stage(R"(<VNItem id="1" variable1="Ghost" vntext="Dorcas Penny.">CH5S1</VNItem>
                                          <VNItem id="1" variable1="Luke/Sad" vntext="...">CH5S2</VNItem>)"));
  MustBuild();
  // Packages are split by first stage, so stage 4 falls to demovf and stage 5 to onevf. CH4S2
  // names no speaker and CH4S3 is an item of another kind; neither gets a clip.
  EXPECT_THAT(Unzip("assets/Android/demovf"), ElementsAre(Key("CH4S1.ogg")));
  // CH5S2 has nothing to pronounce but still gets an entry.
  EXPECT_THAT(Unzip("packages/onevf"), ElementsAre(Key("CH5S1.ogg"), Key("CH5S2.ogg")));
  // Ghost's effects lower the voice by 20 dB, yet levelling afterwards brings both lines within 1
  // of each other.
  EXPECT_NEAR(Loudness(Decode("assets/Android/demovf", "CH4S1.ogg")),
              Loudness(Decode("packages/onevf", "CH5S1.ogg")), 1);

  Put("packages/xmlfiles/6.xml", Stage(R"(<VNItem id="1" variable1="Cat" vntext="Hello.">CH6S1</VNItem>
                                          <VNItem id="1" variable1="Ghost" vntext="Hello.">CH60S2</VNItem>)"));
  // In CH60S2 a 0 follows CH6, so the key does not contain CH6S. Both faults are reported by one
  // build.
  EXPECT_THAT(TryToBuild().errors,
              ElementsAre(HasSubstr("6.xml:2: voices.json has no speaker \"Cat\""),
                          HasSubstr("6.xml:3: the key of a spoken line must hold CH6S")));
}

TEST_F(PackAudio, ALoopingSoundKeepsItsExactLengthAndItsLayersTheirTimes) {
  Put("packages/sounds/tick.sound.json", R"({"loop": 2, "loudness": -30, "layers": [
        {"synth": "0.1 sine 900", "at": [0.5], "every": 1}]})");
  MustBuild();
  const Clip clip = Decode("packages/sounds", "tick.ogg");
  ASSERT_EQ(clip.Frames(), clip.FramesIn(2));
  EXPECT_NEAR(Loudness(clip), -30, 0.5);
  // The tone starts at 0.5 and repeats every second, so it sounds again at 1.5, and the stretch
  // between the two must be silent.
  EXPECT_GT(Loudness(Excerpt(clip, 1.5, 1.6)), -31);
  EXPECT_THAT(Excerpt(clip, 0.7, 1.4).samples, testing::Each(testing::FloatNear(0, 1e-3f)));
}

TEST_F(PackAudio, ASoundReachesItsLoudnessWithoutClippingLeaningOrAJumpWhereItRepeats) {
  const std::pair<const char*, const char*> sounds[] = {
      {"knock", R"({"loudness": -23, "layers": [{"synth": "0.12 whitenoise", "at": [0, 0.42, 0.84],
                                                "effects": "fade l 0 0.12 0.12 pad 0 0.05 bandpass 210 3q"}]})"},
      {"leaning", R"({"layers": [{"synth": "1 sine 220", "effects": "dcshift 0.1"}]})"},
      {"fading", R"({"loop": 8, "layers": [{"synth": "8 pinknoise", "effects": "fade l 0 8 8"}]})"}};
  for (const auto& [name, recipe] : sounds) Put(fmt::format("packages/sounds/{}.sound.json", name), recipe);
  MustBuild();
  for (const auto& [name, recipe] : sounds) {
    const Clip clip = Decode("packages/sounds", std::string(name) + ".ogg");
    // A recipe that gives no loudness is held to -21.
    EXPECT_NEAR(Loudness(clip), Json::parse(recipe).value("loudness", -21.0), 1) << name;
    EXPECT_LE(TruePeak(clip), 0.9f) << name;
    // The mean of the samples is the constant offset, which the dcshift in "leaning" would
    // otherwise leave at a clearly nonzero value.
    EXPECT_NEAR(std::accumulate(clip.samples.begin(), clip.samples.end(), 0.0) / clip.Frames(), 0, 1e-3)
        << name;
  }
  // "fading" dies away over its whole 8 s, so repeating it unchanged would jump from silence to
  // full level.
  const Seam seam = MeasureSeam(Decode("packages/sounds", "fading.ogg"));
  EXPECT_LE(std::abs(seam.step), seam.largestInside + 0.5f);
}

}  // namespace
}  // namespace hm::pack
