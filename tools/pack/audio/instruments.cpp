/*
 * Has FluidSynth render a list of notes and returns what it played as a clip. Play looks up the
 * instrument's program and bank, MakeMidi writes the notes as a MIDI file in a scratch folder, and
 * the raw floats that FluidSynth leaves there are read back, trimmed and, if asked, mixed to mono.
 * Events are kept sorted by tick, and those of one tick in the order of adding, so the order of
 * the Add calls in MakeMidi matters.
 */
#include "pack/audio/instruments.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include <fmt/core.h>

#include "pack/files.h"
#include "pack/process.h"

namespace hm::pack {
namespace {

struct Preset {
  int program = 0, bank = 0;
};

const std::map<std::string_view, Preset> kInstruments = {
    {"piano", {0}},          {"celesta", {8}},        {"glockenspiel", {9}},   {"music box", {10}},
    {"bells", {14}},         {"guitar", {24}},        {"plucked bass", {32}},  {"violin", {40}},
    {"cello", {42}},         {"double bass", {43}},   {"tremolo", {44}},       {"pizzicato", {45}},
    {"harp", {46}},          {"timpani", {47}},       {"strings", {48}},       {"slow strings", {49}},
    {"choir", {52}},         {"voice", {53}},         {"trombone", {57}},      {"horn", {60}},
    {"oboe", {68}},          {"bassoon", {70}},       {"clarinet", {71}},      {"flute", {73}},
    {"bowed glass", {92}},   {"wood block", {115}},   {"bass drum", {116, 8}}, {"reverse cymbal", {119}},
    {"breath", {121}},       {"key click", {121, 1}}, {"rain", {122, 1}},      {"thunder", {122, 2}},
    {"wind", {122, 3}},      {"stream", {122, 4}},    {"bubbles", {122, 5}},   {"creak", {124, 2}},
    {"slam", {124, 3}},      {"engine", {125, 1}},    {"crash", {125, 4}},     {"laugh", {126, 1}},
    {"scream", {126, 2}},    {"punch", {126, 3}},     {"heartbeat", {126, 4}}, {"footstep", {126, 5}},
    {"explosion", {127, 3}},
};

constexpr const char* kSoundFonts[] = {"/usr/share/sounds/sf2/FluidR3_GM.sf2",
                                       "/usr/share/sounds/sf2/FluidR3_GS.sf2"};
// Room after the last event for released notes to ring out. Play trims what stays silent.
constexpr double kSecondsToDieAway = 4;
constexpr int kBendRange = 24;  // Semitones.
constexpr double kBendInterval = 0.005;

// A MIDI file of one track on one channel, in which a tick is a millisecond.
class MidiFile {
 public:
  enum Status {
    kNoteOff = 0x80,
    kNoteOn = 0x90,
    kControl = 0xB0,
    kProgram = 0xC0,
    kBend = 0xE0,
    kMeta = 0xFF
  };
  enum Control { kBank = 0, kDataEntry = 6, kParameterLow = 100, kParameterHigh = 101 };

  void Add(double seconds, std::initializer_list<int> message) {
    m_events.emplace(std::max(0L, std::lround(seconds * 1000)), std::string(message.begin(), message.end()));
  }

  // The middle, 8192, is no bend. An octave up gives 8192 * 1.5 = 12288, sent as its low seven
  // bits, 0, and then its high seven, 96. Two octaves up would give 16384, one more than 14 bits
  // hold, hence the clamp.
  void Bend(double seconds, double semitones) {
    const int value = std::clamp(static_cast<int>(8192 * (1 + semitones / kBendRange)), 0, 16383);
    Add(seconds, {kBend, value & 127, value >> 7});
  }

  std::string Finish() {
    constexpr int kEndOfTrack = 0x2F, kTicksInHalfSecond = 500;
    Add(static_cast<double>(m_events.rbegin()->first) / 1000 + kSecondsToDieAway, {kMeta, kEndOfTrack, 0});
    std::string track;
    long now = 0;
    for (const auto& [tick, message] : m_events) {
      // The wait since the last event takes four bytes of seven bits, the first three with the top
      // bit set to say that more follow. 1000 ticks become 80 80 87 68 in hex.
      for (const int shift : {21, 14, 7}) track += static_cast<char>(0x80 | (tick - now) >> shift);
      track += static_cast<char>((tick - now) & 127) + message;
      now = tick;
    }
    // Without a tempo event MIDI's default of half a second per quarter note holds, so 500 ticks
    // per quarter note make a tick a millisecond.
    return "MThd" + BigEndian(6, 4) + BigEndian(0, 2) + BigEndian(1, 2) + BigEndian(kTicksInHalfSecond, 2) +
           "MTrk" + BigEndian(track.size(), 4) + track;
  }

