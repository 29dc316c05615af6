// NAME.sound.json: layers that are synthesized, played or spoken, then treated and placed in time.
#include <cmath>
#include <random>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "pack/audio/instruments.h"
#include "pack/audio/speech.h"
#include "pack/digest.h"
#include "pack/kinds.h"

namespace hm::pack {
namespace {

// Used when the recipe gives no loudness of its own.
constexpr float kSoundLoudness = -21;

// The first of "say", "synth" and "instrument" that is there decides the kind. Speak applies the
// layer's effects itself, so they are not applied again here.
Clip MakeLayer(const Json& layer, int channels) {
  if (layer.contains("say")) {
    if (channels != 1) throw std::runtime_error("speech is mono");
    return Speak(layer.at("say"), layer, Clip{}.rate);
  }
  const std::string effects = layer.value("effects", "");
  if (layer.contains("synth"))
    return Treated(Synthesize(layer.at("synth").get<std::string>(), channels), effects);
  const std::string instrument = layer.at("instrument"), notes = layer.at("notes");
  // With default bars there are no chords, so tones must be named keys, and Play takes the beats
  // as seconds: "c4:0.5" lasts half a second.
  return Treated(Play(instrument, ParsePart(notes, {}), channels), effects);
}

// `random` is shared by the layers, so adding a placement to one changes what chance gives the
// later ones.
std::vector<Placement> PlacementsOf(const Json& layer, double loop, std::mt19937& random) {
  const auto chance = [&] { return static_cast<double>(random()) / std::mt19937::max(); };
  std::vector<Placement> placements;
  const auto place = [&](double seconds, double quieter, double pan) {
    // With "vary" at 0.1 the speed lies between 0.9 and 1.1. A number is drawn even without
    // "vary".
    placements.push_back({seconds, static_cast<float>(layer.value("level", 0.0) - quieter),
                          static_cast<float>(pan), 1 + layer.value("vary", 0.0) * (2 * chance() - 1)});
  };

  const int scattered = layer.value("scatter", 0);
  const double every = layer.value("every", 0.0), over = layer.value("over", loop);
  // A loop of 10 seconds with "every" at 3 gives 3 repeats, at 0, 3 and 6.
  const int repeats = every > 0 ? static_cast<int>(std::lround(over / every)) : 1;
  for (const double at : layer.value("at", std::vector{0.0})) {
    if (scattered == 0) {
      for (int i = 0; i < repeats; ++i) place(at + i * every, 0, layer.value("pan", 0.0));
    }
    for (int i = 0; i < scattered; ++i) {
      // Each goes into its own slice of the time: of 5 over 10 seconds, the third falls between 4
      // and 6. Both values are drawn before the call because the order in which arguments are
      // evaluated is not fixed.
      const double seconds = at + over * (i + chance()) / scattered, quieter = 14 * chance();
      place(seconds, quieter, 1.6 * chance() - 0.8);
    }
  }
  return placements;
}

Clip MakeSound(const Json& recipe) {
  const double loop = recipe.value("loop", 0.0);
  // The default seed makes a recipe sound the same each time.
  std::mt19937 random;
  Clip mix{recipe.value("stereo", false) ? 2 : 1};
  for (int number = 1; const Json& layer : recipe.at("layers")) {
    try {
      Clip clip = MakeLayer(layer, mix.channels);
      // Gives the layers one peak, so that "level" compares them. A silent layer throws here and
      // is reported by its number.
      SetPeak(clip, 1);
      for (const Placement& placement : PlacementsOf(layer, loop, random)) Add(mix, clip, placement);
    } catch (const std::exception& error) {
      throw std::runtime_error(fmt::format("layer {}: {}", number, error.what()));
    }
    ++number;
  }
  if (recipe.contains("room")) {
    // The padding holds the reverb's tail, so it must come before the loop is folded or the end
    // trimmed.
    mix = Treated(std::move(mix), fmt::format("pad 0 5 reverb {} 60 90", recipe.at("room").get<int>()));
  }
  if (loop > 0) {
    Loop(mix, loop);
  } else {
    TrimTail(mix);
  }
  return mix;
}

}  // namespace

void PlanSound(const Source& source, Plan& plan) {
  const Json recipe = ReadJson(source.file);
  const std::string package = plan.catalogue.Variants(source.package).front().name;
  const float loudness = recipe.value("loudness", kSoundLoudness);
  const Repeats repeats = recipe.value("loop", 0.0) > 0 ? Repeats::Forever : Repeats::Never;
  // The sound is made when the step runs, from the copies that the lambda holds.
  plan.steps.push_back(
      {source.file, Digest({kAudioRevision, "sound", package, source.name, recipe.dump()}), [=] {
         return Assets{{package, source.name + ".ogg", EncodeOgg(MakeSound(recipe), loudness, repeats)}};
       }});
}

}  // namespace hm::pack
