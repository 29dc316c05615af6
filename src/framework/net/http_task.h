// One game-server request: it seals its body, sends it, verifies the reply, and calls back exactly once with
// the HttpResponse, the tag and itself (a std::shared_ptr<HttpTask>). HttpService queues it.
#pragma once

#include "engine/scene/routine.h"
#include "framework/net/http_response.h"
#include "framework/services/korv_action.h"

namespace hm {
struct HttpRequest;
class HttpTransfer;
}  // namespace hm

namespace hm::inline KorvBase {

class HttpTask : public std::enable_shared_from_this<HttpTask> {
 public:
  struct Events {
    KorvAction OnHttpRequestStarted, OnHttpRequestSucceed, OnHttpRequestFailed;
    KorvAction OnForceUpdateRequired;  // No reply of the game server raises it.
  };
  static Events& AllRequests();

  // With `postData` it is a POST, without a GET.
  HttpTask(std::string url, std::optional<std::string> postData, int32_t tag, ServerType type,
           KorvAction callback);

  void StartRequest();
  Routine UntilDone() const;

  const std::string& RequestUri() const { return m_requestUri; }
  const std::string& Cookie() const { return m_cookie; }
  const HttpResponse& Response() const { return m_responseObj; }

 private:
  static Routine Request(std::shared_ptr<HttpTask> self);
  std::optional<HttpRequest> Seal() const;
  std::optional<HttpResponse> Open(const HttpTransfer& transfer) const;
  void HandleReply(const HttpTransfer& transfer, const std::string& url);
  void HandleTimeout(const std::string& reason);
  void HandleError(const std::string& error, HttpResponse response);
  void EndRequest(bool success);

  std::string m_requestUri;
  std::optional<std::string> m_postData;
  int32_t m_tag;
  ServerType m_serverType;
  KorvAction m_callback;
  std::string m_cookie;
  HttpResponse m_responseObj;
  bool m_requesting = true;
};

}  // namespace hm::inline KorvBase
