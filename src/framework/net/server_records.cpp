/*
 * Turns reply payloads into records, or into nothing when a needed value is missing. Text that is
 * not JSON needs no check of its own: it parses to null, every member then reads as empty, and the
 * checks for needed values reject it.
 */
#include "framework/net/server_records.h"

#include <nlohmann/json.hpp>

#include "engine/core/strings.h"
#include "framework/net/envelope.h"
#include "framework/net/json_members.h"

namespace hm::inline KorvBase {

std::optional<RegisterResponse> RegisterResponse::Parse(std::string_view payload) {
  const Json json = ParseJsonOrNull(payload);
  // The values are matched by position, so their order must follow the declarations in the struct.
  RegisterResponse reply{TextMember(json, "player_key"), TextMember(json, "refresh_token"),
                         TextMember(json, "encrypt_key"), TextMember(json, "iv_key")};
  const bool hasKey = PayloadKey{reply.encrypt_key, reply.iv_key}.IsValid();
  if (reply.player_key.empty() || reply.refresh_token.empty() || !hasKey) return std::nullopt;
  return reply;
}

std::optional<SessionResponse> SessionResponse::Parse(std::string_view payload) {
  const Json json = ParseJsonOrNull(payload);
  SessionResponse reply{TextMember(json, "player_key"), TextMember(json, "session_token"),
                        TextMember(json, "dlc_token"), TextMember(json, "refresh_token")};
  // Only these two are required; player_key and dlc_token may come back empty.
  if (reply.session_token.empty() || reply.refresh_token.empty()) return std::nullopt;
  return reply;
}

std::optional<GetDownloadLinkRequest> GetDownloadLinkRequest::Parse(std::string_view payload) {
  GetDownloadLinkRequest reply{TextMember(ParseJsonOrNull(payload), "link")};
  const std::string lower = ToLowerAscii(reply.link);
  if (!lower.starts_with("http://") && !lower.starts_with("https://")) return std::nullopt;
  return reply;
}

}  // namespace hm::inline KorvBase
