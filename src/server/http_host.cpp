/*
 * Puts an httplib server behind the handler: each GET or POST, whatever its path, becomes a
 * WebRequest, and Send copies the handler's WebReply into the library's response. The constructor
 * binds the port, starts the listening thread and returns once the server runs. The destructor
 * undoes this by stopping the server and joining the thread.
 */
#include "server/http_host.h"

#include <fstream>
#include <thread>

#include <fmt/core.h>
#include <httplib.h>

namespace hm {
namespace {

constexpr const char* kLoopback = "127.0.0.1";
constexpr size_t kThreadCount = 4;
constexpr size_t kLargestRequest = 64 << 10;
constexpr size_t kPieceSize = 256 << 10;

// The library calls the provider again until the whole length is sent, and each call sends at most
// one piece: a 600 KiB file goes as 256, 256 and 88 KiB. The stream sits behind a shared_ptr
// because the provider is a std::function, which must be copyable. A read that yields nothing
// returns false and breaks off the transfer.
httplib::ContentProvider StreamOf(const std::string& path) {
  return
      [file = std::make_shared<std::ifstream>(path, std::ios::binary), piece = std::string(kPieceSize, '\0')](
          size_t offset, size_t length, httplib::DataSink& sink) mutable {
        file->seekg(static_cast<std::streamoff>(offset));
        file->read(piece.data(), static_cast<std::streamsize>(std::min(length, kPieceSize)));
        return file->gcount() > 0 && sink.write(piece.data(), static_cast<size_t>(file->gcount()));
      };
}

void Send(const WebReply& reply, httplib::Response& response) {
  response.status = reply.status;
  for (const auto& [name, value] : reply.headers) response.set_header(name, value);
  // An empty file takes this branch too, so a provider is not set up for a length of 0.
  if (reply.file.empty() || reply.fileSize == 0) {
    response.set_content(reply.body, reply.contentType);
  } else {
    response.set_content_provider(reply.fileSize, reply.contentType, StreamOf(reply.file));
  }
}

}  // namespace

struct HttpHost::Listener {
  httplib::Server server;
  std::jthread thread;
};

HttpHost::HttpHost(Handler handler, uint16_t port) : m_listener(std::make_unique<Listener>()) {
  httplib::Server& server = m_listener->server;
  // The library takes ownership of the raw pointer and deletes the pool itself.
  server.new_task_queue = [] { return std::make_unique<httplib::ThreadPool>(kThreadCount).release(); };
  server.set_payload_max_length(kLargestRequest);
  server.set_tcp_nodelay(true);
  // An idle connection would hold up the stop for seconds.
  server.set_keep_alive_max_count(1);
  // The library's default lets two servers share a port unnoticed.
  server.set_socket_options([](socket_t socket) {
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });

  const auto serve = [handler = std::move(handler), this](const httplib::Request& request,
                                                          httplib::Response& response) {
    const std::string origin =
        request.has_header("Host") ? "http://" + request.get_header_value("Host") : m_address;
    Send(handler({request.method,
                  origin,
                  request.path,
                  {request.params.begin(), request.params.end()},
                  request.body}),
         response);
  };
  server.Get(".*", serve).Post(".*", serve);

  // Binding here, before there is a thread, lets a failure reach the constructor's caller as an
  // exception.
  const int bound = port == 0                              ? server.bind_to_any_port(kLoopback)
                    : server.bind_to_port(kLoopback, port) ? port
                                                           : -1;
  if (bound < 0) throw std::runtime_error(fmt::format("Cannot listen on {}:{}", kLoopback, port));
  // Must be set before the thread starts, as requests without a Host header read it.
  m_address = fmt::format("http://{}:{}", kLoopback, bound);

  m_listener->thread = std::jthread([&server] { server.listen_after_bind(); });
  // A stop that came before the listening began would be lost.
  while (!server.is_running()) std::this_thread::yield();
}

HttpHost::~HttpHost() {
  // The thread returns from listening only after the stop, so joining first would wait for ever.
  m_listener->server.stop();
  m_listener->thread.join();
}

}  // namespace hm
