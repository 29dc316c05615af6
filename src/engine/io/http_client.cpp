/*
 * Runs HTTP transfers on curl's multi interface. After Send, bytes move only while Poll or Settle
 * pumps the session: curl calls TakeHeader and TakeBody, then Pump hands the result to Finish. A
 * reply bound for a file is committed on another thread, and a later Pump calls End once that is
 * through. The session keeps bare pointers to states that their HttpTransfer owns, so a state
 * takes itself out of the session before it goes.
 */
#include "engine/io/http_client.h"

#include <chrono>
#include <filesystem>
#include <future>
#include <map>

#include <curl/curl.h>
#include <fmt/core.h>

#include "engine/core/c_handle.h"
#include "engine/core/strings.h"
#include "engine/io/files.h"

namespace hm {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr auto kPollBudget = std::chrono::milliseconds(3);
constexpr char kProtocols[] = "http,https";

bool IsLoopback(const std::string& url) {
  const CHandle<CURLU, curl_url_cleanup> parts(curl_url());
  char* text = nullptr;
  curl_url_set(parts.get(), CURLUPART_URL, url.c_str(), 0);
  if (curl_url_get(parts.get(), CURLUPART_HOST, &text, 0) != CURLUE_OK) return false;
  const CHandle<char, curl_free> owner(text);
  const std::string_view host = text;
  return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

}  // namespace

struct HttpClient::Session {
  CHandle<CURLM, curl_multi_cleanup> multi{curl_multi_init()};
  // Holds a transfer until End or its destruction, so also one that curl has finished but whose
  // file is still being committed.
  std::map<CURL*, HttpTransfer::State*> running;
  SteadyClock::time_point lastActivity;

  // Moves what can be moved without waiting, and answers whether anything did.
  bool Pump();
};

struct HttpTransfer::State {
  // Shared, so that a transfer may outlive its client. Declared first, it goes last, after the
  // easy handle is cleaned up.
  std::shared_ptr<HttpClient::Session> session;
  HttpRequest request;
  CHandle<curl_slist, curl_slist_free_all> requestHeaders;
  CHandle<CURL, curl_easy_cleanup> easy{curl_easy_init()};
  std::optional<FileWriter> file;
  // Declared after file, so it goes first: the future of std::async waits in its destructor, and
  // the thread is done with the writer before the writer goes.
  std::future<void> commit;  // Syncing a large file takes longer than a frame.

  bool done = false;
  bool headersEnded = false;
  bool diskFull = false;
  int status = 0;
  std::string reason;
  std::map<std::string, std::string> headers;
  uint64_t received = 0;
  std::string body;
  std::string error;
  char curlError[CURL_ERROR_SIZE] = "";
  // The disk's free bytes when last asked, and what this transfer has written since.
  uint64_t freeBytes = 0, writtenSinceAsked = 0;

  ~State() { Leave(); }

  template <class T>
  void Set(CURLoption option, T value) {
    curl_easy_setopt(easy.get(), option, value);
  }

  // The callback for header lines and body pieces alike. Answering less than count makes curl
  // break off the transfer, which is how a false from Take stops it.
  template <bool (State::*Take)(std::string_view)>
  static size_t Deliver(char* bytes, size_t, size_t count, void* self) {
    auto* state = static_cast<State*>(self);
    state->session->lastActivity = SteadyClock::now();
    return (state->*Take)({bytes, count}) ? count : 0;
  }

  void Begin() {
    Set(CURLOPT_URL, request.url.c_str());
    Set(CURLOPT_PROTOCOLS_STR, kProtocols);
    Set(CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
    Set(CURLOPT_FOLLOWLOCATION, 1L);
    Set(CURLOPT_MAXREDIRS, 8L);
    Set(CURLOPT_NOSIGNAL, 1L);
    Set(CURLOPT_BUFFERSIZE, 256L * 1024);
    Set(CURLOPT_HEADERFUNCTION, &Deliver<&State::TakeHeader>);
    Set(CURLOPT_HEADERDATA, this);
    Set(CURLOPT_WRITEFUNCTION, &Deliver<&State::TakeBody>);
    Set(CURLOPT_WRITEDATA, this);
    Set(CURLOPT_ERRORBUFFER, curlError);
    // The machine's proxy cannot reach a server on this machine.
    if (IsLoopback(request.url)) Set(CURLOPT_PROXY, "");
    if (request.body) {
      // curl does not copy the body but reads it from request, which must stay unchanged until the
      // transfer ends. The size is given because a body may hold NUL bytes.
      Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body->size()));
      Set(CURLOPT_POSTFIELDS, request.body->data());
    }
    for (const auto& [name, value] : request.headers) {
      requestHeaders.reset(
          curl_slist_append(requestHeaders.release(), fmt::format("{}: {}", name, value).c_str()));
    }
    Set(CURLOPT_HTTPHEADER, requestHeaders.get());

