#include "server/catalogue.h"

#include <algorithm>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/io/files.h"
#include "engine/io/http_client.h"
#include "framework/net/json_members.h"
#include "framework/news/news_languages.h"

namespace hm {
namespace {

constexpr const char* kNewsAddresses[] = {"image", "link"};

Json ReadJsonFile(const std::string& path) { return ParseJsonOrNull(ReadFile(path).value_or("")); }

std::vector<Json> ItemsOf(const Json& list) {
  return list.is_array() ? list.get<std::vector<Json>>() : std::vector<Json>();
}

std::vector<Json> Packages(const std::string& folder) {
  return ItemsOf(Member(ReadJsonFile(folder + "/manifest.json"), "packages"));
}

std::vector<Json> NewsItems(const std::string& folder) {
  return ItemsOf(ReadJsonFile(folder + "/news/news.json"));
}

bool IsFileName(std::string_view address) {
  return IsSafeRelativeName(address) && address.find("://") == address.npos;
}

// "welcome.png" in CN is "welcome.CN.png".
std::string InLanguage(std::string_view name, std::string_view language) {
  const size_t extension = std::min(name.rfind('.'), name.size());
  return fmt::format("{}.{}{}", name.substr(0, extension), language, name.substr(extension));
}

}  // namespace

std::optional<std::string> Catalogue::Manifest() const {
  const Json manifest = ReadJsonFile(m_folder + "/manifest.json");
  return manifest.is_object() ? std::optional(ToJsonText(manifest)) : std::nullopt;
}

std::optional<std::string> Catalogue::PackagePath(std::string_view packageId) const {
  for (const Json& package : Packages(m_folder)) {
    if (TextMember(package, "package_id") == packageId)
      return "/" + EscapeUrl(TextMember(package, "name")) + ".zip";
  }
  return std::nullopt;
}

std::string Catalogue::LatestNews(size_t count, const std::string& origin, std::string_view language) const {
  std::vector<Json> items = NewsItems(m_folder);
  std::ranges::sort(items, std::greater(), [](const Json& item) { return IntegerMember(item, "id"); });
  items.resize(std::min(count, items.size()));
  for (Json& item : items) {
    for (const char* key : kNewsAddresses) {
      std::string name = TextMember(item, key);
      if (!IsFileName(name)) continue;
      if (!language.empty()) {
        std::string translated = InLanguage(name, language);
        if (FileExists(m_folder + "/news/" + translated)) name = std::move(translated);
      }
      item[key] = origin + "/news/" + EscapeUrl(name);
    }
  }
  return ToJsonText(items);
}

std::optional<std::string> Catalogue::FileAt(const std::string& path) const {
  for (const Json& package : Packages(m_folder)) {
    const std::string name = TextMember(package, "name");
    if (IsFileName(name) && path == "/" + name + ".zip") return m_folder + path;
  }
  for (const Json& item : NewsItems(m_folder)) {
    for (const char* key : kNewsAddresses) {
      const std::string name = TextMember(item, key);
      if (!IsFileName(name)) continue;
      if (path == "/news/" + name) return m_folder + path;
      for (const std::string_view language : kNewsLanguages) {
        if (path == "/news/" + InLanguage(name, language)) return m_folder + path;
      }
    }
  }
  return std::nullopt;
}

}  // namespace hm
