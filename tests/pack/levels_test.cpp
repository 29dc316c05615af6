// Every sound file of the build as a player hears it: each at its loudness, none clipping or off centre, and
// each loop coming round with no larger a jump than it makes inside.
#include <cstring>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <sndfile.h>
#include <zip.h>

#include "engine/core/c_handle.h"
#include "pack/audio/clip.h"
#include "pack/audio/speech.h"
#include "pack/plan.h"
#include "pack/process.h"
#include "pack/story_lines.h"
#include "support/build_folder.h"

namespace hm::pack {
namespace {

// What the sources ask of a file.
struct Aim {
  enum class Kind { Voice, Music, Sound };
  float loudness = 0, tolerance = 0;
  bool loops = false;
  Kind kind = Kind::Sound;
};

struct Heard {
  std::string name;  // Package/entry.
  Aim aim;
  Clip clip;
};

// A file as it was built, and its loudness by our meter, to be measured by another.
struct Sample {
  std::string name;
  Aim::Kind kind;
  float loudness;
  std::string bytes;
};

constexpr float kVoice = -18, kBreath = -42, kMusic = -22, kSound = -21;
constexpr float kVoiceTolerance = 2, kTolerance = 1;
constexpr float kHighestTruePeak = 0.9f;  // A little over -1 dB.
constexpr float kLargestOffset = 0.001f;
constexpr float kSeamSlack = 0.5f;  // Decibels; steady noise wavers by about that much.
// Of each kind, so many files that last at least so long, since a meter must see a few of its blocks.
constexpr int kSamplesOfAKind = 2;
constexpr double kShortestSampleSeconds = 1.5;
constexpr float kMeterTolerance = 1;  // Decibels; ours is near enough.

Clip Decode(const std::string& bytes, const Path& scratch) {
  WriteFile(scratch, bytes);
  SF_INFO info{};
  const CHandle<SNDFILE, sf_close> file(sf_open(scratch.c_str(), SFM_READ, &info));
  if (!file) throw std::runtime_error("cannot decode " + scratch.string());
  Clip clip{info.channels, info.samplerate, std::vector<float>(info.frames * info.channels)};
  sf_readf_float(file.get(), clip.samples.data(), info.frames);
  return clip;
}

std::map<std::string, std::string> OggsIn(const Path& package) {
  std::map<std::string, std::string> entries;
  const CHandle<zip_t, zip_discard> zip(zip_open(package.c_str(), ZIP_RDONLY, nullptr));
  if (!zip) throw std::runtime_error("cannot open " + package.string());
  for (zip_int64_t i = 0; i < zip_get_num_entries(zip.get(), 0); ++i) {
    zip_stat_t stat;
    zip_stat_index(zip.get(), i, 0, &stat);
    if (!std::string_view(stat.name).ends_with(".ogg")) continue;
    const CHandle<zip_file_t, zip_fclose> file(zip_fopen_index(zip.get(), i, 0));
    std::string& bytes = entries[stat.name];
    bytes.resize(stat.size);
    zip_fread(file.get(), bytes.data(), stat.size);
  }
  return entries;
}

// By package and entry, from the recipes and the stage scripts.
std::map<std::pair<std::string, std::string>, Aim> AimsOf(const Path& content) {
  std::map<std::pair<std::string, std::string>, Aim> aims;
  Plan plan(content);
  const Json cast = ReadJson(content / "voices.json");
  std::vector<StoryLine> lines = ReadStoryLines(plan);
  for (const Json& clip : cast.at("clips"))
    lines.push_back({{}, 0, clip.at("stage"), clip.at("name"), clip.at("text")});
  std::map<std::string, float> spoken;
  for (const StoryLine& line : lines) {
    spoken[line.key + ".ogg"] = Pronounceable(line.text, cast.at("respellings")).empty() ? kBreath : kVoice;
  }
  for (const Path& file : FilesIn(content / "packages")) {
    const std::string name = file.filename().string(), package = file.parent_path().filename().string();
    for (const std::string_view kind : {".sound.json", ".music.json"}) {
      if (!name.ends_with(kind)) continue;
      const Json recipe = ReadJson(file);
      const bool music = kind == ".music.json";
      const float loudness = music ? kMusic : recipe.value("loudness", kSound);
      const bool loops = music ? !recipe.value("ends", false) : recipe.value("loop", 0.0) > 0;
      aims[{package, name.substr(0, name.size() - kind.size()) + ".ogg"}] = {
          loudness, kTolerance, loops, music ? Aim::Kind::Music : Aim::Kind::Sound};
    }
  }
  for (const Package& package : plan.catalogue.Packages()) {
    if (!package.name.ends_with("vf")) continue;
    for (const auto& [entry, loudness] : spoken) {
      aims[{package.name, entry}] = {loudness, kVoiceTolerance, false, Aim::Kind::Voice};
    }
  }
  return aims;
}

class Levels : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    const ScratchFolder scratch;
    const Path content = HOLLOWMERE_CONTENT_FOLDER;
    const auto aims = AimsOf(content);
    const Catalogue catalogue(content / "packages.json");
    for (const Package& package : catalogue.Packages()) {
      Path file = BuildFolder() / "assets/Android" / package.name;
      if (!std::filesystem::exists(file)) file = BuildFolder() / "packages" / package.name;
      if (!std::filesystem::exists(file)) continue;
      for (const auto& [entry, bytes] : OggsIn(file)) {
        const auto aim = aims.find({package.name, entry});
        ASSERT_NE(aim, aims.end()) << package.name << '/' << entry << " has no source";
        const Heard& heard = s_heard.emplace_back(package.name + '/' + entry, aim->second,
                                                  Decode(bytes, scratch / "clip.ogg"));
        const auto ofItsKind = std::ranges::count(s_samples, heard.aim.kind, &Sample::kind);
        if (ofItsKind < kSamplesOfAKind &&
            heard.clip.Frames() >= heard.clip.FramesIn(kShortestSampleSeconds)) {
          s_samples.push_back({heard.name, heard.aim.kind, Loudness(heard.clip), bytes});
        }
      }
    }
  }
  static void TearDownTestSuite() {
    s_heard.clear();
    s_samples.clear();
  }

