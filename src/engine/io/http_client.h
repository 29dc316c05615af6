// HTTP without blocking the frame. The engine owns the one client and polls it once a frame; whoever sends a
// request owns its transfer. Main thread only. Certificates are verified, and only http and https are spoken.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hm {

struct HttpRequest {
  std::string url;
  std::optional<std::string> body;  // With a body the request is a POST, without one a GET.
  std::vector<std::pair<std::string, std::string>> headers;
  std::string saveTo;  // When set, the reply goes to this file, which appears only on success.
  // For a reply saved to a file, checked as its bytes arrive: it fails as soon as the file would pass
  // `largestFile` bytes, or leave its disk with less than `keepFree` bytes free.
  uint64_t largestFile = std::numeric_limits<uint64_t>::max();
  uint64_t keepFree = 0;
  // For a reply kept in memory: it fails as soon as it passes this many bytes.
  uint64_t largestBody = uint64_t{256} << 20;
};

// One request under way or ended. Dropping it cancels it. It never times out: its owner watches the progress.
class HttpTransfer {
 public:
  struct State;

  explicit HttpTransfer(std::unique_ptr<State> state);
  ~HttpTransfer();

  bool IsDone() const;

  // From 0 to 1. It rises with every piece received, also when the server did not announce a length.
  float Progress() const;
  uint64_t BytesReceived() const;

  // Empty on success; "400: Bad Request" for a refusal; otherwise what went wrong on the way.
  const std::string& Error() const;
  // Whether it failed for want of room: a write found the disk full, or the file would have left less free
  // than the request keeps.
  bool IsDiskFull() const;

  int Status() const;
  const std::string& Body() const;

  // A header of the reply, by its name in any case.
  std::optional<std::string> Header(std::string_view name) const;

 private:
  std::unique_ptr<State> m_state;
};

class HttpClient {
 public:
  struct Session;

  std::unique_ptr<HttpTransfer> Send(HttpRequest request);
  void Poll();

  // Whether a transfer is under way.
  bool Busy() const;

  // For runs on a simulated clock: blocks until every transfer has ended (true), or nothing has moved for
  // `silentSeconds` of real time or `longestSeconds` have passed (false; at once when the silence is already
  // that long or `longestSeconds` is 0).
  bool Settle(double silentSeconds, double longestSeconds = std::numeric_limits<double>::infinity());

 private:
  std::shared_ptr<Session> m_session;  // Made by the first request.
};

// Percent-encodes every byte but letters, digits and "-_.~".
std::string EscapeUrl(std::string_view text);

}  // namespace hm
