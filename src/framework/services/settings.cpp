#include "framework/services/settings.h"

#include <algorithm>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "default_settings.h"
#include "engine/io/files.h"
#include "framework/crypto/encodings.h"
#include "framework/services/json.h"

namespace hm::inline KorvBase {
namespace {

struct Key {
  std::string_view name;
  std::string Settings::* field;
  std::string_view expected = "a text";
  bool (*accepts)(const std::string&) = [](const std::string&) { return true; };
};

bool IsNotEmpty(const std::string& text) { return !text.empty(); }

template <size_t kBytes>
bool IsBase64Of(const std::string& text) {
  return DecodeBase64(text).value_or("").size() == kBytes;
}

constexpr Key kKeys[] = {
    {"security_key", &Settings::securityKey, "a text that is not empty", IsNotEmpty},
    {"checksum_salt", &Settings::checksumSalt},
    {"payload_key", &Settings::payloadKey, "Base64 of 32 bytes", IsBase64Of<32>},
    {"payload_iv", &Settings::payloadIv, "Base64 of 16 bytes", IsBase64Of<16>},
    {"game_server", &Settings::gameServer},
    {"news_server", &Settings::newsServer},
    {"support_url", &Settings::supportUrl},
    {"server_secret", &Settings::serverSecret},
};

void Apply(Settings& settings, std::string_view text, std::string_view file) {
  const auto json = ParseJson(text);
  if (!json || !json->is_object()) throw SettingsError(fmt::format("{}: expected one JSON object", file));
  for (const auto& [name, value] : json->items()) {
    const Key* key = std::ranges::find(kKeys, name, &Key::name);
    if (key == std::end(kKeys))
      throw SettingsError(fmt::format("{}: there is no setting \"{}\"", file, name));
    if (!value.is_string() || !key->accepts(value.get<std::string>())) {
      throw SettingsError(fmt::format("{}: \"{}\" should be {}", file, name, key->expected));
    }
    settings.*key->field = value.get<std::string>();
  }
}

}  // namespace

Settings Settings::Load(const std::string& overridesFile) {
  Settings settings;
  Apply(settings, kDefaultSettings, "config/development.json");
  if (!overridesFile.empty()) {
    const FileContents read = ReadRegularFile(overridesFile);
    if (!read.bytes) {
      throw SettingsError(overridesFile + ": cannot be read" +
                          (read.refusal.empty() ? "" : ": " + read.refusal));
    }
    Apply(settings, *read.bytes, overridesFile);
  }
  return settings;
}

}  // namespace hm::inline KorvBase