 private:
  static std::string BigEndian(size_t value, int bytes) {
    std::string text;
    while (bytes-- > 0) text += static_cast<char>(value >> 8 * bytes);
    return text;
  }

  std::multimap<long, std::string> m_events;
};

// Bends are relative to the struck key. Key 60 gliding to 62 and 67 within a second bends from 0
// to 2 semitones in the first half and from 2 to 7 in the second.
void AddGlide(const Note& note, MidiFile& midi) {
  int from = note.key;
  double start = note.start;
  const double leg = note.length / static_cast<double>(note.glide.size());
  for (const int to : note.glide) {
    for (double time = 0; time < leg; time += kBendInterval) {
      midi.Bend(start + time, from - note.key + (to - from) * time / leg);
    }
    from = to;
    start += leg;
  }
}

// The release of a key ends every note on it, so a note must end before its key is struck again.
void ReleaseBeforeRepeats(std::vector<Note>& notes) {
  std::map<int, Note*> sounding;
  for (Note& note : notes) {
    if (Note* last = std::exchange(sounding[note.key], &note)) {
      // A key struck at 0 for 2 seconds and again at 1.5 has its first note cut to 1.5. This
      // relies on the notes being in order of time.
      last->length = std::clamp(note.start - last->start, 0.0, last->length);
    }
  }
}

std::string MakeMidi(const Preset& preset, std::vector<Note> notes) {
  MidiFile midi;
  // The bank comes first, as it takes effect with the program change after it.
  midi.Add(0, {MidiFile::kControl, MidiFile::kBank, preset.bank});
  midi.Add(0, {MidiFile::kProgram, preset.program});
  // Registered parameter 0, 0 is the range of the pitch bend. It must be the range that Bend
  // divides by, or glides would miss their keys.
  midi.Add(0, {MidiFile::kControl, MidiFile::kParameterHigh, 0});
  midi.Add(0, {MidiFile::kControl, MidiFile::kParameterLow, 0});
  midi.Add(0, {MidiFile::kControl, MidiFile::kDataEntry, kBendRange});
  ReleaseBeforeRepeats(notes);
  for (const Note& note : notes) {
    // Undoes the bend that an earlier glide left on the channel.
    midi.Bend(note.start, 0);
    midi.Add(note.start, {MidiFile::kNoteOn, note.key, note.velocity});
    if (!note.glide.empty()) AddGlide(note, midi);
    // Added before the next note, so that on a shared tick a key is released before it is struck
    // again.
    midi.Add(note.start + note.length, {MidiFile::kNoteOff, note.key, 0});
  }
  return midi.Finish();
}

}  // namespace

Clip Play(std::string_view instrument, std::vector<Note> notes, int channels) {
  const auto preset = kInstruments.find(instrument);
  if (preset == kInstruments.end())
    throw std::runtime_error(fmt::format("\"{}\" is no instrument", instrument));
  for (const char* font : kSoundFonts) {
    if (!std::filesystem::exists(font)) throw SourceError(font, 0, "is missing; scripts/install brings it");
  }

  Clip stereo{2};
  const ScratchFolder scratch;
  WriteFile(scratch / "notes.mid", MakeMidi(preset->second, std::move(notes)));
  RunProgram({"fluidsynth", "-niq", "-f", "/dev/null", "--reverb=0", "--chorus=0", "-o",
              "synth.dynamic-sample-loading=1", "-r", std::to_string(stereo.rate), "-T", "raw", "-O", "float",
              "-F", scratch / "played", kSoundFonts[0], kSoundFonts[1], scratch / "notes.mid"});
  stereo.SetBytes(ReadFile(scratch / "played"));
  TrimTail(stereo);
  if (channels == 2) return stereo;

  Clip mono;
  // The sides are summed, not averaged, and may exceed 1. MakeSound sets the peak afterwards.
  for (size_t i = 0; i < stereo.samples.size(); i += 2) {
    mono.samples.push_back(stereo.samples[i] + stereo.samples[i + 1]);
  }
  return mono;
}

}  // namespace hm::pack
