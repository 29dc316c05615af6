// The payloads of the game server's replies. Each Parse gives nothing for a text that is not JSON or lacks a
// value that the game needs, so that an incomplete reply is never stored.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hm::inline KorvBase {

struct RegisterResponse {
  static std::optional<RegisterResponse> Parse(std::string_view payload);

  std::string player_key, refresh_token;
  std::string encrypt_key, iv_key;  // Base64 of 32 and 16 bytes.
};

struct SessionResponse {
  static std::optional<SessionResponse> Parse(std::string_view payload);

  std::string player_key, session_token, dlc_token, refresh_token;
};

struct GetDownloadLinkRequest {
  // The link must be an http or https address.
  static std::optional<GetDownloadLinkRequest> Parse(std::string_view payload);

  std::string link;
};

}  // namespace hm::inline KorvBase
