// The service that carries the game-server requests: first in, first out, one at a time.
#pragma once

#include <map>
#include <queue>

#include "framework/net/http_task.h"
#include "framework/services/service.h"

namespace hm::inline KorvBase {

using HttpTaskPtr = std::shared_ptr<HttpTask>;

class HttpService : public CSingleton {
 public:
  // Null while the network is not reachable: nothing is queued, and no callback will come.
  HttpTaskPtr GET(std::string url, int32_t tag, ServerType sType, KorvAction callback);
  HttpTaskPtr POST(std::string url, std::string postData, int32_t tag, ServerType sType, KorvAction callback);

  static std::string ProcessUrl(std::string url) { return url; }

  // Posts a form of these text fields and zip files, outside the queue. The outcome is only logged.
  void UploadFile(std::string url, const std::vector<std::string>& filePaths,
                  const std::map<std::string, std::string>& postJson);

 private:
  HttpTaskPtr Enqueue(HttpTaskPtr task);
  Routine RunQueue();

  std::queue<HttpTaskPtr> m_taskQueue;  // The first is in flight.
};

}  // namespace hm::inline KorvBase
