/*
 * Checks and shapes addresses before they reach the platform's own Launch: OpenUrl lets web
 * addresses through, and OpenFolder builds a file address from a path.
 */
#include "engine/platform/platform.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/io/files.h"
#include "engine/io/http_client.h"

namespace hm {

bool Platform::OpenUrl(const std::string& url) {
  const std::string lower = ToLowerAscii(url);
  const bool isWeb = lower.starts_with("http://") || lower.starts_with("https://");
  // The bytes are compared unsigned, so UTF-8 text does not count as control characters.
  if (!isWeb || std::ranges::any_of(url, [](unsigned char c) { return c < ' '; })) {
    LogError("\"{}\" is not a web address and is not opened", url);
    return false;
  }
  return Launch(url);
}

bool Platform::OpenFolder(const std::string& path) {
  if (!FolderExists(path)) {
    LogError("{}: no such folder", path);
    return false;
  }
  std::string address = "file://";
  // Escaping part by part keeps the slashes between folders.
  for (const auto& part : std::filesystem::canonical(path).relative_path()) {
    address += '/' + EscapeUrl(part.native());
  }
  return Launch(address);
}

}  // namespace hm
