// The common block that every game-server request carries. A run has one.
#pragma once

#include <cstdint>

#include "framework/services/json.h"

namespace hm::inline KorvBase {

struct GB_DEFAULT {
  static GB_DEFAULT& Current();

  GB_DEFAULT();
  void SetClientValues(const GB_DEFAULT& other);
  // An empty text is written as null.
  Json toDictionary() const;

  std::string device_token;
  uint8_t device_type = 2;
  std::string client_version;
  uint8_t language = 0;
  std::string publisher_id, account_type, player_key, session_token, server_identifier;
};

namespace KorvBaseUtilities {

// A request's body: the common block, and the call's parameters unless they are null.
std::string GetPostData(const Json& gb_api_params);

}  // namespace KorvBaseUtilities
}  // namespace hm::inline KorvBase
