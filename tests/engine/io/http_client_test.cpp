/*
 * Runs HttpClient against a loopback socket whose replies each test scripts byte by byte. A test
 * sends a request, Serve accepts the connection, takes the request and writes the reply, and the
 * same thread polls the client in between, so neither side may block the other. The test then
 * settles the client or polls for a condition, and reads the outcome from the transfer. The
 * fixture holds one listener and one peer, so connections are served one at a time.
 */
#include "engine/io/http_client.h"

#include <atomic>
#include <thread>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/io/files.h"
#include "support/engine_test.h"
#include "support/loopback.h"

namespace hm {
namespace {

using testing::AllOf;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

// The test itself is the server, so that it can answer with any bytes, or stop half way.
class HttpClientTest : public testing::Test {
 protected:
  static constexpr double kPatience = 10;

  // m_listener is declared above m_url, so the socket is open by the time this initializer makes
  // it listen and puts the result into the address as its port.
  HttpClientTest() : m_url(fmt::format("http://127.0.0.1:{}/call", ListenOnLoopback(m_listener, 1))) {}
  ~HttpClientTest() override {
    close(m_peer);
    close(m_listener);
  }

  // Also ends when the client has nothing left under way, so that a transfer that failed early
  // does not hang the test. A return is therefore no proof that the condition held.
  void PollUntil(const std::function<bool()>& condition) {
    while (!condition() && m_client.Busy()) m_client.Poll();
  }

  // Answers with `reply` once the request has arrived, and gives that request.
  std::string Serve(std::string_view reply) {
    close(std::exchange(m_peer, -1));
    // The listener is non-blocking: with no connection waiting, accept gives -1 at once and the
    // client is polled again. A blocking accept would stop the very thread that drives the client.
    PollUntil([&] { return (m_peer = accept(m_listener, nullptr, nullptr)) >= 0; });
    char request[4096];
    ssize_t size = 0;
    // An accepted socket does not inherit the listener's non-blocking mode on Linux, hence
    // MSG_DONTWAIT. The first bytes end the wait, so a request has to be short enough to arrive in
    // one piece.
    PollUntil([&] { return (size = recv(m_peer, request, sizeof request, MSG_DONTWAIT)) > 0; });
    // The client may have closed its end already; without MSG_NOSIGNAL that would raise SIGPIPE
    // and end the test process.
    send(m_peer, reply.data(), reply.size(), MSG_NOSIGNAL);
    // A size of -1, left when no request came, would turn into a huge size_t.
    return {request, static_cast<size_t>(std::max<ssize_t>(size, 0))};
  }

