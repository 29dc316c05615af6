// The service that turns each game-server call into a queued request. Every call answers its task, or null
// while the network is not reachable; see HttpTask for the callback.
#pragma once

#include "framework/net/http_service.h"

namespace hm::inline KorvBase {

class ServerService : public CSingleton {
 public:
  HttpTaskPtr GetTime(int32_t tag, KorvAction callback);
  HttpTaskPtr Register(int32_t tag, const std::string& guid, int64_t time, KorvAction callback);
  // `playerKey` is the account's own payload key, which seals this call and all that follow.
  HttpTaskPtr Session(int32_t tag, const std::string& refresh_token, PayloadKey playerKey,
                      KorvAction callback);
  HttpTaskPtr CheckForUpdates(int32_t tag, KorvAction callback);
  HttpTaskPtr GetDownloadLink(int32_t tag, const std::string& p_packageId, KorvAction callback);
  HttpTaskPtr GetUpdate(int32_t tag, int32_t p_packageId, KorvAction callback);
};

}  // namespace hm::inline KorvBase
