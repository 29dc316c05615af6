// The server's side of the game's calls. It opens each request's envelope, checks its checksum, player and
// tokens, and answers with a sealed payload, or with HTTP 400 and a status number.
#pragma once

#include <optional>
#include <string>

#include "framework/net/json_members.h"
#include "framework/services/settings.h"
#include "server/accounts.h"
#include "server/catalogue.h"
#include "server/http_host.h"

namespace hm {

class GameCalls {
 public:
  GameCalls(Catalogue catalogue, const Settings& settings);

  WebReply Time() const;

  // Nothing for a path that names no call.
  std::optional<WebReply> Answer(const WebRequest& request) const;

 private:
  WebReply Register(const WebRequest& request) const;
  WebReply Session(const WebRequest& request) const;
  WebReply CheckForUpdates(const WebRequest& request) const;
  WebReply GetDownloadLink(const WebRequest& request) const;

  Account Identify(const WebRequest& request) const;
  Json OpenBody(const WebRequest& request, const PayloadKey& key) const;
  Json OpenBodyInSession(const WebRequest& request, const Account& account) const;
  WebReply Payload(const std::string& text, const PayloadKey& key) const;
  WebReply Signed(const Json& reply) const;

  Catalogue m_catalogue;
  std::string m_checksumSalt;
  PayloadKey m_builtInKey;
  Accounts m_accounts;
};

}  // namespace hm
