// The framework's small helpers: files, texts, time, the screen's root size, and facts about device and
// account.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/services/json.h"

namespace hm::inline KorvBase {

enum class NetworkType : int32_t { None = -1, Facebook, Twitter, Gree, KorvLive, Guest };

namespace KorvBaseUtilities {

// Files. Those with data hold the string cipher's container; writing throws FileError.
inline std::string GameStateFileName() { return "gameState"; }
bool CheckForExists(const std::string& filePath, const std::string& fileName);
void RemoveFile(const std::string& filePath, const std::string& fileName);
void saveDataToFile(const std::string& filePath, const std::string& fileName, std::string_view data);
// Empty when the file is missing or empty, "-1" when it does not decrypt.
std::string getDataFromFile(const std::string& filePath, const std::string& fileName);

// Texts.
std::string EncodeBytesToBase64(std::string_view bytes);
std::optional<std::string> DecodeBase64String(std::string_view toDecode);
std::string EscapeQueryStringFromDictionary(const Json& paramsDict);
bool IsValidEmail(std::string_view emailaddress);
std::string URLEncodedString(std::string_view content);
std::string UppercaseFirst(std::string_view str);
std::string UppercaseWord(std::string_view str);

// Time.
std::chrono::sys_seconds ConvertFromUnixTimestamp(int64_t timestamp);
int64_t CurrentTimeStamp();
double GetCurrentTime();  // With fractions.

// The screen, as the design size grown along one axis to the screen's shape.
inline constexpr int32_t designedWidth = 640;
inline constexpr int32_t designedHeight = 960;
int32_t RootScreenWidth();
int32_t RootScreenHeight();
inline float RootScreenWRate() { return static_cast<float>(RootScreenWidth()) / designedWidth; }
inline float RootScreenHRate() { return static_cast<float>(RootScreenHeight()) / designedHeight; }
inline bool IsWiderScreen() { return RootScreenWRate() > 1; }
inline bool IsHigherScreen() { return RootScreenHRate() > 1; }

// The device.
inline constexpr char Platform[] = "Android";
inline constexpr char AssetSubForder[] = "Android";
inline std::string CurrentDevicePlatform() { return Platform; }
bool IsNetworkNotAvailable();
std::string getConnectionType();
std::string GetAssetTypeForDevice();
std::string GetDeviceTypeKey();
void ResetDeviceTypeKey();

// The account.
Json GetDeviceAndTokenParams();
Json GetKorvAccessInfo();
void SaveKorvAccessInfo(const Json& korvAccessInfo);
std::string GetNetwork(NetworkType type);
std::string getPlayerKey();
std::string getCurrentServer();
void setCurrentServer(std::string_view key);
// Answers the registration address; nothing is sent.
std::string RegisterForPushNotification();
inline void UnRegisterForPushNotification() {}

}  // namespace KorvBaseUtilities
}  // namespace hm::inline KorvBase
