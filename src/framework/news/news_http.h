// The news feature's own small client of the news server, and its cache of pictures.
#pragma once

#include <optional>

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
  // Nothing for a text that is not a JSON array of items.
  static std::optional<std::vector<NewsData>> ParseList(std::string_view text);

  int32_t id = 0;
  std::string image, link;
};

struct NewsPicture {
  // Decodes on a worker; the texture stays null when the bytes are no picture.
  static Routine Decode(std::string bytes, bool wantPng, std::shared_ptr<NewsPicture> into);
  static std::string CachePath(int32_t id);

  // False, after a logged error, when the cache cannot be written.
  bool Cache(int32_t id) const;

  std::shared_ptr<Texture> texture;
  std::string png;
};

namespace HttpHandler {

// A plain GET as a routine of `caller`. Success gets the reply's text, or a NewsPicture when `isImage`.
void HttpCall(Component& caller, std::string url, KorvAction successCallback, Signal<> failCallback,
              bool isImage);

}  // namespace HttpHandler
}  // namespace hm::inline KorvNews
