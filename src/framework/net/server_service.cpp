/*
 * Builds the address and parameters of each game-server call and hands them to HttpService, which
 * queues them. The server type passed along decides which key HttpTask seals the body with:
 * KorvAuth takes the built-in one, the default KorvBase the player's. Session therefore has to
 * come before the other KorvBase calls, as it puts that key in place.
 */
#include "framework/net/server_service.h"

#include <nlohmann/json.hpp>

#include "framework/net/gb_default.h"
#include "framework/net/korv_base_domain.h"

namespace hm::inline KorvBase {
namespace {

HttpTaskPtr Post(const char* path, const Json& parameters, int32_t tag, KorvAction callback,
                 ServerType type = ServerType::KorvBase) {
  return Service::Get<HttpService>().POST(KorvBaseDomain::GameServerBaseUrl + path,
                                          KorvBaseUtilities::GetPostData(parameters), tag, type,
                                          std::move(callback));
}

}  // namespace

HttpTaskPtr ServerService::GetTime(int32_t tag, KorvAction callback) {
  return Service::Get<HttpService>().GET(KorvBaseDomain::GameServerBaseUrl + KorvBaseDomain::GetTimeUrl, tag,
                                         ServerType::KorvAuth, std::move(callback));
}

// Sent as KorvAuth because the player's payload key only arrives with the reply to this call.
HttpTaskPtr ServerService::Register(int32_t tag, const std::string& guid, int64_t time, KorvAction callback) {
  return Post(KorvBaseDomain::RegisterUrl, {{"guid", guid}, {"time", time}}, tag, std::move(callback),
              ServerType::KorvAuth);
}

HttpTaskPtr ServerService::Session(int32_t tag, const std::string& refresh_token, PayloadKey playerKey,
                                   KorvAction callback) {
  // Set before the call is queued, and it stays set even if Post answers null. Earlier KorvBase
  // tasks that have not started yet will be sealed with it as well.
  EnvelopeKeys::Current().player = std::move(playerKey);
  return Post(KorvBaseDomain::SessionUrl, {{"refresh_token", refresh_token}}, tag, std::move(callback));
}

HttpTaskPtr ServerService::CheckForUpdates(int32_t tag, KorvAction callback) {
  // There are no parameters, so a JSON null is passed to GetPostData.
  return Post(KorvBaseDomain::CheckForUpdateUrl, nullptr, tag, std::move(callback));
}

HttpTaskPtr ServerService::GetDownloadLink(int32_t tag, const std::string& p_packageId, KorvAction callback) {
  return Post(KorvBaseDomain::GetDownloadLinkUrl, {{"package_id", p_packageId}}, tag, std::move(callback));
}

// Here package_id is sent as a JSON number, 7, whereas GetDownloadLink sends it as a text, "7".
HttpTaskPtr ServerService::GetUpdate(int32_t tag, int32_t p_packageId, KorvAction callback) {
  return Post(KorvBaseDomain::GetUpdateUrl, {{"package_id", p_packageId}}, tag, std::move(callback));
}

}  // namespace hm::inline KorvBase
