/*
 * Reports the app's version and the device's id, and keeps secrets as encrypted preferences.
 * Storing, reading and deleting each build the entry's name from service, "+" and key, so the
 * three must change together or stored entries are no longer found.
 */
#include "framework/utilities/utility_binding.h"

#include "engine/io/preferences.h"
#include "engine/platform/platform.h"
#include "framework/crypto/encryption_extensions.h"
#include "framework/services/game_constants.h"
#include "framework/services/runtime.h"

namespace hm::inline KorvBase::UtilityBinding {

std::string getBundleVersion() { return GameConstants::GAME_VERSION; }

std::string getUUID() { return Runtime::GetPlatform().Device().uniqueId; }

void storeInKeychain(const std::string& service, const std::string& key, const std::string& secret) {
  if (secret.empty()) return;
  // Service "tokens" with key "KEY" gives the entry "tokens+KEY".
  Runtime::GetPreferences().SetString(service + "+" + key, EncryptionExtensions::Encrypt(secret));
  Runtime::GetPreferences().Save();
}

std::string getFromKeychain(const std::string& service, const std::string& key) {
  const std::string stored = Runtime::GetPreferences().GetString(service + "+" + key);
  // A missing entry reads as empty and goes back as it is, without passing through Decrypt.
  return stored.empty() ? stored : EncryptionExtensions::Decrypt(stored);
}

void deleteFromKeychain(const std::string& service, const std::string& key) {
  Runtime::GetPreferences().DeleteKey(service + "+" + key);
}

}  // namespace hm::inline KorvBase::UtilityBinding