    curl_multi_add_handle(session->multi.get(), easy.get());
    session->running[easy.get()] = this;
    session->lastActivity = SteadyClock::now();
  }

  bool TakeHeader(std::string_view line) {
    if (line.starts_with("HTTP/")) {
      // Each reply of a chain of redirects starts anew.
      const auto words = Words(line);
      headers.clear();
      headersEnded = false;
      status = words.size() > 1 ? ParseInt(words[1]).value_or(0) : 0;
      // The words are views into line, so in "HTTP/1.1 404 Not Found" the third starts at offset
      // 13, and everything from there is the reason. HTTP/2 sends none, which leaves it empty.
      reason = words.size() > 2 ? Trim(line.substr(words[2].data() - line.data())) : "";
    } else if (const size_t colon = line.find(':'); colon != line.npos) {
      headers[ToLowerAscii(line.substr(0, colon))] = Trim(line.substr(colon + 1));
    } else if (Trim(line).empty()) {
      headersEnded = true;
    }
    return true;
  }

  bool TakeBody(std::string_view bytes) {
    received += bytes.size();
    // The body of a refused reply goes to memory, so an error page does not end up in the file and
    // the caller can still read it.
    if (!request.saveTo.empty() && !Refused()) {
      if (received > request.largestFile) {
        error = fmt::format("the file passed the {} bytes allowed for it", request.largestFile);
        return false;
      }
      return WithFile([&] {
        // LeavesRoomFor has set error. Thrown as a full disk, it makes WithFile set diskFull as a
        // failed write would.
        if (!LeavesRoomFor(bytes.size()))
          throw FileError(error, std::make_error_code(std::errc::no_space_on_device));
        file->Write(bytes);
      });
    }
    if (received > request.largestBody) {
      error =
          fmt::format("The reply is too large: it passed the {} bytes allowed for it", request.largestBody);
      body = {};
      return false;
    }
    body += bytes;
    return true;
  }

  // Opens the file at its first use and turns a FileError into error and diskFull, because an
  // exception must not pass through curl's C code.
  bool WithFile(const std::function<void()>& use) {
    try {
      if (!file) file.emplace(request.saveTo);
      use();
      return true;
    } catch (const FileError& failure) {
      error = failure.what();
      diskFull = failure.IsDiskFull();
      return false;
    }
  }

  // The disk is asked again once a mebibyte has been written, or sooner when this piece might reach the
  // margin by its last answer, so that the margin holds however fast the bytes come.
  bool LeavesRoomFor(uint64_t count) {
    if (request.keepFree == 0) return true;
    constexpr uint64_t kAskAgainAfter = 1 << 20;
    const auto fits = [&] {
      // The first test keeps the unsigned subtraction from wrapping. With 1000 free, 100 to keep
      // and 600 written since, 300 more fit and 301 do not.
      return freeBytes >= request.keepFree && freeBytes - request.keepFree >= writtenSinceAsked + count;
    };
    if (writtenSinceAsked + count > kAskAgainAfter || !fits()) {
      std::error_code unknown;
      const auto disk = std::filesystem::space(std::filesystem::path(request.saveTo).parent_path(), unknown);
      // A disk that cannot say what it has free fails at its first write that finds it full.
      freeBytes = unknown ? std::numeric_limits<uint64_t>::max() : disk.available;
      writtenSinceAsked = 0;
    }
    if (!fits()) {
      error = fmt::format(
          "the disk would be left with less than the {} bytes free that it must keep ({} are free)",
          request.keepFree, freeBytes);
      return false;
    }
    writtenSinceAsked += count;
    return true;
  }

  // curl refuses a header line of its largest size or more as if memory had run out, and says no more.
  std::string Describe(CURLcode result) const {
    if (result == CURLE_OUT_OF_MEMORY && !headersEnded) {
      return fmt::format("a line of the reply's header is longer than the {} KiB allowed",
                         CURL_MAX_HTTP_HEADER >> 10);
    }
    const std::string_view detail = curlError;
    if (detail.empty()) return curl_easy_strerror(result);
    return fmt::format("{}: {}", curl_easy_strerror(result), Trim(detail));
  }

  bool Refused() const { return status >= 300; }

  void Finish(CURLcode result) {
    // An error set by TakeBody stands, because curl's own result then says only that a write
    // failed.
    if (error.empty() && result != CURLE_OK) error = Describe(result);
    // Callers compare the text of a 400, for which servers give any reason or none.
    if (error.empty() && Refused())
      error = fmt::format("{}: {}", status, status == 400 ? "Bad Request" : reason);
    if (error.empty() && !request.saveTo.empty()) {
      // WithFile opens the file if no byte came, so an empty reply still makes an empty file.
      // Until End, nothing else may touch the writer, which the thread uses in place.
      WithFile([&] { commit = std::async(std::launch::async, &FileWriter::Commit, &*file); });
    }
    if (!commit.valid()) End();
  }

