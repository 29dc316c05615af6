#include "server/catalogue.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/io/files.h"
#include "engine/io/http_client.h"
#include "framework/net/json_members.h"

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

std::string Catalogue::LatestNews(size_t count, const std::string& origin) const {
  std::vector<Json> items = NewsItems(m_folder);
  std::ranges::sort(items, std::greater(), [](const Json& item) { return IntegerMember(item, "id"); });
  items.resize(std::min(count, items.size()));
  for (Json& item : items) {
    for (const char* key : kNewsAddresses) {
      if (const std::string name = TextMember(item, key); IsFileName(name))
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
      if (IsFileName(name) && path == "/news/" + name) return m_folder + path;
    }
  }
  return std::nullopt;
}

}  // namespace hm
