#include "server/accounts.h"

#include <fmt/core.h>

#include "framework/crypto/digest.h"
#include "framework/crypto/encodings.h"

namespace hm {
namespace {

constexpr size_t kIdSize = 16;

}  // namespace

Account Accounts::Register(std::string_view deviceId) const {
  return AccountOf(LowerHex(Derive("id", deviceId, kIdSize)));
}

std::optional<Account> Accounts::Find(std::string_view playerKey) const {
  Account account = AccountOf(std::string(playerKey.substr(0, 2 * kIdSize)));
  if (!SecretsEqual(account.playerKey, playerKey)) return std::nullopt;
  return account;
}

Account Accounts::AccountOf(const std::string& id) const {
  return {.playerKey = id + LowerHex(Derive("proof", id, kIdSize)),
          .payloadKey = {EncodeBase64(Derive("key", id, 32)), EncodeBase64(Derive("iv", id, 16))},
          .refreshToken = LowerHex(Derive("refresh", id, 32)),
          .sessionToken = LowerHex(Derive("session", id, 32)),
          .dlcToken = LowerHex(Derive("dlc", id, 32))};
}

std::string Accounts::Derive(std::string_view purpose, std::string_view subject, size_t size) const {
  return HmacSha256(m_secret, fmt::format("{}:{}", purpose, subject)).substr(0, size);
}

}  // namespace hm