  bool IsCommitted() const {
    return commit.valid() && commit.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  }

  void End() {
    // A FileError thrown by the commit comes out of get, and WithFile records it.
    if (commit.valid()) WithFile([&] { commit.get(); });
    file.reset();
    done = true;
    Leave();
  }

  void Leave() {
    if (session->running.erase(easy.get())) curl_multi_remove_handle(session->multi.get(), easy.get());
  }
};

HttpTransfer::HttpTransfer(std::unique_ptr<State> state) : m_state(std::move(state)) {}
HttpTransfer::~HttpTransfer() = default;

bool HttpTransfer::IsDone() const { return m_state->done; }
uint64_t HttpTransfer::BytesReceived() const { return m_state->received; }
const std::string& HttpTransfer::Error() const { return m_state->error; }
bool HttpTransfer::IsDiskFull() const { return m_state->diskFull; }
int HttpTransfer::Status() const { return m_state->status; }
const std::string& HttpTransfer::Body() const { return m_state->body; }

float HttpTransfer::Progress() const {
  if (m_state->done) return 1;
  constexpr double kAssumedRest = 4 << 20;
  curl_off_t announced = -1;
  curl_easy_getinfo(m_state->easy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
  const auto received = static_cast<double>(m_state->received);
  // Without an announced length the rest is taken as 4 MiB: 4 MiB received give 0.5 and 12 MiB
  // give 0.75, so the value rises without reaching 1. A failed transfer answers 1 as well, once
  // done.
  return static_cast<float>(received / (announced > 0 ? announced : received + kAssumedRest));
}

std::optional<std::string> HttpTransfer::Header(std::string_view name) const {
  const auto found = m_state->headers.find(ToLowerAscii(name));
  return found == m_state->headers.end() ? std::nullopt : std::optional(found->second);
}

bool HttpClient::Session::Pump() {
  const auto before = lastActivity;
  int count = 0;
  curl_multi_perform(multi.get(), &count);
  while (const CURLMsg* message = curl_multi_info_read(multi.get(), &count)) {
    if (message->msg == CURLMSG_DONE) running.at(message->easy_handle)->Finish(message->data.result);
  }
  for (auto next = running.begin(); next != running.end();) {
    // Steps on before End, which erases this entry from the map.
    if (HttpTransfer::State* const state = (next++)->second; state->IsCommitted()) state->End();
  }
  return lastActivity != before;
}

std::unique_ptr<HttpTransfer> HttpClient::Send(HttpRequest request) {
  [[maybe_unused]] static const CURLcode kInitialised = curl_global_init(CURL_GLOBAL_DEFAULT);
  if (!m_session) m_session = std::make_shared<Session>();
  auto state = std::make_unique<HttpTransfer::State>();
  // Set first, because Begin and the destructor's Leave use the session unchecked.
  state->session = m_session;
  state->request = std::move(request);
  state->Begin();
  return std::make_unique<HttpTransfer>(std::move(state));
}

bool HttpClient::Busy() const { return m_session && !m_session->running.empty(); }

void HttpClient::Poll() {
  if (!Busy()) return;
  // One pump a frame would tie the speed of a download to the frame rate.
  const auto deadline = SteadyClock::now() + kPollBudget;
  // Stops at the first pump that brings nothing. The deadline is checked between pumps, so a slow
  // one can overrun it.
  while (m_session->Pump() && SteadyClock::now() < deadline) {
  }
}

// Answers true once nothing runs, or false when no byte has come for silentSeconds or
// longestSeconds have passed; what still runs then stays in the session. Waiting for a commit has
// no limit, so the call can last longer.
bool HttpClient::Settle(double silentSeconds, double longestSeconds) {
  constexpr int kLongestWaitMs = 50;
  const auto start = SteadyClock::now();
  while (Busy()) {
    m_session->Pump();
    for (const auto& [easy, state] : m_session->running) {
      if (state->commit.valid()) state->commit.wait();
    }
    // The first pump may start a commit; now that it has been waited for, this one ends it.
    m_session->Pump();
    if (!Busy()) break;
    const auto now = SteadyClock::now();
    if (now - m_session->lastActivity >= std::chrono::duration<double>(silentSeconds) ||
        now - start >= std::chrono::duration<double>(longestSeconds)) {
      return false;
    }
    curl_multi_poll(m_session->multi.get(), nullptr, 0, kLongestWaitMs, nullptr);
  }
  return true;
}

std::string EscapeUrl(std::string_view text) {
  // curl takes a length of 0 as a request to measure the text itself, but a view need not end in
  // NUL.
  if (text.empty()) return {};
  return CHandle<char, curl_free>(curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())))
      .get();
}

}  // namespace hm
