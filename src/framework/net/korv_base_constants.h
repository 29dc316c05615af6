// The framework's fixed file names and the keys of its messages.
#pragma once

#include <string>

namespace hm::inline KorvBase {

// Gathers file names, a relative path and message keys as constants that need no instance. The
// values are what files and messages contain, so changing one changes the format, while renaming a
// constant does not.
struct KorvBaseConstants {
  // Unlike the rest, these two can be changed at run time. They start empty, and the whole program
  // shares one copy of each.
  static inline std::string LogType, GameServerClientId;

  static constexpr const char* TokenFileName = "user.sss";
  static constexpr const char* VersionInfoFileName = "versionInfo.sss";
  static constexpr const char* LocalizationVersionFileName = "localizationVer.sss";
  // Only a relative path, with its closing slash; it has no host.
  static constexpr const char* LogDeviceUrl = "live_log/";

  static constexpr const char* KEY_KORV_ACCESS_TOKEN = "KorvAccessToken";
  static constexpr const char* KEY_KORV_USER_ID = "game_user_id";
  static constexpr const char* KEY_KORV_LAST_BIND_NETWORK = "KorvLastBindNetwork";
  // The short values do not follow from the constants' names: the model is sent as "v" and the
  // type as "dp", so look up the value here when reading a message.
  static constexpr const char* KEY_DEVICE_NAME = "dn";
  static constexpr const char* KEY_DEVICE_MODEL = "v";
  static constexpr const char* KEY_DEVICE_TYPE = "dp";
  static constexpr const char* KEY_DEVICE_UUID = "vid";
  static constexpr const char* KEY_DEVICE_UNIQUE_IDENTIFIER = "altvid";
  // The push registration paths in KorvBaseDomain spell out "ak" and "token" themselves, so a
  // change here does not reach them.
  static constexpr const char* KEY_CLIENT_APP_KEY = "ak";
  static constexpr const char* KEY_GAME_SERVER_CLIENT_ID = "client_id";
  static constexpr const char* KEY_TOKEN = "token";
  static constexpr const char* KEY_REQUIRED_PARAM = "GB_REQUIRED_PARAM";
  // HttpTask reads a reply's checksum from the header of this name. A request carries its own
  // under another name, the query parameter KORV_CHECKSUM.
  static constexpr const char* KEY_CHECKSUM = "GB_CHECKSUM";
  static constexpr const char* KEY_GB_DEFAULT = "GB_DEFAULT";
  static constexpr const char* KEY_GB_DEFAULT_SERVER_ID = "server_identifier";
  // The parsers in server_records.cpp write "player_key" and "session_token" as literals, so those
  // must be changed along with these constants.
  static constexpr const char* KEY_GB_DEFAULT_PLAYER_KEY = "player_key";
  static constexpr const char* KEY_GB_DEFAULT_DEVICE_TOKEN = "device_token";
  static constexpr const char* KEY_GB_DEFAULT_DEVICE_TYPE = "device_type";
  static constexpr const char* KEY_GB_DEFAULT_LANGUAGE = "language";
  static constexpr const char* KEY_GB_DEFAULT_CLIENT_TIME = "client_time";
  static constexpr const char* KEY_GB_DEFAULT_GAME_CONFIGS = "game_configs";
  static constexpr const char* KEY_GB_DEFAULT_PUBLISHER_ID = "publisher_id";
  static constexpr const char* KEY_GB_DEFAULT_SESSION_TOKEN = "session_token";
  static constexpr const char* KEY_GB_DEFAULT_ACCOUNT_TYPE = "account_type";
  static constexpr const char* KEY_GB_DEFAULT_CLIENT_VERSION = "client_version";
  static constexpr const char* KEY_GB_API_PARAMS = "GB_API_PARAMS";
  static constexpr const char* KEY_GB_FILES_VERSION = "GB_FILES_VERSION";
  static constexpr const char* KEY_GB_PLAYER_INFO = "GB_PLAYER_INFO";
  static constexpr const char* KEY_GB_PLAYER_INFO_NAME = "name";
  static constexpr const char* KEY_GB_PLAYER_INFO_EXP = "exp";
  static constexpr const char* KEY_GB_PLAYER_INFO_LEVEL = "level";
  static constexpr const char* KEY_GB_PLAYER_INFO_PRIMARY_CURRENCY = "primary_currency";
};

}  // namespace hm::inline KorvBase
