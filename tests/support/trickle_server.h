// A server on a loopback port that answers every request with a long reply and then sends it one byte at each
// Step, so that a test can trickle a reply in step with the simulated clock. One connection at a time.
#pragma once

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "support/loopback.h"

namespace hm {

class TrickleServer {
 public:
  TrickleServer() : m_address(fmt::format("http://127.0.0.1:{}", ListenOnLoopback(m_listener, 4))) {}
  ~TrickleServer() {
    Hang();
    close(m_listener);
  }

  const std::string& Address() const { return m_address; }
  bool Answering() const { return m_answering; }

  // Takes a waiting connection, reads its request, or sends the next byte of its reply. A connection that the
  // client dropped makes room for the next.
  void Step() {
    if (m_peer < 0) {
      m_peer = accept4(m_listener, nullptr, nullptr, SOCK_NONBLOCK);
      return;
    }
    if (!m_answering) {
      char request[4096];
      const ssize_t size = recv(m_peer, request, sizeof request, 0);
      if (size == 0) return Hang();
      m_answering = size > 0;
      if (m_answering) Send("HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\n");
      return;
    }
    Send("x");
  }

 private:
  void Send(std::string_view bytes) {
    if (send(m_peer, bytes.data(), bytes.size(), MSG_NOSIGNAL) < 0) Hang();
  }
  void Hang() {
    if (m_peer >= 0) close(std::exchange(m_peer, -1));
    m_answering = false;
  }

  int m_listener = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
  int m_peer = -1;
  bool m_answering = false;
  std::string m_address;
};

}  // namespace hm
