// The outcome of one game-server request, and the keys with which requests are sealed and replies opened.
#pragma once

#include "framework/net/envelope.h"
#include "framework/net/status_code.h"

namespace hm::inline KorvBase {

// Decides a request's key, whether it names the player, and whether its reply is verified and compressed.
enum class ServerType : int32_t { KorvLive, KorvBase, GameServer, KorvAuth };

// A run has one. The salt and the built-in key start as the settings have them. Never logged or shown.
struct EnvelopeKeys {
  static EnvelopeKeys& Current();
  EnvelopeKeys();

  std::string security_salt;
  PayloadKey builtIn;
  PayloadKey player;  // Set by the session call.
};

struct ResponseStatus {
  StatusCode status_no = StatusCode::UNKNOWN;
  std::string status_message;
  double time = 0;
};

struct HttpResponse {
  StatusCode Status() const { return status_data.status_no; }
  const std::string& Message() const { return status_data.status_message; }
  int64_t Time() const { return static_cast<int64_t>(status_data.time); }
  bool IsSuccess() const { return Status() == StatusCode::SUCCESS; }

  // The payload's text; empty when there is none or it does not decrypt. Only the registration's reply is a
  // login response, sealed with the built-in key.
  std::string GetDecodedResponse(bool isLoginResponse) const;

  ResponseStatus status_data;
  std::string raw_data;   // The whole reply, decompressed.
  std::string call_data;  // The sealed payload.
  ServerType server_type = ServerType::KorvLive;
  std::string post_data, url, sync_data;
  bool refused = false;  // The server answered with an HTTP status from 400 to 499.
};

}  // namespace hm::inline KorvBase
