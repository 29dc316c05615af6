/*
 * Keeps the run's one block of client and player values and writes it into the body of each
 * request that GetPostData builds. The block is rendered afresh on each call, so a changed field
 * and the current time show in the next body.
 */
#include "framework/net/gb_default.h"

#include <nlohmann/json.hpp>

#include "engine/platform/platform.h"
#include "framework/net/korv_base_constants.h"
#include "framework/services/game_constants.h"
#include "framework/services/runtime.h"
#include "framework/utilities/korv_base_utilities.h"

namespace hm::inline KorvBase {
namespace {

using Keys = KorvBaseConstants;

Json TextOrNull(const std::string& text) { return text.empty() ? Json() : Json(text); }

}  // namespace

GB_DEFAULT& GB_DEFAULT::Current() { return Runtime::Static<GB_DEFAULT>(); }

GB_DEFAULT::GB_DEFAULT()
    : device_token(Runtime::GetPlatform().Device().uniqueId), client_version(GameConstants::GAME_VERSION) {}

// Takes over only what describes the client; language, account type, player, session and server
// stay as they are.
void GB_DEFAULT::SetClientValues(const GB_DEFAULT& other) {
  device_token = other.device_token;
  device_type = other.device_type;
  publisher_id = other.publisher_id;
  client_version = other.client_version;
}

Json GB_DEFAULT::toDictionary() const {
  Json block{{Keys::KEY_GB_DEFAULT_DEVICE_TYPE, device_type},
             {Keys::KEY_GB_DEFAULT_LANGUAGE, language},
             {Keys::KEY_GB_DEFAULT_DEVICE_TOKEN, TextOrNull(device_token)},
             {Keys::KEY_GB_DEFAULT_CLIENT_TIME, KorvBaseUtilities::CurrentTimeStamp()},
             {Keys::KEY_GB_DEFAULT_PUBLISHER_ID, TextOrNull(publisher_id)},
             {Keys::KEY_GB_DEFAULT_ACCOUNT_TYPE, TextOrNull(account_type)},
             {Keys::KEY_GB_DEFAULT_CLIENT_VERSION, TextOrNull(client_version)}};
  // Without a player key both members are left out, not written as null, and a session token on
  // its own is not sent.
  if (!player_key.empty()) {
    block[Keys::KEY_GB_DEFAULT_PLAYER_KEY] = player_key;
    block[Keys::KEY_GB_DEFAULT_SESSION_TOKEN] = TextOrNull(session_token);
  }
  if (!server_identifier.empty()) block[Keys::KEY_GB_DEFAULT_SERVER_ID] = server_identifier;
  return block;
}

std::string KorvBaseUtilities::GetPostData(const Json& gb_api_params) {
  Json body{{Keys::KEY_GB_DEFAULT, GB_DEFAULT::Current().toDictionary()}};
  // An empty object is not null, so it is still written.
  if (!gb_api_params.is_null()) body[Keys::KEY_GB_API_PARAMS] = gb_api_params;
  return ToJsonText(body);
}

}  // namespace hm::inline KorvBase
