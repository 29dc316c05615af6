// video/NAME.video.json: slow moves over our own pictures, dissolving into each other, to a piece of music,
// with words over them that stay still.
#include <filesystem>
#include <optional>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "pack/audio/music.h"
#include "pack/cut.h"
#include "pack/digest.h"
#include "pack/kinds.h"
#include "pack/process.h"

namespace hm::pack {
namespace {

constexpr std::string_view kRevision = "video 2";
constexpr std::string_view kSuffix = ".video.json";
constexpr int kFrameRate = 24;
constexpr double kDissolve = 0.5, kFadeIn = 1, kFadeOut = 1.5;  // Seconds.
// A caption comes after the dissolve into its shot and has gone before the dissolve out of it, so that no two
// are ever seen at once: words over words read as noise, the more so in Chinese.
constexpr double kCaptionFade = 0.25;

struct Shot {
  Cut cut;
  std::optional<Cut> caption;
  double seconds = 0;
  std::array<double, 2> zoom{};     // At its start and at its end.
  std::array<double, 2> towards{};  // The point that stays put, from 0 to 1 across and down.
};

// Unlike FFmpeg's zoom filter, its perspective filter moves by fractions of a pixel, so a slow move is
// smooth.
std::string MoveFilter(const Shot& shot) {
  const int frames = static_cast<int>((shot.seconds + kDissolve) * kFrameRate);
  const std::string shown =
      fmt::format("1/({}+({})*in/{})", shot.zoom[0], shot.zoom[1] - shot.zoom[0], frames);
  const auto edge = [&](char extent, double fixed, int side) {
    return fmt::format("{}*({}+({})*{})", extent, fixed, side - fixed, shown);
  };
  std::string corners;
  for (int corner = 0; corner < 4; ++corner) {
    corners += edge('W', shot.towards[0], corner % 2) + ':' + edge('H', shot.towards[1], corner / 2) + ':';
  }
  return fmt::format("scale=out_color_matrix=bt709,format=yuv420p,loop={}:1,perspective={}eval=frame", frames,
                     corners);
}

// Shown from `start` to `end`, in seconds of the film.
std::string CaptionFilter(double start, double end) {
  const double seconds = end - start;
  return fmt::format(
      "scale=out_color_matrix=bt709,format=yuva420p,loop={}:1,fade=in:d={}:alpha=1,"
      "fade=out:st={}:d={}:alpha=1,setpts=PTS+{}/TB",
      static_cast<int>(seconds * kFrameRate), kCaptionFade, seconds - kCaptionFade, kCaptionFade, start);
}

// The inputs are the shots' pictures, then the captions that there are, in the order of their shots, then
// the music.
std::string FilterGraph(const std::vector<Shot>& shots) {
  std::string graph = "[0]" + MoveFilter(shots[0]);
  double seconds = shots[0].seconds;
  for (size_t i = 1; i < shots.size(); ++i) {
    graph += fmt::format("[film{0}];[{0}]{1}[shot{0}];[film{0}][shot{0}]xfade=duration={2}:offset={3}", i,
                         MoveFilter(shots[i]), kDissolve, seconds - kDissolve / 2);
    seconds += shots[i].seconds;
  }
  size_t input = shots.size();
  double start = 0;
  for (size_t i = 0; i < shots.size(); start += shots[i++].seconds) {
    if (!shots[i].caption) continue;
    const double shown = i == 0 ? 0 : start + kDissolve / 2;
    const double gone = i + 1 == shots.size() ? seconds : start + shots[i].seconds - kDissolve / 2;
    graph += fmt::format("[under{0}];[{0}]{1}[caption{0}];[under{0}][caption{0}]overlay=eof_action=pass",
                         input, CaptionFilter(shown, gone));
    ++input;
  }
  return graph + fmt::format(
                     ",trim=0:{0},fade=in:d={1},fade=out:st={2}:d={3},format=yuv420p;"
                     "[{4}]apad,atrim=0:{0},afade=out:st={2}:d={3}",
                     seconds, kFadeIn, seconds - kFadeOut, kFadeOut, input);
}

std::string MakeVideo(const std::vector<Shot>& shots, const Json& score) {
  const ScratchFolder scratch;
  std::vector<std::string> command = {"ffmpeg", "-nostdin", "-v", "error"};
  const auto add = [&](const Cut& cut, const std::string& name) {
    const Path still = scratch / (name + ".webp");
    WriteFile(still, EncodeWebp(cut.Draw()));
    command.insert(command.end(), {"-framerate", std::to_string(kFrameRate), "-i", still});
  };
  for (size_t i = 0; i < shots.size(); ++i) add(shots[i].cut, std::to_string(i));
  for (size_t i = 0; i < shots.size(); ++i) {
    if (shots[i].caption) add(*shots[i].caption, fmt::format("caption{}", i));
  }
  const Clip music = Perform(score);
  // The encoder's output depends on its number of threads, so that is fixed.
  command.insert(command.end(), {"-f",
                                 "f32le",
                                 "-ar",
                                 std::to_string(music.rate),
                                 "-ac",
                                 "2",
                                 "-i",
                                 "-",  //
                                 "-filter_complex",
                                 FilterGraph(shots),
                                 "-c:v",
                                 "libx264",
                                 "-preset",
                                 "veryfast",
                                 "-crf",
                                 "20",
                                 "-threads",
                                 "4",
                                 "-colorspace",
                                 "bt709",
                                 "-c:a",
                                 "aac",
                                 "-b:a",
                                 "160k",  //
                                 "-bitexact",
                                 "-movflags",
                                 "+faststart",
                                 scratch / "film.mp4"});
  RunProgram(command, music.Bytes());
  return ReadFile(scratch / "film.mp4");
}

// In a language's version of a film, a drawing NAME.svg gives way to NAME.LANGUAGE.svg where there is one
// beside the recipe: that is where the film's words are.
Json InLanguage(Json shot, const Path& file, const std::string& language) {
  if (language.empty()) return shot;
  const auto translate = [&](Json& drawing) {
    std::string name = drawing.get<std::string>();
    const size_t extension = name.find(".svg");
    if (extension == std::string::npos) return;
    const std::string translated = name.substr(0, extension) + "." + language + name.substr(extension);
    if (std::filesystem::is_regular_file(file.parent_path() / translated.substr(0, translated.find('#')))) {
      drawing = translated;
    }
  };
  for (Json& from : shot.at("from")) translate(from);
  if (shot.contains("caption")) translate(shot.at("caption"));
  return shot;
}

// Over the same area as the shot's picture, as a layer of it would be.
std::optional<Cut> CaptionOf(const Json& shot, const Cut& picture, const Path& file, Drawings& drawings) {
  if (!shot.contains("caption")) return std::nullopt;
  const Rect& area = picture.area;
  const Json words = {{"from", Json::array({shot.at("caption")})},
                      {"area", {area.min.x, area.min.y, area.Size().x, area.Size().y}},
                      {"size", shot.at("size")}};
  return Cut(words, file, drawings);
}

// NAME.mp4, and NAME.LANGUAGE.mp4 for each of the recipe's "languages", which the game plays in that
// language.
void PlanVideo(const Path& file, Plan& plan, const std::string& language) {
  const Json recipe = ReadJson(file);
  const Json score = ReadJson(file.parent_path() / recipe.at("music").get<std::string>());
  const std::string entry =
      "assets/" + file.stem().stem().string() + (language.empty() ? "" : "." + language) + ".mp4";
  std::string key = Digest({kRevision, kAudioRevision, entry, score.dump()});
  std::vector<Shot> shots;
  for (Json shot : recipe.at("shots")) {
    shot = InLanguage(std::move(shot), file, language);
    shot["size"] = recipe.at("size");
    Cut picture(shot, file, plan.drawings);
    std::optional<Cut> caption = CaptionOf(shot, picture, file, plan.drawings);
    if (caption && shot.at("seconds").get<double>() < kDissolve + 2 * kCaptionFade) {
      throw std::runtime_error(fmt::format("shot {} is too short for a caption, which needs {} seconds",
                                           shots.size() + 1, kDissolve + 2 * kCaptionFade));
    }
    shots.push_back({std::move(picture), std::move(caption), shot.at("seconds"),
                     shot.value("zoom", std::array{1.0, 1.1}), shot.value("towards", std::array{0.5, 0.5})});
    key = Digest({key, shots.back().cut.fingerprint});
    if (shots.back().caption) key = Digest({key, shots.back().caption->fingerprint});
  }
  if (shots.empty()) throw std::runtime_error("it has no shots");
  plan.steps.push_back({file, key, [=] { return Assets{{kLooseFile, entry, MakeVideo(shots, score)}}; }});
}

}  // namespace

void PlanVideos(Plan& plan) {
  for (const Path& file : FilesIn(plan.content / "video")) {
    if (!file.native().ends_with(kSuffix)) continue;
    plan.problems.Guard(file, [&] {
      PlanVideo(file, plan, "");
      for (const std::string language : ReadJson(file).value("languages", Json::array())) {
        PlanVideo(file, plan, language);
      }
    });
  }
}

}  // namespace hm::pack
