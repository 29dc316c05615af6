// A clip for each spoken line of the stage scripts, and for those that voices.json adds.
#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "pack/audio/speech.h"
#include "pack/digest.h"
#include "pack/kinds.h"
#include "pack/story_lines.h"

namespace hm::pack {
namespace {

constexpr int kVoiceRate = 22050;  // Flite has nothing above 8 kHz.
constexpr float kVoiceLoudness = -18;
constexpr float kBreathLoudness = -42;

// The game finds a clip's package by the stage in its name.
std::string PackageOf(const StoryLine& line, const Json& firstStages) {
  // The S after the number closes it: for stage 1 the text sought is CH1S, which a key with CH12S
  // does not hold.
  if (line.key.find(fmt::format("CH{}S", line.stage)) == std::string::npos) {
    throw SourceError(line.file, line.line,
                      fmt::format("the key of a spoken line must hold CH{}S", line.stage));
  }
  std::string package;
  // The last package in the object's own order that has begun by this stage wins, so the names
  // must come in the order of their first stages. With first stages 1 and 5, stage 3 gets the
  // former and stage 5 the latter. If none has begun, the name stays empty, and Variants is asked
  // for that.
  for (const auto& [name, first] : firstStages.items()) {
    if (first <= line.stage) package = name;
  }
  return package;
}

// A line without words, such as "...", is a breath.
std::string Record(const std::string& text, const Json& voice) {
  if (text.empty()) {
    return EncodeOgg(Synthesize("0.7 pinknoise gain -6 bandpass 1100 1q fade h 0.2 0.7 0.5", 1),
                     kBreathLoudness, Repeats::Never);
  }
  Clip clip = Speak(text, voice, kVoiceRate);
  TrimTail(clip);
  return EncodeOgg(std::move(clip), kVoiceLoudness, Repeats::Never);
}

void PlanLine(const StoryLine& line, const Json& cast, Plan& plan) {
  if (!cast.at("speakers").contains(line.voice)) {
    throw SourceError(line.file, line.line, fmt::format("voices.json has no speaker \"{}\"", line.voice));
  }
  const Json& voice = cast.at("speakers").at(line.voice);
  const std::string text = Pronounceable(line.text, cast.at("respellings"));
  const std::string package = plan.catalogue.Variants(PackageOf(line, cast.at("firstStages"))).front().name;
  const std::string entry = line.key + ".ogg";
  // The key holds the respelt text, so a changed respelling gives new keys to just the lines whose
  // text it alters. The step runs after PlanVoices has returned and `cast` is gone, so it captures
  // by value, which copies the object that `voice` refers to as well.
  plan.steps.push_back({line.file, Digest({kAudioRevision, "voice", package, entry, text, voice.dump()}),
                        [=] { return Assets{{package, entry, Record(text, voice)}}; }});
}

}  // namespace

void PlanVoices(Plan& plan) {
  const Path file = plan.content / "voices.json";
  if (!std::filesystem::exists(file)) return;
  plan.problems.Guard(file, [&] {
    const Json cast = ReadJson(file);
    std::vector<StoryLine> lines = ReadStoryLines(plan);
    for (const Json& clip : cast.at("clips")) {
      // The 0 stands where a script's line would have its line number.
      lines.push_back({file, 0, clip.at("stage"), clip.at("name"), clip.at("text"), clip.at("speaker")});
    }
    for (const StoryLine& line : lines) {
      if (!line.voice.empty()) plan.problems.Guard(file, [&] { PlanLine(line, cast, plan); });
    }
  });
}

}  // namespace hm::pack
