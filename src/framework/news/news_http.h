// The news feature's own small client of the news server, and its cache of pictures.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "framework/services/korv_action.h"

namespace hm {
class Texture;
}

namespace hm::inline KorvNews {

namespace Constants {

inline constexpr char NEWS_URL[] = "get_latest_news?";
inline constexpr char NEWS10_URL[] = "get_10latest_news?";
inline constexpr float HTTP_TIMEOUT_TIME = 5;
inline constexpr int32_t GAME_NAME = 1;

// Ends with a slash. The game server's address where the settings name no news server.
std::string BASE_URL();
std::string imageDirectory();
int32_t LANGUAGE();
void setLanguage(std::string_view lang);

}  // namespace Constants

struct NewsData {
  // The first `most` items, or nothing for a text that is not a JSON array of items.
  static std::optional<std::vector<NewsData>> ParseList(std::string_view text,
                                                        size_t most = std::numeric_limits<size_t>::max());

  int32_t id = 0;
  std::string image, link;
};

struct NewsPicture {
  // The most room that a picture has on the page and in the popup, in the design's pixels: a picture is held
  // and cached no larger than fits in it, whatever the server sent.
  static constexpr Vec2 kShownSize{1280, 320};
  // A banner's file is a few hundred kilobytes; one much larger, sent or cached, is never held whole.
  static constexpr uint64_t kLargestFile = uint64_t{16} << 20;

  // Decodes on a worker, reduced to what is shown; the texture stays null, and `problem` says why, when the
  // bytes are no picture that can be read.
  static Routine Decode(std::string bytes, bool wantPng, std::shared_ptr<NewsPicture> into);
  static std::string CachePath(int32_t id);

  // False, after a logged error, when the cache cannot be written.
  bool Cache(int32_t id) const;

  std::shared_ptr<Texture> texture;
  std::string png;
  std::string problem;
};

namespace HttpHandler {

// A plain GET as a routine of `caller`. Success gets the reply's text, or a NewsPicture when `isImage`.
void HttpCall(Component& caller, std::string url, KorvAction successCallback, Signal<> failCallback,
              bool isImage);

}  // namespace HttpHandler
}  // namespace hm::inline KorvNews
