#include "framework/news/news_http.h"

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/io/files.h"
#include "engine/io/workers.h"
#include "engine/render/texture.h"
#include "framework/net/json_members.h"
#include "framework/net/transfer_watch.h"
#include "framework/news/news_languages.h"
#include "framework/services/d.h"
#include "framework/services/local_path.h"
#include "framework/services/runtime.h"

namespace hm::inline KorvNews {
namespace {

struct Language {
  int32_t number = 1;
};

// A list or a picture of the news is small; a page that is still loading after half a minute does better to
// show its error and its retry.
constexpr TransferRules kRules{.stallSeconds = Constants::HTTP_TIMEOUT_TIME, .deadlineSeconds = 30};
// A list of ten items is a few kilobytes; a server that sends much more is cut off before it is held, and the
// page shows what it shows when the news cannot be reached.
constexpr uint64_t kLargestList = uint64_t{4} << 20;

Routine SeverCall(std::string url, KorvAction successCallback, Signal<> failCallback, bool isImage) {
  const std::shared_ptr<HttpTransfer> transfer = Runtime::GetEngine().http().Send(
      {.url = url, .largestBody = isImage ? NewsPicture::kLargestFile : kLargestList});
  std::string cutOff;
  co_await UntilDoneOrCutOff(transfer, kRules, &cutOff);
  if (transfer->IsDone() && transfer->Error().empty()) {
    if (!isImage) co_return successCallback({transfer->Body()});
    const auto picture = std::make_shared<NewsPicture>();
    co_await NewsPicture::Decode(transfer->Body(), true, picture);
    if (picture->texture) co_return successCallback({*picture});
    failCallback();
    co_return D::Warn(fmt::format("The news picture {} cannot be shown: {}", url, picture->problem), true);
  }
  failCallback();
  if (!transfer->IsDone()) {
    D::Warn(fmt::format("Http Call timeout: {} ({})", url, cutOff), true);
  } else {
    D::Warn(fmt::format("Http Call Failed: {} ({})", url, transfer->Error()), true);
  }
}

}  // namespace

std::string Constants::BASE_URL() {
  const Settings& settings = Runtime::GetSettings();
  const std::string& address = settings.newsServer.empty() ? settings.gameServer : settings.newsServer;
  return address.ends_with('/') ? address : address + "/";
}

std::string Constants::imageDirectory() { return LocalPath::PersistentDataPath() + "/NewsSystem/Images/"; }

int32_t Constants::LANGUAGE() { return Runtime::Static<Language>().number; }

void Constants::setLanguage(std::string_view lang) {
  const auto found = std::ranges::find(kNewsLanguages, lang);
  Runtime::Static<Language>().number =
      found == kNewsLanguages.end() ? 1 : static_cast<int32_t>(found - kNewsLanguages.begin()) + 1;
}

std::optional<std::vector<NewsData>> NewsData::ParseList(std::string_view text, size_t most) {
  const Json list = ParseJsonOrNull(text);
  if (!list.is_array()) return std::nullopt;
  std::vector<NewsData> items;
  for (const Json& item : list) {
    if (items.size() == most) break;
    const std::optional<int64_t> number = IntegerMember(item, "id");
    if (!number || !std::in_range<int32_t>(*number)) return std::nullopt;
    items.push_back({static_cast<int32_t>(*number), TextMember(item, "image"), TextMember(item, "link")});
  }
  return items;
}

Routine NewsPicture::Decode(std::string bytes, bool wantPng, std::shared_ptr<NewsPicture> into) {
  const auto bitmap = std::make_shared<Bitmap>();
  const Job job = Runtime::GetWorkers().Run([bytes = std::move(bytes), wantPng, into, bitmap] {
    *bitmap = Bitmap::DecodeToFit(bytes, kShownSize, Bitmap::Fit::Inside, into->problem).value_or(Bitmap());
    if (wantPng) into->png = bitmap->EncodePng();
  });
  while (!job.IsDone()) co_await NextFrame();
  if (!bitmap->Empty()) into->texture = Texture::FromBitmap(std::move(*bitmap));
}

// An item's picture differs with the language, so a language other than English has pictures of its own.
std::string NewsPicture::CachePath(int32_t id) {
  const std::string_view language = NewsLanguageCode(Constants::LANGUAGE());
  return fmt::format("{}{}{}{}.png", Constants::imageDirectory(), id, language.empty() ? "" : ".", language);
}

bool NewsPicture::Cache(int32_t id) const try {
  WriteFile(CachePath(id), png);
  return true;
} catch (const FileError& error) {
  D::Error(error.what());
  return false;
}

void HttpHandler::HttpCall(Component& caller, std::string url, KorvAction successCallback,
                           Signal<> failCallback, bool isImage) {
  if (!isImage) url += fmt::format("game={}&lang={}", Constants::GAME_NAME, Constants::LANGUAGE());
  caller.StartRoutine(
      SeverCall(std::move(url), std::move(successCallback), std::move(failCallback), isImage));
}

}  // namespace hm::inline KorvNews
