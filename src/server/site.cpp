/*
 * Sends a POST to the game's calls and any other method to Get, which tries the fixed paths before
 * it looks for a file in the catalogue. A request that neither side can place gets the shared 404
 * reply.
 */
#include "server/site.h"

#include <charconv>

#include "engine/io/files.h"
#include "framework/news/news_languages.h"

namespace hm {
namespace {

const WebReply kNotFound{.status = 404, .contentType = "text/plain", .body = "Not found\n"};

std::string ContentTypeOf(std::string_view file) {
  if (file.ends_with(".zip")) return "application/zip";
  if (file.ends_with(".png")) return "image/png";
  return file.ends_with(".html") ? "text/html; charset=utf-8" : "application/octet-stream";
}

}  // namespace

// The calls are built from m_catalogue, so it must stay declared before m_calls.
Site::Site(std::string contentFolder, const Settings& settings)
    : m_catalogue(std::move(contentFolder)), m_calls(m_catalogue, settings) {}

WebReply Site::operator()(const WebRequest& request) const {
  return request.method == "POST" ? m_calls.Answer(request).value_or(kNotFound) : Get(request);
}

WebReply Site::Get(const WebRequest& request) const {
  if (request.path == "/time") return m_calls.Time();
  if (request.path == "/get_latest_news") return News(request, 1);
  if (request.path == "/get_10latest_news") return News(request, 10);

  const std::optional<std::string> file = m_catalogue.FileAt(request.path);
  // A path with no file and a file whose size cannot be read both end as 404.
  const std::optional<uint64_t> size = file ? FileSize(*file) : std::nullopt;
  if (!size) return kNotFound;
  return {.contentType = ContentTypeOf(*file), .file = *file, .fileSize = *size};
}

WebReply Site::News(const WebRequest& request, size_t count) const {
  const auto lang = request.query.find("lang");
  // from_chars leaves this 1 alone when the text does not start with a number: "abc" gives 1, "3x"
  // gives 3.
  int32_t language = 1;
  if (lang != request.query.end())
    std::from_chars(lang->second.data(), lang->second.data() + lang->second.size(), language);
  return {.contentType = "application/json",
          .body = m_catalogue.LatestNews(count, request.origin, NewsLanguageCode(language))};
}

}  // namespace hm
