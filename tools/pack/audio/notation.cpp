/*
 * Reads keys, chords and parts from text into numbers, with times in beats. PartReader goes
 * through the words of a part with a clock, a length and a velocity that carry over from word to
 * word, and looks up the chord of the current bar for tones given by degree. What it cannot read
 * is refused with an exception, to which the callers add the section or layer.
 */
#include "pack/audio/notation.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <stdexcept>

#include <fmt/core.h>

#include "engine/core/strings.h"

namespace hm::pack {
namespace {

// Lengths such as a third of a beat do not add up exactly, so times are compared with this
// tolerance.
constexpr double kSlack = 1e-3;  // In beats.

const std::map<std::string_view, int> kDynamics = {{"pp", 40}, {"p", 54}, {"mp", 68},
                                                   {"mf", 82}, {"f", 98}, {"ff", 116}};

// The seven degrees of a scale for each quality. "x" sounds the first, third and fifth entries, so
// "sus" has its fourth in the place of the third.
const std::map<std::string_view, std::array<int, 7>> kQualities = {
    {"", {0, 2, 4, 5, 7, 9, 11}},    {"m", {0, 2, 3, 5, 7, 9, 10}},   {"7", {0, 2, 4, 5, 7, 9, 10}},
    {"sus", {0, 2, 5, 5, 7, 9, 10}}, {"dim", {0, 1, 3, 5, 6, 8, 10}},
};

[[noreturn]] void Refuse(std::string_view word, std::string_view expected) {
  throw std::runtime_error(fmt::format("\"{}\" is not {}", word, expected));
}

// Takes the letter and its sharp or flat off the front of `name`.
std::optional<int> TakePitch(std::string_view& name) {
  // The position of a letter is its semitone above C: "Bb" gives 11 - 1 = 10. "cb" gives -1, which
  // comes out right once the octave is added.
  constexpr std::string_view kSemitones = "c d ef g a b";
  const size_t letter = name.empty() ? std::string_view::npos : kSemitones.find(ToLowerAscii(name)[0]);
  if (letter == std::string_view::npos) return std::nullopt;
  name.remove_prefix(1);
  const int shift = name.starts_with('#') ? 1 : name.starts_with('b') ? -1 : 0;
  name.remove_prefix(std::abs(shift));
  return static_cast<int>(letter) + shift;
}

class PartReader {
 public:
  explicit PartReader(const Bars& bars) : m_bars(bars) {}

  std::vector<Note> Read(std::string_view part) {
    const double end = m_bars.beats * static_cast<double>(m_bars.chords.size());
    const std::vector<std::string_view> words = Words(part);
    for (const std::string_view word : words) ReadWord(word);
    // Also keeps the repetition below from running for ever on words that take no time.
    if (m_now == 0) throw std::runtime_error("it has no notes");
    if (end > 0 && m_now > end + kSlack) throw std::runtime_error("it is longer than its chords");
    // Length and dynamic carry over into the repeat: in "c5 d5:2" the first c5 lasts one beat and
    // the repeated one two. Without chords `end` is 0 and nothing repeats.
    for (size_t i = 0; m_now < end - kSlack; ++i) ReadWord(words[i % words.size()]);
    return std::move(m_notes);
  }

 private:
  // Counts from 0. The slack puts a clock at 3.9999 in the second bar of 4 beats, not the first.
  size_t Bar() const { return static_cast<size_t>((m_now + kSlack) / m_bars.beats); }

  void ReadWord(std::string_view word) {
    if (word == "|") {
      // A bar line only checks the clock and does not move it.
      if (std::abs(std::remainder(m_now, m_bars.beats)) > kSlack) {
        throw std::runtime_error(fmt::format("a bar line falls inside bar {}", Bar() + 1));
      }
    } else if (const auto dynamic = kDynamics.find(word); dynamic != kDynamics.end()) {
      m_velocity = dynamic->second;
    } else {
      const size_t colon = word.find(':');
      // A length that cannot be read becomes 0 and is refused below.
      if (colon != std::string_view::npos) m_length = ParseFloat(word.substr(colon + 1)).value_or(0);
      if (m_length <= kSlack) Refuse(word, "a note with a length");
      for (const std::string& tone : Split(word.substr(0, colon), '+')) ReadTone(tone);
      m_now += m_length;
    }
  }

  void ReadTone(std::string_view tone) {
    if (tone == "r") return;
    if (tone == "x") {
      // Each tone is folded into the octave from the lowest key on its own. A7 above 48 gives 57,
      // 49 and 52.
      for (const int degree : {0, 2, 4})
        Sound(AboveLowest(CurrentChord().root + CurrentChord().degrees[degree]));
    } else if (const int number = ParseInt(tone).value_or(0); number > 0) {
      const Chord& chord = CurrentChord();
      // Degrees above 7 go on in the next octave. Over Dm with a lowest key of 48, "5" is 50 + 7 =
      // 57 and "10" is 50 + 12 + 3 = 65.
      Sound(AboveLowest(chord.root) + (number - 1) / 7 * 12 + chord.degrees[(number - 1) % 7]);
    } else {
      const std::vector<std::string> keys = Split(tone, '>');
      Sound(ParseKey(keys[0]));
      for (size_t i = 1; i < keys.size(); ++i) m_notes.back().glide.push_back(ParseKey(keys[i]));
    }
  }

  const Chord& CurrentChord() const {
    if (Bar() >= m_bars.chords.size())
      throw std::runtime_error(fmt::format("bar {} has no chord", Bar() + 1));
    return m_bars.chords[Bar()];
  }

  // The second remainder is for negative differences: pitch 2 above 53 gives -51, then -3, then 9,
  // so key 62.
  int AboveLowest(int pitch) const { return m_bars.lowestKey + ((pitch - m_bars.lowestKey) % 12 + 12) % 12; }
  void Sound(int key) { m_notes.push_back({m_now, m_length, key, m_velocity}); }

  const Bars& m_bars;
  std::vector<Note> m_notes;
  double m_now = 0, m_length = 1;
  int m_velocity = kDynamics.at("mf");
};

}  // namespace

int ParseKey(std::string_view name) {
  std::string_view rest = name;
  // The pitch must be taken first, as that leaves only the octave in `rest`.
  const std::optional<int> pitch = TakePitch(rest), octave = ParseInt(rest);
  if (!pitch || !octave || *octave < 0 || *octave > 8) Refuse(name, "a note");
  return (*octave + 1) * 12 + *pitch;
}

std::vector<Chord> ParseChords(std::string_view names) {
  std::vector<Chord> chords;
  for (const std::string_view name : Words(names)) {
    std::string_view quality = name;
    const std::optional<int> root = TakePitch(quality);
    if (!root || !kQualities.contains(quality)) Refuse(name, "a chord");
    chords.push_back({*root, kQualities.at(quality)});
  }
  return chords;
}

std::vector<Note> ParsePart(std::string_view part, const Bars& bars) { return PartReader(bars).Read(part); }

}  // namespace hm::pack
