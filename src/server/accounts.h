// The server's accounts, none of which is stored: a player's keys and tokens are derived from the server's
// secret and the player key, and a player key carries its own proof. A restart forgets nobody.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/net/envelope.h"

namespace hm {

struct Account {
  std::string playerKey;
  PayloadKey payloadKey;
  std::string refreshToken, sessionToken, dlcToken;
};

class Accounts {
 public:
  explicit Accounts(std::string secret) : m_secret(std::move(secret)) {}

  Account Register(std::string_view deviceId) const;

  // Nothing for a key that this secret did not make.
  std::optional<Account> Find(std::string_view playerKey) const;

 private:
  Account AccountOf(const std::string& id) const;
  std::string Derive(std::string_view purpose, std::string_view subject, size_t size) const;

  std::string m_secret;
};

}  // namespace hm
