/*
 * Turns a score into one stereo clip and plans the step that encodes it. LayOutForm resolves the
 * sections and sets them end to end in time, NotesOf reads a player's parts and turns beats into
 * seconds, and Perform renders the players one by one, mixes them and puts one reverb over the
 * whole. The small irregularities of the playing are seeded by the player's name, so the same
 * score gives the same notes each time.
 */
#include "pack/audio/music.h"

#include <cmath>
#include <random>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/core/strings.h"
#include "pack/audio/instruments.h"
#include "pack/digest.h"
#include "pack/kinds.h"

namespace hm::pack {
namespace {

// Leaves the voices some nine decibels in front at the game's first volume settings.
constexpr float kMusicLoudness = -22;
constexpr double kLatestEntry = 0.014;  // Seconds that a player may be behind the beat.
constexpr int kVelocitySpread = 9;

// One passage of the form, placed in time. Its beats lengthen evenly from the first to the last.
struct Section {
  std::string name;
  Json parts;
  Bars bars;
  double start = 0, firstBeat = 0, lastBeat = 0;

  double Beats() const { return bars.beats * static_cast<double>(bars.chords.size()); }
  // The average length of the beats so far, times their number. With 8 beats that go from 0.5 to 1
  // second, beat 4 falls at 4 * 0.625 = 2.5 seconds and the end at 8 * 0.75 = 6.
  double TimeOf(double beat) const {
    return start + beat * (firstBeat + (lastBeat - firstBeat) * beat / (2 * Beats()));
  }
};

// A section with all that it takes over from the one that it is like.
Json PartsOf(const std::string& name, Json sections) {
  Json own = sections.at(name);
  if (!own.contains("like")) return own;
  // A section that is like itself, directly or through others, is then not found and throws, where
  // it would otherwise recurse without end.
  sections.erase(name);
  Json parts = PartsOf(own.at("like"), std::move(sections));
  own.erase("like");
  // What both have is taken from `own`, and a null there removes the inherited entry, which is how
  // a section drops a player.
  parts.merge_patch(own);
  return parts;
}

std::vector<Section> LayOutForm(const Json& score) {
  std::vector<Section> form;
  const std::string names = score.at("form");
  for (const std::string_view name : Words(names)) {
    Section section{std::string(name), PartsOf(std::string(name), score.at("sections"))};
    section.bars = {score.at("beats"), ParseChords(section.parts.at("chords").get<std::string>())};
    section.start = form.empty() ? 0 : form.back().TimeOf(form.back().Beats());
    const double tempo = section.parts.value("tempo", score.at("tempo").get<double>());
    section.firstBeat = 60 / tempo;
    section.lastBeat = 60 / section.parts.value("slowTo", tempo);
    // What is left after this must be parts, each under the name of a player.
    for (const char* key : {"chords", "tempo", "slowTo"}) section.parts.erase(key);
    for (const auto& [player, part] : section.parts.items()) {
      if (!score.at("players").contains(player)) {
        throw std::runtime_error(fmt::format("section {}: there is no player \"{}\"", name, player));
      }
    }
    form.push_back(std::move(section));
  }
  if (form.empty()) throw std::runtime_error("the form is empty");
  return form;
}

std::vector<Note> ReadPart(const Section& section, const std::string& name, const Json& player) {
  Bars bars = section.bars;
  try {
    bars.lowestKey = ParseKey(player.value("lowest", "c3"));
    return ParsePart(section.parts.at(name).get<std::string>(), bars);
  } catch (const std::exception& error) {
    throw std::runtime_error(fmt::format("section {}, {}: {}", section.name, name, error.what()));
  }
}

// Everything one player plays, timed in seconds and a little less exactly than it is written.
std::vector<Note> NotesOf(const std::string& name, const Json& player, const std::vector<Section>& form) {
  // Seven hex digits are 28 bits, which fit an unsigned.
  std::minstd_rand random(static_cast<unsigned>(std::stoul(Sha1(name).substr(0, 7), nullptr, 16)));
  const bool pedal = player.value("pedal", false);
  std::vector<Note> notes;
  for (const Section& section : form) {
    if (!section.parts.contains(name)) continue;
    for (Note note : ReadPart(section, name, player)) {
      double end = note.start + note.length;
      // The pedal holds a note to the next bar line. In bars of 4 beats, one that ends at beat 5
      // lasts until 8. The small subtraction keeps one that ends at 8 from being held until 12 by
      // a rounding error.
      if (pedal) end = std::ceil(end / section.bars.beats - 1e-3) * section.bars.beats;
      // The length is worked out first, as it needs the start still in beats.
      note.length = section.TimeOf(end) - section.TimeOf(note.start);
      note.start = section.TimeOf(note.start) + kLatestEntry * static_cast<double>(random() % 100) / 100;
      note.key += player.value("transpose", 0);
      // Shifts the velocity by -4 to 4.
      note.velocity += static_cast<int>(random() % kVelocitySpread) - kVelocitySpread / 2;
      notes.push_back(std::move(note));
    }
  }
  return notes;
}

}  // namespace

Clip Perform(const Json& score) {
  const std::vector<Section> form = LayOutForm(score);
  Clip mix{2};
  for (const auto& [name, player] : score.at("players").items()) {
    Clip played = Treated(Play(player.value("instrument", name), NotesOf(name, player, form), mix.channels),
                          player.value("effects", ""));
    // Brings the players to one loudness, so that `level` is in decibels against the same
    // reference for each.
    SetLoudness(played, kMusicLoudness);
    Add(mix, played, {.decibels = player.value("level", 0.0f), .pan = player.value("pan", 0.0f)});
  }
  // The 6 seconds of padding let the reverb ring out, for Loop to fold over the start or TrimTail
  // to shorten.
  mix = Treated(std::move(mix),
                fmt::format("highpass 32 pad 0 6 reverb {} 55 100 100 18", score.value("room", 70)));
  if (score.value("ends", false)) {
    TrimTail(mix);
  } else {
    Loop(mix, form.back().TimeOf(form.back().Beats()));
  }
  SetLoudness(mix, kMusicLoudness);
  return mix;
}

void PlanMusic(const Source& source, Plan& plan) {
  const Json score = ReadJson(source.file);
  const std::string package = plan.catalogue.Variants(source.package).front().name;
  const Repeats repeats = score.value("ends", false) ? Repeats::Never : Repeats::Forever;
  // The performance waits until the step runs, so the lambda holds copies. The digest is taken
  // from the parsed score, so a change of white space alone does not alter it.
  plan.steps.push_back(
      {source.file, Digest({kAudioRevision, "music", package, source.name, score.dump()}), [=] {
         return Assets{{package, source.name + ".ogg", EncodeOgg(Perform(score), kMusicLoudness, repeats)}};
       }});
}

}  // namespace hm::pack
