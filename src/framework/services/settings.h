// The build's settings: keys and addresses, read from config/development.json and then from --settings FILE.
#pragma once

#include <stdexcept>
#include <string>

namespace hm::inline KorvBase {

class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Settings {
  std::string securityKey;   // Of the string cipher.
  std::string checksumSalt;  // Mixed into request checksums.
  std::string payloadKey;    // Base64 of 32 bytes.
  std::string payloadIv;     // Base64 of 16 bytes.
  std::string gameServer;    // Empty: the game runs its own.
  std::string newsServer;
  std::string supportUrl;
  std::string serverSecret;

  // The default settings, overridden by the keys that `overridesFile` has when it is named. Throws
  // SettingsError with the file's name and what was expected.
  static Settings Load(const std::string& overridesFile = "");
};

}  // namespace hm::inline KorvBase
