// The notation of music and sound recipes, as docs/audio.md describes it: "mp d5:2 c5:1 | 1+5:3 | r".
#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace hm::pack {

struct Note {
  double start = 0, length = 0;  // In beats as it is read, in seconds when it is played.
  int key = 0;                   // 60 is middle C.
  int velocity = 0;
  std::vector<int> glide;  // The keys that it slides through, evenly, while it sounds.
};

struct Chord {
  int root = 0;                  // Semitones above C.
  std::array<int, 7> degrees{};  // Semitones above the root.
};

// What a part is played over.
struct Bars {
  double beats = 1;           // In each bar.
  std::vector<Chord> chords;  // One for each bar.
  int lowestKey = 48;         // The notes of a chord are taken from here upwards.
};

// "c4", "f#2", "bb5".
int ParseKey(std::string_view name);

// "Dm Bb Edim A7".
std::vector<Chord> ParseChords(std::string_view names);

// The notes of a part. One that is shorter than the chords is repeated until they end.
std::vector<Note> ParsePart(std::string_view part, const Bars& bars);

}  // namespace hm::pack
