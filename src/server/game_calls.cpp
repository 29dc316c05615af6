#include "server/game_calls.h"

#include <ctime>

#include <nlohmann/json.hpp>

#include "framework/crypto/digest.h"
#include "framework/crypto/encodings.h"
#include "framework/net/korv_base_constants.h"
#include "framework/net/status_code.h"

namespace hm {
namespace {

using Keys = KorvBaseConstants;

struct Refusal {
  StatusCode status;
};

template <class T>
T OrRefuse(std::optional<T> value, StatusCode status) {
  if (!value) throw Refusal{status};
  return *std::move(value);
}

std::string RequiredQuery(const WebRequest& request, const char* name, StatusCode whenMissing) {
  const auto found = request.query.find(name);
  if (found == request.query.end()) throw Refusal{whenMissing};
  return found->second;
}

std::string RequiredText(const Json& body, const char* block, const char* name, StatusCode whenMissing) {
  std::string text = TextMember(Member(body, block), name);
  if (text.empty()) throw Refusal{whenMissing};
  return text;
}

void RequireEqual(std::string_view given, std::string_view expected, StatusCode otherwise) {
  if (!SecretsEqual(given, expected)) throw Refusal{otherwise};
}

}  // namespace

GameCalls::GameCalls(Catalogue catalogue, const Settings& settings)
    : m_catalogue(std::move(catalogue)),
      m_checksumSalt(settings.checksumSalt),
      m_builtInKey{settings.payloadKey, settings.payloadIv},
      m_accounts(settings.serverSecret) {}

WebReply GameCalls::Time() const { return Signed({{"time", std::time(nullptr)}}); }

std::optional<WebReply> GameCalls::Answer(const WebRequest& request) const try {
  if (request.path == "/register") return Register(request);
  if (request.path == "/session") return Session(request);
  if (request.path == "/check_for_updates") return CheckForUpdates(request);
  if (request.path == "/get_download_link") return GetDownloadLink(request);
  return std::nullopt;
} catch (const Refusal& refusal) {
  return WebReply{.status = 400,
                  .contentType = "application/json",
                  .body = ToJsonText({{"code", refusal.status}, {"message", StatusName(refusal.status)}})};
}

WebReply GameCalls::Register(const WebRequest& request) const {
  const Json body = OpenBody(request, m_builtInKey);
  const Account account =
      m_accounts.Register(RequiredText(body, Keys::KEY_GB_API_PARAMS, "guid", StatusCode::BAD_PARAMETER));
  return Payload(ToJsonText({{"player_key", account.playerKey},
                             {"refresh_token", account.refreshToken},
                             {"encrypt_key", account.payloadKey.key},
                             {"iv_key", account.payloadKey.iv}}),
                 m_builtInKey);
}

WebReply GameCalls::Session(const WebRequest& request) const {
  const Account account = Identify(request);
  const Json body = OpenBody(request, account.payloadKey);
  RequireEqual(RequiredText(body, Keys::KEY_GB_API_PARAMS, "refresh_token", StatusCode::MISSING_TOKEN),
               account.refreshToken, StatusCode::WRONG_REFRESH_TOKEN);
  return Payload(ToJsonText({{"player_key", account.playerKey},
                             {"session_token", account.sessionToken},
                             {"dlc_token", account.dlcToken},
                             {"refresh_token", account.refreshToken}}),
                 account.payloadKey);
}

WebReply GameCalls::CheckForUpdates(const WebRequest& request) const {
  const Account account = Identify(request);
  OpenBodyInSession(request, account);
  return Payload(OrRefuse(m_catalogue.Manifest(), StatusCode::NO_MASTER_DATA_FOUND), account.payloadKey);
}

WebReply GameCalls::GetDownloadLink(const WebRequest& request) const {
  const Account account = Identify(request);
  const Json body = OpenBodyInSession(request, account);
  const std::string id = RequiredText(body, Keys::KEY_GB_API_PARAMS, "package_id", StatusCode::BAD_PARAMETER);
  const std::string path = OrRefuse(m_catalogue.PackagePath(id), StatusCode::UNAUTHORIZED);
  return Payload(ToJsonText({{"link", request.origin + path}}), account.payloadKey);
}

Account GameCalls::Identify(const WebRequest& request) const {
  const std::string sealed = RequiredQuery(request, "KORV_PLAYER", StatusCode::MISSING_PLAYER_KEY);
  return OrRefuse(m_accounts.Find(m_builtInKey.Open(sealed).value_or("")), StatusCode::INVALID_PLAYER_KEY);
}

Json GameCalls::OpenBody(const WebRequest& request, const PayloadKey& key) const {
  const std::string checksum = RequiredQuery(request, "KORV_CHECKSUM", StatusCode::MISSING_CHECKSUM);
  // Bad padding and a wrong checksum get one answer: told apart, they would let a stranger decrypt requests.
  const std::string payload = OrRefuse(key.Open(request.body), StatusCode::CHECKSUM_MISSMATCH);
  RequireEqual(checksum, KorvBaseUtilities::calculateServerChecksum(payload, m_checksumSalt),
               StatusCode::CHECKSUM_MISSMATCH);
  Json body = OrRefuse(ParseJson(UnwrapPayload(payload).value_or("")), StatusCode::WRONG_BODY);
  if (!Member(body, Keys::KEY_GB_DEFAULT).is_object())
    throw Refusal{StatusCode::MISSING_OR_WRONG_DEFAULT_DATA};
  return body;
}

Json GameCalls::OpenBodyInSession(const WebRequest& request, const Account& account) const {
  Json body = OpenBody(request, account.payloadKey);
  RequireEqual(RequiredText(body, Keys::KEY_GB_DEFAULT, Keys::KEY_GB_DEFAULT_SESSION_TOKEN,
                            StatusCode::MISSING_SESSION_TOKEN),
               account.sessionToken, StatusCode::INVALID_SESSION_TOKEN);
  return body;
}

WebReply GameCalls::Payload(const std::string& text, const PayloadKey& key) const {
  return Signed({{"status_data", {{"status_no", StatusCode::SUCCESS}, {"time", std::time(nullptr)}}},
                 {"call_data", OrRefuse(key.Seal(text), StatusCode::UNKNOW_ERROR)}});
}

WebReply GameCalls::Signed(const Json& reply) const {
  std::string body = ZlibCompress(ToJsonText(reply));
  return {.headers = {{Keys::KEY_CHECKSUM, KorvBaseUtilities::calculateServerChecksum(body, m_checksumSalt)}},
          .body = std::move(body)};
}

}  // namespace hm