  static inline std::vector<Heard> s_heard;
  static inline std::vector<Sample> s_samples;
};

TEST_F(Levels, EveryFileIsAtItsLoudness) {
  ASSERT_GT(s_heard.size(), 400u);
  for (const Heard& heard : s_heard) {
    EXPECT_NEAR(Loudness(heard.clip), heard.aim.loudness, heard.aim.tolerance) << heard.name;
  }
}

// Our meter against FFmpeg's, which follows the standard to the letter: a fault in ours would leave every
// file off by as much, and still pass the test above.
TEST_F(Levels, OurMeterAgreesWithAnotherOnAFewFilesOfEachKind) {
  ASSERT_EQ(s_samples.size(), 3u * kSamplesOfAKind);
  const ScratchFolder scratch;
  for (const Sample& sample : s_samples) {
    const Path file = scratch / "sample.ogg";
    WriteFile(file, sample.bytes);
    const std::string log =
        RunProgram({"ffmpeg", "-nostdin", "-v", "error", "-i", file, "-af",
                    "ebur128=metadata=1,ametadata=mode=print:key=lavfi.r128.I:file=-", "-f", "null", "-"});
    const size_t last = log.rfind("lavfi.r128.I=");
    ASSERT_NE(last, std::string::npos) << sample.name << ": " << log;
    const float loudness = std::stof(log.substr(last + std::strlen("lavfi.r128.I=")));
    EXPECT_NEAR(loudness, sample.loudness, kMeterTolerance) << sample.name;
  }
}

TEST_F(Levels, NoFileComesNearClipping) {
  for (const Heard& heard : s_heard) EXPECT_LE(TruePeak(heard.clip), kHighestTruePeak) << heard.name;
}

TEST_F(Levels, NoFileHasAnOffset) {
  for (const Heard& heard : s_heard) {
    const Clip& clip = heard.clip;
    for (int channel = 0; channel < clip.channels; ++channel) {
      double sum = 0;
      for (size_t frame = 0; frame < clip.Frames(); ++frame)
        sum += clip.samples[frame * clip.channels + channel];
      EXPECT_LT(std::abs(sum / static_cast<double>(clip.Frames())), kLargestOffset) << heard.name;
    }
  }
}

TEST_F(Levels, ALoopsSeamIsNoLargerAStepThanItTakesInside) {
  int loops = 0;
  for (const Heard& heard : s_heard) {
    if (!heard.aim.loops) continue;
    ++loops;
    const Seam seam = MeasureSeam(heard.clip);
    EXPECT_LE(std::abs(seam.step), seam.largestInside + kSeamSlack) << heard.name;
  }
  EXPECT_GT(loops, 20);
}

}  // namespace
}  // namespace hm::pack
