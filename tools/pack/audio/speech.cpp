/*
 * Makes written lines fit to be spoken and has Flite speak them. Pronounceable strips markup and
 * typographic signs and respells words, while Speak runs Flite into a scratch folder and then SoX,
 * which changes the speed and yields raw floats for the clip.
 */
#include "pack/audio/speech.h"

#include <algorithm>
#include <cctype>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/core/strings.h"
#include "pack/process.h"

namespace hm::pack {
namespace {

constexpr std::pair<std::string_view, std::string_view> kPlainForms[] = {
    {"[i]", ""}, {"[/i]", ""}, {"[b]", ""}, {"[/b]", ""},  {"’", "'"},  {"‘", ""},   {"“", ""},
    {"”", ""},   {"\"", ""},   {"…", ", "}, {"...", ", "}, {"—", ", "}, {"–", ", "}, {"é", "e"},
};

// Drops what lies below -62 dB at the start, then fades in over 4 milliseconds against a click.
// The space at the end separates it from the voice's own effects.
constexpr char kCutOpeningPause[] = "silence 1 0.005 -62d fade 0.004 ";

// The cast is needed because bytes of UTF-8 can be negative as char, which isalnum does not allow.
bool IsLetterOrDigit(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::string Pronounceable(std::string_view line, const Json& respellings) {
  std::string text;
  while (!line.empty()) {
    const size_t letters = std::find_if_not(line.begin(), line.end(), IsLetterOrDigit) - line.begin();
    const auto* form = std::find_if(std::begin(kPlainForms), std::end(kPlainForms),
                                    [&](const auto& each) { return line.starts_with(each.first); });
    if (letters > 0) {
      const std::string word(line.substr(0, letters));
      // Words are looked up whole and as they are cased, but an apostrophe ends one: "don't" is
      // looked up as "don" and "t".
      text += respellings.value(word, word);
      line.remove_prefix(letters);
    } else if (form != std::end(kPlainForms)) {
      // Signs before the first word are dropped, so that no line opens with a comma.
      if (!text.empty()) text += form->second;
      line.remove_prefix(form->first.size());
    } else {
      if (!text.empty()) text += line.front();
      line.remove_prefix(1);
    }
  }
  return std::string(Trim(text));
}

// A smaller throat is the recording played faster, which adds no artefact as shifting its pitch would. So
// Flite is asked to speak lower and slower by just as much.
Clip Speak(const std::string& text, const Json& voice, int rate) {
  // At size 0.8 the speed is 1.25. A pitch of 150 is then asked for as 120, which the faster
  // playing brings back to 150, and the stretch of 1.25 cancels out likewise.
  const double speed = 1 / voice.value("size", 1.0);
  const ScratchFolder scratch;
  WriteFile(scratch / "text", text + '\n');
  std::vector<std::string> flite = {"flite",          "-voice", voice.at("voice"),     "-f",
                                    scratch / "text", "-o",     scratch / "speech.wav"};
  const auto set = [&](std::string_view feature, double value) {
    flite.insert(flite.end(), {"--setf", fmt::format("{}={}", feature, value)});
  };
  set("duration_stretch", speed / voice.value("pace", 1.0));
  if (voice.contains("pitch")) set("int_f0_target_mean", voice.at("pitch").get<double>() / speed);
  if (voice.contains("range")) set("int_f0_target_stddev", voice.at("range").get<double>() / speed);
  RunProgram(flite);

  Clip clip{1, rate};
  // Half the volume leaves headroom for the resampling and the filter.
  clip.SetBytes(RunProgram({"sox", "-R", "-v", "0.5", scratch / "speech.wav", "-t", "f32", "-r",
                            std::to_string(rate), "-", "speed", fmt::format("{}", speed), "highpass", "70"}));
  return Treated(std::move(clip), kCutOpeningPause + voice.value("effects", ""));
}

}  // namespace hm::pack
