// The app's facts on the platform side, and the token store: stored preferences whose values are encrypted
// with the string cipher.
#pragma once

#include <string>

namespace hm::inline KorvBase::UtilityBinding {

inline constexpr char ServiceName[] = "tokens";

std::string getBundleVersion();
std::string getUUID();

// An empty secret changes nothing.
void storeInKeychain(const std::string& service, const std::string& key, const std::string& secret);
// Empty when missing, "-1" when damaged.
std::string getFromKeychain(const std::string& service, const std::string& key);
void deleteFromKeychain(const std::string& service, const std::string& key);

inline void storePlayerKey(const std::string& playerKey) { storeInKeychain(ServiceName, "KEY", playerKey); }
inline std::string getPlayerKey() { return getFromKeychain(ServiceName, "KEY"); }
inline void deletePlayerKey() { deleteFromKeychain(ServiceName, "KEY"); }

inline void storePlayerToken(const std::string& key, const std::string& token) {
  storeInKeychain(ServiceName, key, token);
}
inline std::string getPlayerToken(const std::string& key) { return getFromKeychain(ServiceName, key); }

inline void storeSessionToken(const std::string& key, const std::string& token) {
  storePlayerToken("s_" + key, token);
}
inline std::string getSessionToken(const std::string& key) { return getPlayerToken("s_" + key); }

}  // namespace hm::inline KorvBase::UtilityBinding
