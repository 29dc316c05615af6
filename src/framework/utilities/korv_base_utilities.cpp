#include "framework/utilities/korv_base_utilities.h"

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/io/files.h"
#include "engine/io/preferences.h"
#include "engine/platform/platform.h"
#include "framework/crypto/encryption_extensions.h"
#include "framework/net/korv_base_constants.h"
#include "framework/net/korv_base_domain.h"
#include "framework/services/d.h"
#include "framework/services/local_path.h"
#include "framework/services/runtime.h"
#include "framework/utilities/utility_binding.h"

namespace hm::inline KorvBase::KorvBaseUtilities {
namespace {

constexpr char kCurrentServerKey[] = "curr-server";
constexpr char kAssetTypeKey[] = "ass-t";

struct Cache {
  std::optional<std::string> deviceTypeKey;
};

std::string AccessInfoFolder() {
  static constexpr const char* kStages[] = {"Development", "Staging", "Live", "Test"};
  return LocalPath::DataPath() + kStages[static_cast<int>(KorvBaseDomain::ConnectServer)] + "/";
}

Json AccessToken() { return GetKorvAccessInfo().value(KorvBaseConstants::KEY_KORV_ACCESS_TOKEN, Json()); }

}  // namespace

bool CheckForExists(const std::string& filePath, const std::string& fileName) {
  return FolderExists(filePath) && FileExists(filePath + "/" + fileName);
}

void RemoveFile(const std::string& filePath, const std::string& fileName) {
  if (CheckForExists(filePath, fileName)) hm::RemoveFile(filePath + "/" + fileName);
}

void saveDataToFile(const std::string& filePath, const std::string& fileName, std::string_view data) {
  LogInfo("File path is {}{}", filePath, fileName);
  WriteFile(filePath + fileName, EncryptionExtensions::Encrypt(data));
}

std::string getDataFromFile(const std::string& filePath, const std::string& fileName) {
  const std::string stored = ReadFile(filePath + fileName).value_or("");
  return stored.empty() ? stored : EncryptionExtensions::Decrypt(stored);
}

std::chrono::sys_seconds ConvertFromUnixTimestamp(int64_t timestamp) {
  return std::chrono::sys_seconds(std::chrono::seconds(timestamp));
}

int64_t CurrentTimeStamp() { return Runtime::UnixTime(); }
double GetCurrentTime() { return Runtime::GetEngine().clock().UnixTime(); }

int32_t RootScreenWidth() {
  const IVec2 screen = Runtime::GetEngine().screen().size;
  return std::max(designedWidth, designedHeight * screen.x / std::max(screen.y, 1));
}

int32_t RootScreenHeight() {
  const IVec2 screen = Runtime::GetEngine().screen().size;
  return std::max(designedHeight, designedWidth * screen.y / std::max(screen.x, 1));
}

bool IsNetworkNotAvailable() { return Runtime::GetPlatform().Network() == Reachability::NotReachable; }

std::string getConnectionType() {
  const Reachability network = Runtime::GetPlatform().Network();
  if (network == Reachability::LocalAreaNetwork) return "Wifi";
  return network == Reachability::CarrierData ? "3G" : "3G/Wifi";
}

std::string GetAssetTypeForDevice() {
  if (const std::string chosen = Runtime::GetPreferences().GetString(kAssetTypeKey); !chosen.empty()) {
    return chosen == "sd" ? "_sd" : "";
  }
  const int32_t memory = Runtime::GetPlatform().Device().memoryMegabytes;
  const bool small = memory <= 512;
  LogInfo("System Memory size is {}", memory);
  LogInfo("This is a {} Device", small ? "SD" : "HD");
  return small ? "_sd" : "";
}

std::string GetDeviceTypeKey() {
  auto& key = Runtime::Static<Cache>().deviceTypeKey;
  if (!key) key = "a" + GetAssetTypeForDevice();
  return *key;
}

void ResetDeviceTypeKey() { Runtime::Static<Cache>().deviceTypeKey.reset(); }

Json GetDeviceAndTokenParams() {
  using Keys = KorvBaseConstants;
  const DeviceFacts& device = Runtime::GetPlatform().Device();
  return {{Keys::KEY_DEVICE_NAME, device.name},
          {Keys::KEY_DEVICE_MODEL, device.model},
          {Keys::KEY_DEVICE_TYPE, device.type},
          {Keys::KEY_DEVICE_UUID, UtilityBinding::getUUID()},
          {Keys::KEY_DEVICE_UNIQUE_IDENTIFIER, device.uniqueId},
          {Keys::KEY_CLIENT_APP_KEY, KorvBaseDomain::ClientAppKey},
          {Keys::KEY_GAME_SERVER_CLIENT_ID, KorvBaseConstants::GameServerClientId},
          {Keys::KEY_TOKEN, AccessToken()}};
}

Json GetKorvAccessInfo() {
  const auto info = ParseJson(getDataFromFile(AccessInfoFolder(), KorvBaseConstants::TokenFileName));
  return info && info->is_object() ? *info : Json::object();
}

void SaveKorvAccessInfo(const Json& korvAccessInfo) {
  saveDataToFile(AccessInfoFolder(), KorvBaseConstants::TokenFileName, ToJsonText(korvAccessInfo));
}

std::string GetNetwork(NetworkType type) {
  if (type == NetworkType::Facebook) return "facebook";
  if (type == NetworkType::Twitter) return "twitter";
  return type == NetworkType::Gree ? "gree" : "Korv";
}

std::string getPlayerKey() { return UtilityBinding::getPlayerKey(); }

std::string getCurrentServer() { return Runtime::GetPreferences().GetString(kCurrentServerKey); }

void setCurrentServer(std::string_view key) {
  Runtime::GetPreferences().SetString(kCurrentServerKey, key);
  Runtime::GetPreferences().Save();
}

std::string RegisterForPushNotification() {
  const Json token = AccessToken();
  return KorvBaseDomain::UrlKorvLiveServer() +
         fmt::format(fmt::runtime(KorvBaseDomain::GetPushNotificationRegisterUrl),
                     KorvBaseDomain::ClientAppKey, token.is_string() ? token.get<std::string>() : "",
                     Platform);
}

}  // namespace hm::inline KorvBase::KorvBaseUtilities
