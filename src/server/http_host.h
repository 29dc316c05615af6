// Listens on a loopback port, on threads of its own, and answers each request with what a handler says.
// Whoever makes it owns it; destroying it stops the listening and breaks off the files being sent.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace hm {

struct WebRequest {
  std::string method;
  std::string origin;  // "http://" and the host as the client named it, for links back to this server.
  std::string path;
  std::map<std::string, std::string> query;
  std::string body;
};

struct WebReply {
  int status = 200;
  std::string contentType = "application/octet-stream";
  std::map<std::string, std::string> headers;
  std::string body;
  std::string file;  // When set, the body is `fileSize` bytes streamed from this file.
  uint64_t fileSize = 0;
};

class HttpHost {
 public:
  using Handler = std::function<WebReply(const WebRequest&)>;  // Called on several threads at once.

  // Port 0 takes a free one. Raises std::runtime_error when the port cannot be had.
  explicit HttpHost(Handler handler, uint16_t port = 0);
  ~HttpHost();

  // "http://127.0.0.1:PORT".
  const std::string& Address() const { return m_address; }

 private:
  struct Listener;
  std::unique_ptr<Listener> m_listener;
  std::string m_address;
};

}  // namespace hm