  int m_listener = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
  int m_peer = -1;
  std::string m_url;
  HttpClient m_client;
  TempFolder m_folder;
};

TEST_F(HttpClientTest, PostsAndReadsHeadersInAnyCase) {
  const auto transfer = m_client.Send({.url = m_url, .body = "a=1", .headers = {{"Content-Type", "text/x"}}});
  EXPECT_THAT(Serve("HTTP/1.1 200 OK\r\nSet-Cookie: id=7\r\nContent-Length: 2\r\n\r\nhi"),
              AllOf(StartsWith("POST /call"), HasSubstr("Content-Type: text/x"), EndsWith("a=1")));
  ASSERT_TRUE(m_client.Settle(kPatience));
  EXPECT_EQ(transfer->Error(), "");
  EXPECT_EQ(transfer->Body(), "hi");
  EXPECT_EQ(transfer->Header("SET-COOKIE"), "id=7");
}

TEST_F(HttpClientTest, OnlyAWholeSuccessfulReplyBecomesTheFile) {
  // The target of the redirect exists, so that case cannot fail merely for want of a file.
  WriteFile(m_folder / "secret", "secret");
  // The 400 reply carries no reason phrase, so "Bad Request" has to come from the client. The 200
  // reply with "cut" states 9 bytes and brings 3. The whole reply is last, as it alone leaves a
  // file behind.
  const std::pair<std::string, testing::Matcher<std::string>> kCases[] = {
      {"HTTP/1.1 400 \r\n\r\nno", "400: Bad Request"},
      {"HTTP/1.1 404 Not Found\r\n\r\n", "404: Not Found"},
      {"HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\ncut", HasSubstr("partial")},
      {"HTTP/1.1 302 Found\r\nLocation: file://" + m_folder / "secret" + "\r\n\r\n", HasSubstr("protocol")},
      {"HTTP/1.1 200 OK\r\n\r\nwhole", ""},
  };
  for (const auto& [reply, error] : kCases) {
    EXPECT_FALSE(FileExists(m_folder / "file"));
    const auto transfer = m_client.Send({.url = m_url, .saveTo = m_folder / "file"});
    Serve(reply);
    // Ends the reply while the socket stays readable. A body of no stated length has no other end,
    // and the 9 byte one is cut off by this.
    shutdown(m_peer, SHUT_WR);
    ASSERT_TRUE(m_client.Settle(kPatience));
    EXPECT_THAT(transfer->Error(), error);
  }
  EXPECT_EQ(ReadFile(m_folder / "file"), "whole");
}

// Checked as the bytes come, against a reply of no stated length that would go on for ever.
TEST_F(HttpClientTest, AReplyStopsAsSoonAsItPassesItsSizeOrItsFileWouldEatIntoTheDisksMargin) {
  struct Case {
    HttpRequest limits;
    bool toFile;
    testing::Matcher<std::string> error;
    bool isDiskFull;
  };
  // The second case asks for 1 GiB more free space than the disk has now, so the margin is broken
  // at once without filling a disk.
  const Case kCases[] = {
      {{.largestFile = 100'000}, true, "the file passed the 100000 bytes allowed for it", false},
      {{.keepFree = std::filesystem::space(m_folder.Path()).available + (uint64_t{1} << 30)},
       true,
       HasSubstr("the disk would be left with less than the "),
       true},
      {{.largestBody = 100'000},
       false,
       "The reply is too large: it passed the 100000 bytes allowed for it",
       false},
  };
  for (const auto& [limits, toFile, error, isDiskFull] : kCases) {
    HttpRequest request = limits;
    request.url = m_url;
    if (toFile) request.saveTo = m_folder / "file";
    const auto transfer = m_client.Send(request);
    Serve("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
    // On a thread of its own, because send blocks once the socket's buffers are full and the
    // client that empties them is polled below. The 64 MiB bound lets the test end even if the
    // client never stops reading.
    std::jthread stream([peer = m_peer](const std::stop_token& stop) {
      const std::string piece(64 << 10, 'x');
      for (size_t sent = 0; sent < (64 << 20) && !stop.stop_requested(); sent += piece.size()) {
        if (send(peer, piece.data(), piece.size(), MSG_NOSIGNAL) < 0) break;
      }
    });
    ASSERT_TRUE(m_client.Settle(kPatience));
    EXPECT_THAT(transfer->Error(), error);
    EXPECT_EQ(transfer->IsDiskFull(), isDiskFull);
    // The limit plus 256 KiB for what was already on its way: 362144 bytes at most, of the 64 MiB
    // on offer.
    EXPECT_LE(transfer->BytesReceived(), 100'000u + (256u << 10));
    EXPECT_TRUE(transfer->Body().empty());
    EXPECT_TRUE(std::filesystem::is_empty(m_folder.Path()));
    // Wakes a send that may still be blocked; the jthread is joined at the end of this round and
    // would otherwise wait for it.
    shutdown(m_peer, SHUT_RDWR);
  }
}

// curl's own word for some of these is "Out of memory", or a bare "Failure when receiving data".
TEST_F(HttpClientTest, AReplyWhoseHeaderIsTooLargeSaysSo) {
  const std::string line = "X-Padding: " + std::string(200 << 10, 'x') + "\r\n";
  std::string lines;
  // About 400 KB in 400 lines, each far below the limit for one line, so that the sum is what is
  // refused.
  for (int i = 0; i < 400; ++i) lines += fmt::format("X-{}: {}\r\n", i, std::string(1000, 'x'));
  const std::pair<std::string, std::string> kCases[] = {
      {line, "a line of the reply's header is longer than the 100 KiB allowed"},
      {lines, "Too large response headers"},
  };
  for (const auto& [headers, error] : kCases) {
    const auto transfer = m_client.Send({.url = m_url});
    Serve("HTTP/1.1 200 OK\r\n");
    const std::jthread rest([&, peer = m_peer] {
      const std::string bytes = headers + "Content-Length: 2\r\n\r\nhi";
      send(peer, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    });
    PollUntil([&] { return transfer->IsDone(); });
    shutdown(m_peer, SHUT_RDWR);
    EXPECT_THAT(transfer->Error(), HasSubstr(error));
  }
}

TEST_F(HttpClientTest, AStalledTransferShowsItsProgressAndIsCancelledWhenDropped) {
  auto transfer = m_client.Send({.url = m_url, .saveTo = m_folder / "file"});
  Serve("HTTP/1.1 200 OK\r\nContent-Length: 8\r\n\r\nab");
  PollUntil([&] { return transfer->BytesReceived() == 2; });
  // 2 of the 8 bytes stated.
  EXPECT_EQ(transfer->Progress(), 0.25f);
  EXPECT_FALSE(m_client.Settle(0));

  // Dropping the handle is what cancels: the client is idle without another poll, and the partial
  // file is gone.
  transfer.reset();
  EXPECT_FALSE(m_client.Busy());
  EXPECT_TRUE(std::filesystem::is_empty(m_folder.Path()));
}

// A driver's frame waits for transfers, but not for ever for a reply that never stops coming.
TEST_F(HttpClientTest, ATransferThatKeepsComingIsWaitedForOnlySoLong) {
  const auto transfer = m_client.Send({.url = m_url});
  // 1000 bytes are stated but at most 200 follow, one every 20 ms. For some 4 seconds the transfer
  // neither ends nor falls silent.
  Serve("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n");
  std::atomic<bool> sending = true;
  std::jthread trickle([&](const std::stop_token& stop) {
    for (int byte = 0; byte < 200 && !stop.stop_requested(); ++byte) {
      send(m_peer, "x", 1, MSG_NOSIGNAL);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    sending = false;
  });
  EXPECT_FALSE(m_client.Settle(1, 0.2));
  // Still true, so Settle gave up while bytes were coming and did not just outlast the sender.
  EXPECT_TRUE(sending);
  EXPECT_GT(transfer->BytesReceived(), 0U);
}

}  // namespace
}  // namespace hm
